# A package build is reproducible: two builds of one source give the same
# bytes.  Every date in it is SOURCE_DATE_EPOCH, the time of the newest
# debian/changelog entry (as dpkg-buildpackage takes it) unless the
# packager sets one: the files' dates in the package (CPack) and the dates
# Qt's resource compiler writes into the program (rcc reads the variable
# from its environment, so every custom command gets it).

if(NOT SEMICALC_DPKG_BUILDFLAGS)
    return()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SEMICALC_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    execute_process(COMMAND dpkg-parsechangelog -l ${PROJECT_SOURCE_DIR}/debian/changelog
                            -S Timestamp
                    OUTPUT_VARIABLE SEMICALC_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT SEMICALC_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number: ${SEMICALC_SOURCE_DATE_EPOCH}")
endif()
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SEMICALC_SOURCE_DATE_EPOCH}")
