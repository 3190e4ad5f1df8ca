# The WebAssembly builds, configured with emcmake into build-web/ (tools/web.sh does it):
# - site/: the game as a static page, exactly index.html, freecell.js, freecell.wasm and freecell.data;
# - node/freecell.js: the headless program for node, on the machine's real files, which runs the same
#   scripts as the native program and must give the same output.
# Emscripten's ports (SDL2, libpng) download, so neither build uses them.

if(NOT CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set(CMAKE_BUILD_TYPE Release)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS
  app/*.cpp lib/*.cpp cards/*.cpp game/*.cpp gfx/*.cpp screens/*.cpp store/*.cpp sound/*.cpp
  platform/*.cpp)
list(FILTER WEB_GAME_SOURCES EXCLUDE REGEX "/platform/(main\\.cpp|sdl/|headless/|web/)")
list(FILTER WEB_GAME_SOURCES EXCLUDE REGEX "/app/WebMain\\.cpp$")

# The game and the emulated device, shared by both builds (Asyncify works on the linked program).
add_library(freecell_web_game STATIC ${WEB_GAME_SOURCES})
target_include_directories(freecell_web_game PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(freecell_web_game PUBLIC
  FREECELL_VERSION="${PROJECT_VERSION}"
  FREECELL_BUILD_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")

# The headless program for node.
add_executable(freecell_node platform/main.cpp platform/headless/HeadlessBackend.cpp
  platform/headless/Script.cpp platform/headless/PngStored.cpp)
target_link_libraries(freecell_node PRIVATE freecell_web_game)
target_link_options(freecell_node PRIVATE -O2 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  # Node's fetch cannot load a file path: compile the module from the file at once.
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(freecell_node PROPERTIES OUTPUT_NAME freecell
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/node)

# The page.
set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
set(WEB_PHONE_FILES Default.wav Freecell_Images.bmp VantrelWorks_CardBacks_Small.bmp
  VantrelWorks_ButtonClick.wav VantrelWorks_Cardflick.wav VantrelWorks_GameWon.wav)
set(WEB_DATA_OPTIONS)
set(WEB_DATA_FILES)
foreach(name ${WEB_PHONE_FILES})
  list(APPEND WEB_DATA_OPTIONS "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/data/${name}@/data/${name}")
  list(APPEND WEB_DATA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/${name})
endforeach()

add_executable(freecell_page app/WebMain.cpp platform/web/WebBackend.cpp platform/web/BrowserKeys.cpp
  platform/web/PagePicture.cpp)
target_link_libraries(freecell_page PRIVATE freecell_web_game)
target_link_options(freecell_page PRIVATE -O2 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  # The game's loops block: the program is suspended while it sleeps, waits or shows a message box.
  -sASYNCIFY=1 -sASYNCIFY_IMPORTS=freecell_page_sleep,freecell_page_wait,freecell_page_message_box
  -sEXPORTED_FUNCTIONS=_main,_freecell_state,_freecell_draw_board
  -lidbfs.js
  "SHELL:--js-library ${WEB_DIR}/library.js"
  "SHELL:--pre-js ${WEB_DIR}/page.js"
  ${WEB_DATA_OPTIONS})
set_target_properties(freecell_page PROPERTIES OUTPUT_NAME freecell
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/site
  LINK_DEPENDS "${WEB_DIR}/library.js;${WEB_DIR}/page.js;${WEB_DATA_FILES}")
# Our own page rather than emscripten's: its HTML minifier fails on its template at -O2.
configure_file(${WEB_DIR}/index.html ${CMAKE_CURRENT_BINARY_DIR}/site/index.html COPYONLY)
