# docs.cmake: installs the manual pages, the AppStream description, the changelog and the
# copyright where Debian puts them, compressed where Debian wants them compressed.
set(DOLMIR_APP_ID org.example.dolmir)
set(DOLMIR_DOC_DIR ${CMAKE_BINARY_DIR}/doc)

configure_file(${PROJECT_SOURCE_DIR}/docs/dolmir.metainfo.xml.in
               ${DOLMIR_DOC_DIR}/${DOLMIR_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${DOLMIR_DOC_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${DOLMIR_DOC_DIR}/changelog @ONLY)

# Each of `files` (man/NAME.N from docs/, any other from the configured ones) compressed to
# gz/FILE.gz under DOLMIR_DOC_DIR by the target `target`. gzip -n leaves out the name and time
# stamp, so the same sources give the same package.
function(dolmir_gzip target)
  set(gzipped)
  foreach(file IN LISTS ARGN)
    if(file MATCHES "^man/")
      set(from ${PROJECT_SOURCE_DIR}/docs/${file})
    else()
      set(from ${DOLMIR_DOC_DIR}/${file})
    endif()
    set(to ${DOLMIR_DOC_DIR}/gz/${file})
    add_custom_command(OUTPUT ${to}.gz
                       COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to}
                       COMMAND gzip -9nf ${to}
                       DEPENDS ${from}
                       VERBATIM)
    list(APPEND gzipped ${to}.gz)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${gzipped})
endfunction()
dolmir_gzip(dolmir_docs man/dolmir.6 man/dolmir-replay.6 changelog)

install(FILES ${DOLMIR_DOC_DIR}/gz/man/dolmir.6.gz ${DOLMIR_DOC_DIR}/gz/man/dolmir-replay.6.gz
        DESTINATION share/man/man6)
install(FILES ${DOLMIR_DOC_DIR}/${DOLMIR_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${DOLMIR_DOC_DIR}/copyright ${DOLMIR_DOC_DIR}/gz/changelog.gz
        DESTINATION share/doc/dolmir)
