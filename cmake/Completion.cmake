# The bash completion of tessera, written by the built program from its own command definitions
# so that the two never drift apart. From the build tree: source build/completion/tessera; the
# package installs it where bash-completion finds it.
set(COMPLETION_OUTPUT ${PROJECT_BINARY_DIR}/completion/tessera)
add_custom_command(OUTPUT ${COMPLETION_OUTPUT}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/completion
                   COMMAND $<TARGET_FILE:tessera> --completion-script bash > ${COMPLETION_OUTPUT}
                   DEPENDS tessera
                   VERBATIM)
add_custom_target(completion ALL DEPENDS ${COMPLETION_OUTPUT})
