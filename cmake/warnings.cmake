# Compiler warnings, per target and PRIVATE, so that a project that builds
# semicalc as a part of its own keeps its own flags.

option(SEMICALC_WERROR "Treat compiler warnings as errors (the ci presets)" OFF)

function(semicalc_warnings target)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra>)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 at -O3 reports std::string concatenation as overlapping memcpy
        # (a false positive, GCC bug 105651).
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(SEMICALC_WERROR)
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Werror>)
    endif()
endfunction()

# Applies semicalc_warnings to every target that compiles code in `dir` and
# the folders below it, so that no target is left out by forgetting a call.
function(semicalc_warnings_in dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            semicalc_warnings(${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        semicalc_warnings_in(${subdirectory})
    endforeach()
endfunction()
