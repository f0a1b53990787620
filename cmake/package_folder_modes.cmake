# Run by CPack in the staging folder, after the install and before the
# package is packed: every folder gets the mode 0755 that Debian's packages
# give them, whatever the umask of the build (files have theirs from the
# install rules already).
file(GLOB_RECURSE semicalc_staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS semicalc_staged)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(CHMOD "${path}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
