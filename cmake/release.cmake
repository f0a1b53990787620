# The release's facts, each read from its one home before project() uses
# them: the version and the release date from the newest entry of
# debian/changelog, the copyright year from LICENSE.  The man pages, the
# AppStream metadata, --version and the package read these variables:
#
#   SEMICALC_VERSION         0.1.0
#   SEMICALC_RELEASE_DATE    2026-12-22 (ISO 8601, for AppStream)
#   SEMICALC_RELEASE_MONTH   December 2026 (for the man pages)
#   SEMICALC_COPYRIGHT_YEAR  2026

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog semicalc_changelog_head
     LIMIT_COUNT 1 REGEX "^semicalc \\(")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog semicalc_changelog_trailer
     LIMIT_COUNT 1 REGEX "^ -- ")
if(NOT semicalc_changelog_head MATCHES "^semicalc \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\)")
    message(FATAL_ERROR "debian/changelog: no version in its first line")
endif()
set(SEMICALC_VERSION ${CMAKE_MATCH_1})
# The trailer's date is RFC 5322's: "Tue, 22 Dec 2026 00:00:00 +0000".
if(NOT semicalc_changelog_trailer MATCHES
   "  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: no date in the first entry's trailer")
endif()
set(semicalc_day ${CMAKE_MATCH_1})
set(semicalc_month_abbreviation ${CMAKE_MATCH_2})
set(semicalc_year ${CMAKE_MATCH_3})
set(semicalc_months January February March April May June July August September October
    November December)
foreach(number RANGE 11)
    list(GET semicalc_months ${number} name)
    string(SUBSTRING ${name} 0 3 abbreviation)
    if(abbreviation STREQUAL semicalc_month_abbreviation)
        math(EXPR month "${number} + 1")
        set(SEMICALC_RELEASE_MONTH "${name} ${semicalc_year}")
    endif()
endforeach()
if(NOT SEMICALC_RELEASE_MONTH)
    message(FATAL_ERROR "debian/changelog: no month ${semicalc_month_abbreviation}")
endif()
string(LENGTH ${month} length)
string(LENGTH ${semicalc_day} day_length)
if(length EQUAL 1)
    set(month 0${month})
endif()
if(day_length EQUAL 1)
    set(semicalc_day 0${semicalc_day})
endif()
set(SEMICALC_RELEASE_DATE ${semicalc_year}-${month}-${semicalc_day})

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../LICENSE semicalc_copyright LIMIT_COUNT 1
     REGEX "^Copyright \\(c\\) ")
if(NOT semicalc_copyright MATCHES "^Copyright \\(c\\) ([0-9][0-9][0-9][0-9])")
    message(FATAL_ERROR "LICENSE: no copyright year")
endif()
set(SEMICALC_COPYRIGHT_YEAR ${CMAKE_MATCH_1})
