# A package build is reproducible: two builds of one commit give the same
# bytes.  Every date in it is SOURCE_DATE_EPOCH, the last commit's time
# unless the packager sets one: the files' dates in the package (CPack) and
# the dates Qt's resource compiler writes into the program (rcc reads the
# variable from its environment, so every custom command gets it).

if(NOT SEMICALC_DPKG_BUILDFLAGS)
    return()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SEMICALC_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    execute_process(COMMAND git log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE SEMICALC_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()
if(NOT SEMICALC_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(WARNING "No SOURCE_DATE_EPOCH and no git history: the package carries today's dates")
    unset(SEMICALC_SOURCE_DATE_EPOCH)
    return()
endif()
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SEMICALC_SOURCE_DATE_EPOCH}")
