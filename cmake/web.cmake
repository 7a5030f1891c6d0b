# The web build: the game compiled by emscripten for a browser page, with the
# browser's SDL 1.2 (emscripten's JavaScript one) and a small web layer
# (src/web/ and web/) where that SDL is missing or draws differently.
# Configure it with emcmake and the content of a native build:
#   emcmake cmake -S . -B build-web -DTESS_HOST_GEN_DIR=$PWD/build/gen \
#     -DTESS_WEB_MODULES=<folder holding node_modules/chiptune3>
# It leaves the page as TESS_WEB_DIST (build/dist/web/ beside the native
# build's folders) and the same folder packed as web.tar.gz.
if(NOT TESS_HOST_GEN_DIR OR NOT IS_DIRECTORY ${TESS_HOST_GEN_DIR}/common)
  message(FATAL_ERROR "The web build reuses a native build's content: "
                      "-DTESS_HOST_GEN_DIR=<native build>/gen")
endif()
set(TESS_WEB_MODULES "${CMAKE_SOURCE_DIR}/web" CACHE PATH
    "Folder whose node_modules/ holds the page's npm packages (npm ci in web/)")
set(TESS_WEB_DIST "${CMAKE_BINARY_DIR}/dist/web" CACHE PATH "Folder that receives the page")
# The profiles the page offers: the desktop one on a page with a keyboard,
# on a touch screen the phone one where it fits in device pixels, else the
# touch one.
set(TESS_WEB_PROFILES desktop touch phone)

file(GLOB_RECURSE TESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/*.cpp)
list(FILTER TESS_SOURCES EXCLUDE REGEX "/src/web/|/src/program/main.cpp$")
file(GLOB TESS_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.cpp)
# Pieces of the game that need a library the browser lacks (the choice of
# libmikmod's mixer): where the game has one, the web file of the same name
# takes its place; where it has none, that web file is left out.
foreach(piece audio/module_mixer)
  get_filename_component(name ${piece} NAME)
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/${piece}.cpp)
    list(REMOVE_ITEM TESS_SOURCES ${CMAKE_SOURCE_DIR}/src/${piece}.cpp)
  else()
    list(REMOVE_ITEM TESS_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/web/${name}.cpp)
  endif()
endforeach()
include(cmake/game_tables.cmake)
add_library(tessarine_lib STATIC ${TESS_SOURCES} ${TESS_TABLE_HEADERS})
target_include_directories(tessarine_lib PUBLIC ${CMAKE_SOURCE_DIR}/src ${TESS_TABLES_DIR})
target_compile_options(tessarine_lib PRIVATE -Wall -Wextra)

add_executable(tessarine ${TESS_WEB_SOURCES})
target_link_libraries(tessarine PRIVATE tessarine_lib)
target_compile_definitions(tessarine PRIVATE TESS_VERSION="${PROJECT_VERSION}")
set(web_js ${CMAKE_SOURCE_DIR}/web/sdl_web.js ${CMAKE_SOURCE_DIR}/web/pre.js)
target_link_options(tessarine PRIVATE
  -sSTB_IMAGE=1 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # The library's picture decoder calls these through Module.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_stbi_load_from_memory,_stbi_info_from_memory,_stbi_image_free
  -lidbfs.js --js-library ${CMAKE_SOURCE_DIR}/web/sdl_web.js
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_property(TARGET tessarine APPEND PROPERTY LINK_DEPENDS ${web_js})

# The data packages: the common files once, then each profile's pictures,
# fonts and config.tll, all under /media/ in the page's file system.
set(packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
if(NOT EXISTS ${packager})
  set(packager /usr/share/emscripten/tools/file_packager.py)
endif()
set(stage ${CMAKE_BINARY_DIR}/web-data)
set(package_outputs "")
foreach(part common ${TESS_WEB_PROFILES})
  set(sources --preload ${TESS_HOST_GEN_DIR}/${part}@/media)
  if(NOT part STREQUAL "common")
    list(APPEND sources ${CMAKE_SOURCE_DIR}/content/profiles/${part}/config.tll@/media/config.tll)
  endif()
  add_custom_command(
    OUTPUT ${stage}/${part}.data ${stage}/${part}.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND /usr/bin/python3 ${packager} ${stage}/${part}.data ${sources}
            --js-output=${stage}/${part}.js --no-heap-copy
    DEPENDS ${TESS_HOST_GEN_DIR}/common/intro.mod
    COMMENT "Packing the ${part} data"
    VERBATIM)
  list(APPEND package_outputs ${stage}/${part}.data ${stage}/${part}.js)
endforeach()

# The home-screen icons, drawn by the project's own art tool.
set(web_icons ${stage}/icons/tessarine-192.png ${stage}/icons/tessarine-512.png
              ${stage}/icons/tessarine-maskable-512.png)
add_custom_command(
  OUTPUT ${web_icons}
  COMMAND /usr/bin/python3 -B ${CMAKE_SOURCE_DIR}/tools/gfx/make_icons.py
          --out ${stage}/icons --sizes 192,512 --maskable 512
  COMMAND ${CMAKE_COMMAND} -E rm -f ${stage}/icons/tessarine.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gfx/make_icons.py
  COMMENT "Drawing the page's icons"
  VERBATIM)

set(web_page_files index.html music.js app.webmanifest service-worker.js)
list(TRANSFORM web_page_files PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_target(dist_web ALL
  COMMAND ${CMAKE_COMMAND} -DOUT=${TESS_WEB_DIST} -DSRC=${CMAKE_SOURCE_DIR}
          -DBUILD=${CMAKE_BINARY_DIR} -DSTAGE=${stage} -DMODULES=${TESS_WEB_MODULES}
          "-DPROFILES=${TESS_WEB_PROFILES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/assemble_web.cmake
  DEPENDS ${package_outputs} ${web_icons} ${web_page_files}
          ${CMAKE_SOURCE_DIR}/cmake/assemble_web.cmake ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
  COMMENT "Assembling the page in ${TESS_WEB_DIST}"
  VERBATIM)
add_dependencies(dist_web tessarine)

enable_testing()
add_subdirectory(tests/web)
