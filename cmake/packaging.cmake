# The Debian package: CPack's DEB generator over what `cmake --install`
# puts under the prefix (the package preset sets /usr).  `make package`
# runs it through the package workflow preset.

set(SEMICALC_MAINTAINER "The semicalc developers <maintainers@semicalc.org>"
    CACHE STRING "The package's maintainer, as Debian's Maintainer field wants it")

# The copyright file and the changelog, where Debian keeps them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
semicalc_install_gzipped(${PROJECT_BINARY_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})
# The tags lintian reports that the package cannot avoid, each with why.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME semicalc)
# As dh_strip does: the compiler's notes go too, which strip leaves (the
# install rules run in order, so the programs are in place by now).
if(SEMICALC_DPKG_BUILDFLAGS AND CMAKE_OBJCOPY)
    foreach(program semicalc semicalc-cli)
        install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                      --remove-section=.note
                                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                                      COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
endif()

set(CPACK_PACKAGE_NAME semicalc)
set(CPACK_PACKAGE_VENDOR "The semicalc developers")
set(CPACK_PACKAGE_CONTACT "${SEMICALC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop statement calculator")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY semicalc)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the computed libraries: Qt's platform plugins (xcb, wayland) are
# only recommended by libqt6gui6, and without them the window cannot open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own German and French for the standard buttons and dialogs beside the
# window's, which are built in; without them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description; CPack indents its lines and turns the empty
# one into Debian's " ." paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "semicalc evaluates a text of statements, expressions and assignments to
named variables, each ended by a semicolon, over double-precision numbers.
Its window shows the statements, a table of the variables and a console
pane; statement files are plain text.

The package also contains semicalc-cli, which evaluates the same statements
in a terminal or a script.")

# Every date in the package is SOURCE_DATE_EPOCH (cmake/reproducible.cmake).
if(SEMICALC_SOURCE_DATE_EPOCH)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/source_date_epoch.cmake)
    file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
         "set(ENV{SOURCE_DATE_EPOCH} ${SEMICALC_SOURCE_DATE_EPOCH})\n")
endif()

include(CPack)
