# The user guide: docs/guide/*.md made into HTML pages by pandoc (warnings fail the build),
# with pictures of the windows taken from the desktop program as it is built, so that the
# guide never shows an old window. Built with everything; the package installs it beside the
# other shipped files, where GuideFolder() (base/GuidePages.h) finds it at run time.
find_program(PANDOC_PROGRAM pandoc REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Pictures of every window (also scripts/screenshots, into build/screenshots).
add_executable(tessera_screenshots ${PROJECT_SOURCE_DIR}/tests/gui/screenshots/Screenshots.cpp)
target_link_libraries(tessera_screenshots PRIVATE tessera_gui tessera_demo tessera_testing)
set_target_properties(tessera_screenshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

set(GUIDE_SOURCE ${PROJECT_SOURCE_DIR}/docs/guide)
set(GUIDE_OUTPUT ${PROJECT_BINARY_DIR}/guide)
# The chapters in the order a site manager meets them.
set(GUIDE_CHAPTERS installing first-day operators facilities people doors almanac rights generating
                   audits reports import online-readers desk-readers command-line
                   troubleshooting)

set(guide_images ${PROJECT_BINARY_DIR}/guide-images.stamp)
add_custom_command(OUTPUT ${guide_images}
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${GUIDE_OUTPUT}/images
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                           $<TARGET_FILE:tessera_screenshots> ${GUIDE_OUTPUT}/images > /dev/null
                   COMMAND ${CMAKE_COMMAND} -E touch ${guide_images}
                   DEPENDS tessera_screenshots
                   VERBATIM)

set(pandoc_options --fail-if-warnings --standalone --toc --shift-heading-level-by=-1
                   --css=guide.css --include-before-body=${GUIDE_SOURCE}/nav.html)
set(guide_pages)
set(chapter_sources)
foreach(chapter IN LISTS GUIDE_CHAPTERS)
    set(page ${GUIDE_OUTPUT}/${chapter}.html)
    add_custom_command(OUTPUT ${page}
                       COMMAND ${PANDOC_PROGRAM} ${pandoc_options}
                               -o ${page} ${GUIDE_SOURCE}/${chapter}.md
                       DEPENDS ${GUIDE_SOURCE}/${chapter}.md ${GUIDE_SOURCE}/nav.html
                               ${guide_images}
                       VERBATIM)
    list(APPEND guide_pages ${page})
    list(APPEND chapter_sources ${GUIDE_SOURCE}/${chapter}.md)
endforeach()

# The index page: every chapter with its sections.
set(index_source ${PROJECT_BINARY_DIR}/guide-index.md)
add_custom_command(OUTPUT ${GUIDE_OUTPUT}/index.html
                   COMMAND ${Python3_EXECUTABLE} ${GUIDE_SOURCE}/make_index.py ${index_source}
                           ${chapter_sources}
                   COMMAND ${PANDOC_PROGRAM} ${pandoc_options} -o ${GUIDE_OUTPUT}/index.html
                           ${index_source}
                   DEPENDS ${GUIDE_SOURCE}/make_index.py ${chapter_sources}
                           ${GUIDE_SOURCE}/nav.html
                   VERBATIM)
add_custom_command(OUTPUT ${GUIDE_OUTPUT}/guide.css
                   COMMAND ${CMAKE_COMMAND} -E copy ${GUIDE_SOURCE}/guide.css ${GUIDE_OUTPUT}
                   DEPENDS ${GUIDE_SOURCE}/guide.css)
add_custom_target(guide ALL DEPENDS ${guide_pages} ${GUIDE_OUTPUT}/index.html
                                    ${GUIDE_OUTPUT}/guide.css)
