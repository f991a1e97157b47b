# referee.cmake: the package dolmir-referee: the referee where Debian keeps daemons, its systemd
# unit, its manual page, the servers' configuration as examples, the copyright and a changelog.
# The referee is a service the administrator starts, not a program users run: /usr/sbin, and
# its manual in section 8, as nats-server beside it.
install(TARGETS dolmir-referee RUNTIME DESTINATION sbin COMPONENT referee)
dolmir_strip_notes(referee sbin dolmir-referee)
install(FILES packaging/server/dolmir-referee.service DESTINATION /lib/systemd/system
        COMPONENT referee)

configure_file(${PROJECT_SOURCE_DIR}/packaging/referee-changelog.in
               ${DOLMIR_DOC_DIR}/referee/changelog @ONLY)
dolmir_gzip(dolmir_referee_docs man/dolmir-referee.8 referee/changelog)
install(FILES ${DOLMIR_DOC_DIR}/gz/man/dolmir-referee.8.gz DESTINATION share/man/man8
        COMPONENT referee)
install(FILES ${DOLMIR_DOC_DIR}/copyright ${DOLMIR_DOC_DIR}/gz/referee/changelog.gz
        DESTINATION share/doc/dolmir-referee COMPONENT referee)
install(FILES packaging/server/node.conf packaging/server/dolmir-nats.conf
              packaging/server/players.example packaging/server/referee.env.example
              packaging/server/node.env.example packaging/server/partitions.conf
        DESTINATION share/doc/dolmir-referee/examples COMPONENT referee)
install(PROGRAMS packaging/server/make-users.sh
        DESTINATION share/doc/dolmir-referee/examples COMPONENT referee)
install(FILES packaging/referee/lintian-overrides DESTINATION share/lintian/overrides
        RENAME dolmir-referee COMPONENT referee)

set(CPACK_DEBIAN_REFEREE_PACKAGE_NAME dolmir-referee)
set(CPACK_DEBIAN_REFEREE_PACKAGE_SECTION net)
file(READ ${PROJECT_SOURCE_DIR}/packaging/referee-description.txt DOLMIR_REFEREE_DESCRIPTION)
set(CPACK_DEBIAN_REFEREE_DESCRIPTION
    "referee of Dolmir's matches over NATS\n${DOLMIR_REFEREE_DESCRIPTION}")
# Its libraries come from their symbols alone; the NATS server may run on another machine.
set(CPACK_DEBIAN_REFEREE_PACKAGE_SUGGESTS nats-server)
# The unit is read again when the package changes, a running referee restarts with the new
# rules on an upgrade, and one is stopped before its program is removed.
set(CPACK_DEBIAN_REFEREE_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/referee/postinst ${PROJECT_SOURCE_DIR}/packaging/referee/prerm
    ${PROJECT_SOURCE_DIR}/packaging/referee/postrm)
set(CPACK_DEBIAN_REFEREE_PACKAGE_CONTROL_STRICT_PERMISSION ON)
