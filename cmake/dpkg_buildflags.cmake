# The compiler and linker flags Debian builds its packages with, from
# dpkg-buildflags (hardening in full unless DEB_BUILD_MAINT_OPTIONS says
# otherwise), in place of a build type's: the package preset turns this on
# with the build type None, as Debian's own CMake builds do.

option(SEMICALC_DPKG_BUILDFLAGS "Compile and link with the flags of dpkg-buildflags" OFF)
if(NOT SEMICALC_DPKG_BUILDFLAGS)
    return()
endif()

find_program(SEMICALC_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT SEMICALC_DPKG_BUILDFLAGS_PROGRAM)
    message(FATAL_ERROR "dpkg-buildflags not found: run scripts/install-deps package")
endif()
set(semicalc_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
if(semicalc_maint_options STREQUAL "")
    set(semicalc_maint_options "hardening=+all")
endif()

# One kind of flags, read in the source folder (whose path the prefix map
# then leaves out of what is compiled).
function(semicalc_dpkg_buildflag kind result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${semicalc_maint_options}
                ${SEMICALC_DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(${result} "${flags}" PARENT_SCOPE)
endfunction()

semicalc_dpkg_buildflag(CPPFLAGS semicalc_cppflags)
semicalc_dpkg_buildflag(CXXFLAGS semicalc_cxxflags)
semicalc_dpkg_buildflag(LDFLAGS semicalc_ldflags)
# C++ compiles take the preprocessor's flags too (_FORTIFY_SOURCE).
set(CMAKE_CXX_FLAGS "${semicalc_cppflags} ${semicalc_cxxflags}")
set(CMAKE_EXE_LINKER_FLAGS "${semicalc_ldflags}")
set(CMAKE_SHARED_LINKER_FLAGS "${semicalc_ldflags}")
message(STATUS "dpkg-buildflags: CXXFLAGS ${CMAKE_CXX_FLAGS}; LDFLAGS ${CMAKE_EXE_LINKER_FLAGS}")
