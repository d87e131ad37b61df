# The demo facility's backup "Davi Darada.lld", made by running the demo as built, so that the
# start-up window's "Open the Demo facility" restores on a new root (installation copies it
# there) the same facility that `tessera demo` builds. Shipped beside the guide.
include(GNUInstallDirs)

set(DEMO_FACILITY_BACKUP "${PROJECT_BINARY_DIR}/Davi Darada.lld")
set(demo_root ${PROJECT_BINARY_DIR}/demo-facility-root)
add_custom_command(OUTPUT ${DEMO_FACILITY_BACKUP}
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${demo_root}
                   # Without a display the demo does not start the desktop program.
                   COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                           $<TARGET_FILE:tessera> --root ${demo_root} demo
                           < /dev/null > ${demo_root}.log 2>&1
                   COMMAND ${CMAKE_COMMAND} -E copy "${demo_root}/Davi Darada.lld"
                           ${DEMO_FACILITY_BACKUP}
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${demo_root}
                   DEPENDS tessera tessera-sim tessera-monitor
                   VERBATIM)
add_custom_target(demo_facility ALL DEPENDS ${DEMO_FACILITY_BACKUP})
install(FILES ${DEMO_FACILITY_BACKUP} DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane-tessera)
