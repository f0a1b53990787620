# Where a library is missing, the targets that need it are stand-ins:
# building one says which set of scripts/install-deps brings the library,
# and fails.  So a machine set up for less than a build hears what to
# install, rather than meeting a CMake error.

function(semicalc_stand_in target what need)
    add_custom_target(${target} ALL
        COMMAND ${CMAKE_COMMAND} -E echo
                "${target}: needs ${what}; run scripts/install-deps ${need}"
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
    set_property(TARGET ${target} PROPERTY SEMICALC_STAND_IN ON)
    message(WARNING "${what} not found: building ${target} asks for scripts/install-deps ${need}")
endfunction()

# Whether `target` is missing or a stand-in, in `result`.
function(semicalc_is_stand_in target result)
    set(stand_in ON)
    if(TARGET ${target})
        get_target_property(stand_in ${target} SEMICALC_STAND_IN)
    endif()
    set(${result} ${stand_in} PARENT_SCOPE)
endfunction()
