# Reads the fields CPack's DEB generator needs from debian/control, their
# one home:
#
#   SEMICALC_DEBIAN_Maintainer, _Section, _Priority, _Homepage  as written
#   SEMICALC_DEBIAN_Depends      the binary package's Depends, without the
#                                substitution variables dpkg fills in
#   SEMICALC_DEBIAN_Recommends   the binary package's Recommends
#   SEMICALC_DEBIAN_SUMMARY      the Description's first line
#   SEMICALC_DEBIAN_DESCRIPTION  the extended description as CPack takes it:
#                                lines unindented, " ." as an empty line

file(STRINGS ${PROJECT_SOURCE_DIR}/debian/control semicalc_control_lines)
set(semicalc_field "")
foreach(line IN LISTS semicalc_control_lines)
    if(line MATCHES "^#")
        continue()
    elseif(line MATCHES "^([A-Za-z-]+): *(.*)$")
        set(semicalc_field ${CMAKE_MATCH_1})
        set(SEMICALC_DEBIAN_${semicalc_field} "${CMAKE_MATCH_2}")
    elseif(semicalc_field STREQUAL "Description" AND line MATCHES "^ (.*)$")
        set(text "${CMAKE_MATCH_1}")
        if(text STREQUAL ".")
            set(text "")
        endif()
        if(DEFINED semicalc_description)
            string(APPEND semicalc_description "\n${text}")
        else()
            set(semicalc_description "${text}")
        endif()
    endif()
endforeach()
set(SEMICALC_DEBIAN_SUMMARY "${SEMICALC_DEBIAN_Description}")
set(SEMICALC_DEBIAN_DESCRIPTION "${semicalc_description}")
string(REGEX REPLACE "\\$\\{[^}]*\\}, *" "" SEMICALC_DEBIAN_Depends "${SEMICALC_DEBIAN_Depends}")
