# Man pages and the Debian documentation files, compressed as Debian wants
# them (gzip -9n: no name, no time stamp, so builds are reproducible).

find_program(SEMICALC_GZIP gzip REQUIRED)

# Compresses `file` into `file`.gz beside it and installs that in `destination`.
function(semicalc_install_gzipped file destination)
    get_filename_component(name ${file} NAME)
    set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
        COMMAND ${SEMICALC_GZIP} -9nc ${file} > ${gzipped}
        DEPENDS ${file}
        COMMENT "Compressing ${name}")
    add_custom_target(semicalc_gzip_${name} ALL DEPENDS ${gzipped})
    install(FILES ${gzipped} DESTINATION ${destination})
endfunction()

# Installs the section 1 man page `page`, configured from `page`.in when
# there is one (for the version of project()), else as it is.
function(semicalc_man_page page)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${page}.in)
        configure_file(${page}.in ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
        set(file ${CMAKE_CURRENT_BINARY_DIR}/${page})
    else()
        set(file ${CMAKE_CURRENT_SOURCE_DIR}/${page})
    endif()
    semicalc_install_gzipped(${file} ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
