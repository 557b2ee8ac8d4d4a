# The documentation that is installed: the manual pages from docs/man, the
# package's copyright and changelog, and the example raw data file. Manual
# pages and the changelog go in gzip-compressed, without a name or time stamp
# in the header, so that builds are reproducible.
find_program(KORVEL_GZIP gzip REQUIRED)

# Installs SOURCE (relative to the source folder) compressed as NAME.gz in DESTINATION.
function(korvel_install_gzipped source name destination)
    set(copy ${CMAKE_BINARY_DIR}/gz/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${source} ${copy}
        COMMAND ${KORVEL_GZIP} -9nf ${copy}
        DEPENDS ${CMAKE_SOURCE_DIR}/${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(gz_${target} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

korvel_install_gzipped(docs/man/korvel-batch.1 korvel-batch.1 ${CMAKE_INSTALL_MANDIR}/man1)
if(KORVEL_GUI)
    korvel_install_gzipped(docs/man/korvel.1 korvel.1 ${CMAKE_INSTALL_MANDIR}/man1)
endif()
korvel_install_gzipped(packaging/changelog changelog ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES examples/frame1.dat DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
