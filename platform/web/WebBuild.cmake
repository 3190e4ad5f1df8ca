# SPDX-License-Identifier: GPL-3.0-or-later
# The WebAssembly builds, configured with emcmake into build-web/ (tools/web.sh does it):
# - site/: the game as a static page: index.html, freecell.js, freecell.wasm and freecell.data, the
#   service worker that keeps them for offline visits, and the web manifest with its icons;
# - node/freecell.js: the headless program for node, on the machine's real files, which runs the same
#   scripts as the native program and must give the same output.
# Emscripten's ports (SDL2, libpng) download, so neither build uses them.

# The headless program for node, on the machine's real files.
target_link_options(freecell PRIVATE -O3 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  # Node's fetch cannot load a file path: compile the module from the file at once.
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(freecell PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/node)

# The page.
set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
set(WEB_PHONE_FILES Default.wav Freecell_Images.bmp VantrelWorks_CardBacks_Small.bmp
  VantrelWorks_ButtonClick.wav VantrelWorks_Cardflick.wav VantrelWorks_GameWon.wav
  # The drawn phones around the display, upright and sideways.
  skin-phone.png skin-phone-lit.png skin-legends.png skin-legends-touch.png
  skin-landscape.png skin-landscape-lit.png skin-landscape-legends.png skin-landscape-legends-touch.png)
set(WEB_DATA_OPTIONS)
set(WEB_DATA_FILES)
foreach(name ${WEB_PHONE_FILES})
  list(APPEND WEB_DATA_OPTIONS "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/data/${name}@/data/${name}")
  list(APPEND WEB_DATA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/${name})
endforeach()

add_executable(freecell_page app/WebMain.cpp app/WebVerdicts.cpp)
target_link_libraries(freecell_page PRIVATE freecell_app freecell_web)
target_link_options(freecell_page PRIVATE -O3 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  # The game's loops block: the program is suspended while it sleeps, waits or shows a message box.
  -sASYNCIFY=1 -sASYNCIFY_IMPORTS=freecell_page_sleep,freecell_page_wait,freecell_page_message_box
  -sEXPORTED_FUNCTIONS=_main,_freecell_state,_freecell_panel,_freecell_draw_board,_freecell_page_picture_frames
  -lidbfs.js
  "SHELL:--js-library ${WEB_DIR}/library.js"
  "SHELL:--js-library ${WEB_DIR}/keeping.js"
  "SHELL:--js-library ${WEB_DIR}/solver.js"
  "SHELL:--pre-js ${WEB_DIR}/offline.js"
  "SHELL:--pre-js ${WEB_DIR}/fullscreen.js"
  "SHELL:--pre-js ${WEB_DIR}/gamepad.js"
  "SHELL:--pre-js ${WEB_DIR}/page.js"
  "SHELL:--pre-js ${WEB_DIR}/repair.js"
  ${WEB_DATA_OPTIONS})
set_target_properties(freecell_page PROPERTIES OUTPUT_NAME freecell
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/site
  LINK_DEPENDS "${WEB_DIR}/library.js;${WEB_DIR}/keeping.js;${WEB_DIR}/solver.js;${WEB_DIR}/offline.js;${WEB_DIR}/fullscreen.js;${WEB_DIR}/gamepad.js;${WEB_DIR}/page.js;${WEB_DIR}/repair.js;${WEB_DATA_FILES}")
# The solver's own program for the page's Web Worker: our own search, without the game around it.
add_executable(freecell_solver app/WebSolverWorker.cpp)
target_link_libraries(freecell_solver PRIVATE freecell_assist freecell_headless)
target_link_options(freecell_solver PRIVATE -O3 -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_freecell_judge -sEXPORTED_RUNTIME_METHODS=ccall)
set_target_properties(freecell_solver PROPERTIES OUTPUT_NAME freecell-solver
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/site)

# The page's own files beside the programs: the solver's worker, the web manifest and its icons.
set(WEB_SITE ${CMAKE_CURRENT_BINARY_DIR}/site)
set(WEB_STATIC_FILES solver-worker.js manifest.webmanifest icons/icon-192.png icons/icon-512.png
  icons/icon-maskable-512.png)
set(WEB_STATIC_OUTPUTS)
foreach(name ${WEB_STATIC_FILES})
  add_custom_command(OUTPUT ${WEB_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/${name} ${WEB_SITE}/${name}
    DEPENDS ${WEB_DIR}/${name} VERBATIM)
  list(APPEND WEB_STATIC_OUTPUTS ${WEB_SITE}/${name})
endforeach()
# Our own page rather than emscripten's (its HTML minifier fails on its template at -O2), and the
# service worker, both stamped with the build made of every other file.
add_custom_command(OUTPUT ${WEB_SITE}/index.html ${WEB_SITE}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE} -DTEMPLATES=${WEB_DIR} -P ${WEB_DIR}/StampSite.cmake
  DEPENDS freecell_page freecell_solver ${WEB_STATIC_OUTPUTS} ${WEB_DIR}/index.html ${WEB_DIR}/service-worker.js
          ${WEB_DIR}/StampSite.cmake
  VERBATIM)
add_custom_target(freecell_site ALL DEPENDS ${WEB_SITE}/index.html ${WEB_SITE}/service-worker.js)
