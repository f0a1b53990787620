# The Debian package: CPack's DEB generator over what `cmake --install`
# puts under the prefix (the package preset sets /usr).  `make package`
# runs it through the package workflow preset.

set(SEMICALC_MAINTAINER "The semicalc developers <maintainers@semicalc.org>"
    CACHE STRING "The package's maintainer, as Debian's Maintainer field wants it")

# The copyright file and the changelog, where Debian keeps them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
semicalc_install_gzipped(${PROJECT_BINARY_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})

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
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description; CPack indents its lines and turns the empty
# one into Debian's " ." paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "semicalc evaluates a text of statements, expressions and assignments to
named variables, each ended by a semicolon, over double-precision numbers.
Its window shows the statements, a table of the variables and a console
pane; statement files are plain text.

The package also contains semicalc-cli, which evaluates the same statements
in a terminal or a script.")

include(CPack)
