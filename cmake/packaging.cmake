# The Debian package: CPack's DEB generator over what `cmake --install`
# puts under the prefix (the package preset sets /usr).  `make package`
# runs it through the package workflow preset.

# The package's fields have their home in debian/control, which
# dpkg-buildpackage reads too; CPack takes them from there.
include(${CMAKE_CURRENT_LIST_DIR}/debian_control.cmake)

# The copyright file, the changelog and the lintian overrides, where Debian
# keeps them: for CPack's package (the package preset turns this on), not
# for an install of one's own nor where debhelper installs them itself.
option(SEMICALC_DEBIAN_FILES "Install the Debian copyright, changelog and lintian overrides" OFF)
if(SEMICALC_DEBIAN_FILES)
    install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
    semicalc_install_gzipped(${PROJECT_SOURCE_DIR}/debian/changelog ${CMAKE_INSTALL_DOCDIR})
    # The tags lintian reports that the package cannot avoid, each with why.
    install(FILES ${PROJECT_SOURCE_DIR}/debian/semicalc.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME semicalc)
endif()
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
set(CPACK_PACKAGE_CONTACT "${SEMICALC_DEBIAN_Maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${SEMICALC_DEBIAN_SUMMARY}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY semicalc)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "${SEMICALC_DEBIAN_Section}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "${SEMICALC_DEBIAN_Priority}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SEMICALC_DEBIAN_Homepage}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${SEMICALC_DEBIAN_Depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${SEMICALC_DEBIAN_Recommends}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The folders the install makes have the modes the umask leaves (mkdir's
# mode is masked by it, and CMake sets no folder's mode afterwards); the
# package's are set to Debian's 0755 once they are staged.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_folder_modes.cmake)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${SEMICALC_DEBIAN_DESCRIPTION}")

# Every date in the package is SOURCE_DATE_EPOCH (cmake/reproducible.cmake).
if(SEMICALC_SOURCE_DATE_EPOCH)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/source_date_epoch.cmake)
    file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
         "set(ENV{SOURCE_DATE_EPOCH} ${SEMICALC_SOURCE_DATE_EPOCH})\n")
endif()

include(CPack)
