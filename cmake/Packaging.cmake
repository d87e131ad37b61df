# The Debian package corvane-tessera (scripts/package): the four programs in /usr/bin, their
# manual pages made from their own --help and --version, tessera's bash completion, the shipped
# language and reader files and the user guide in /usr/share/corvane-tessera, and the desktop
# entry, icon and AppStream data that put the desktop program in the application menu and
# software centres.
include(GNUInstallDirs)

set(PACKAGE_NAME corvane-tessera)
set(APP_ID com.corvane.Tessera)
set(PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${PACKAGE_NAME})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tessera tessera-gui tessera-monitor tessera-sim
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/Language/Tesmsg.en
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${PACKAGE_NAME}/Language)
install(FILES ${PROJECT_SOURCE_DIR}/Readers/Default.hwg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${PACKAGE_NAME}/Readers)
install(DIRECTORY ${GUIDE_OUTPUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${PACKAGE_NAME}/guide)
install(FILES ${COMPLETION_OUTPUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${PACKAGING}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING}/${APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(DOCS ${PROJECT_SOURCE_DIR}/docs)
install(FILES ${PACKAGING}/copyright ${DOCS}/protocols.md ${DOCS}/desk-readers.md
              ${DOCS}/terminal-setup.md
        DESTINATION ${DOC_DIR})

# The release's date and time (SOURCE_DATE_EPOCH when set, for reproducible packages).
string(TIMESTAMP PACKAGE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP PACKAGE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(PACKAGE_FILES ${CMAKE_CURRENT_BINARY_DIR}/package-files)
configure_file(${PACKAGING}/${APP_ID}.metainfo.xml.in ${PACKAGE_FILES}/${APP_ID}.metainfo.xml @ONLY)
install(FILES ${PACKAGE_FILES}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants compressed changelogs and manual pages without time stamps (gzip -n).
configure_file(${PACKAGING}/changelog.in ${PACKAGE_FILES}/changelog @ONLY)
add_custom_command(OUTPUT ${PACKAGE_FILES}/changelog.gz
                   COMMAND gzip -9nkf ${PACKAGE_FILES}/changelog
                   DEPENDS ${PACKAGE_FILES}/changelog)
install(FILES ${PACKAGE_FILES}/changelog.gz DESTINATION ${DOC_DIR})

# Each program's manual page, made from its own help so that the two never drift apart.
find_program(HELP2MAN_PROGRAM help2man REQUIRED)
set(manual_pages ${PACKAGE_FILES}/changelog.gz)
function(tessera_manual_page program summary)
    set(page ${PACKAGE_FILES}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGE_FILES}/man
                       # Run by name from the PATH, so that the usage lines name the program
                       # and not its place in the build tree. The version line names the
                       # program as help2man expects it ("Corvane Tessera 0.1.0" would be read
                       # as the program "Corvane").
                       COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                               "PATH=$<TARGET_FILE_DIR:${program}>:$ENV{PATH}"
                               ${HELP2MAN_PROGRAM} --no-info --section=1 --name=${summary}
                               "--version-string=${program} (Corvane Tessera) ${PROJECT_VERSION}"
                               --output=${page} ${program}
                       COMMAND gzip -9nf ${page}
                       DEPENDS ${program}
                       VERBATIM)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    set(manual_pages ${manual_pages} ${page}.gz PARENT_SCOPE)
endfunction()
tessera_manual_page(tessera "access control for one site on the command line")
tessera_manual_page(tessera-gui "the desktop program of Corvane Tessera access control")
tessera_manual_page(tessera-monitor "polls on-line hand readers and terminals for their events")
tessera_manual_page(tessera-sim "lock, hand reader, terminal and key reader simulator")
add_custom_target(package_files ALL DEPENDS ${manual_pages})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_CONTACT "Corvane Tessera maintainers <tessera@corvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "access control for one site, with desktop and command line")
file(READ ${PACKAGING}/description.txt CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
