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
include(cmake/puzzle.cmake)

file(GLOB_RECURSE TESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/*.cpp)
list(FILTER TESS_SOURCES EXCLUDE REGEX "/src/web/|/src/puzzle/|/src/program/main.cpp$")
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
target_link_libraries(tessarine_lib PUBLIC tess_puzzle)
target_compile_options(tessarine_lib PRIVATE -Wall -Wextra)

add_executable(tessarine ${TESS_WEB_SOURCES})
target_link_libraries(tessarine PRIVATE tessarine_lib)
# stb_image as emscripten ships it, built by src/web/picture_decoder.cpp.
find_path(TESS_STB_DIR stb_image.h REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          PATHS ${EMSCRIPTEN_ROOT_PATH}/third_party /usr/share/emscripten/third_party)
target_include_directories(tessarine PRIVATE ${TESS_STB_DIR})
target_compile_definitions(tessarine PRIVATE TESS_VERSION="${PROJECT_VERSION}")
set(web_js ${CMAKE_SOURCE_DIR}/web/sdl_web.js ${CMAKE_SOURCE_DIR}/web/pre.js)
target_link_options(tessarine PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sDYNAMIC_EXECUTION=0 -sTEXTDECODER=2 -sMALLOC=emmalloc
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # The library's picture decoder calls these through Module.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_stbi_load_from_memory,_stbi_info_from_memory,_stbi_image_free
  -lidbfs.js --js-library ${CMAKE_SOURCE_DIR}/web/sdl_web.js
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_property(TARGET tessarine APPEND PROPERTY LINK_DEPENDS ${web_js})

# The data packages, in the order the page loads them. Only the first one
# (<profile>.data: config.tll, the level file and what the title shows, its
# picture and fonts) comes before the first frame; the others stream in after
# it, in the order a player reaches them: the loading picture and the options'
# font (<profile>-menus), the play scene's pictures (<profile>-play), the
# music and the effects (sounds), the later levels' tiles and backdrops
# (<profile>-levels), the end scene's pictures (<profile>-end). The pictures
# go as plain files (the first package's gfx.def names no entry);
# tools/pack/split_pack.py fails the build when a picture of the pack is in
# no package. All land in /media/ of the page's file system; the game waits on
# its loading picture for a scene's package. Each is packed alike in any
# build folder (cmake/pack_web_data.cmake).
set(packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
if(NOT EXISTS ${packager})
  set(packager /usr/share/emscripten/tools/file_packager.py)
endif()
set(stage ${CMAKE_BINARY_DIR}/web-data)
set(web_groups
  "first=intro.jpg,verdana12.bmp,verdana12.txt,verdana7.bmp,verdana7.txt"
  "menus=loading.jpg,verdana10.bmp,verdana10.txt"
  "play=ja.bmp,particle.bmp,gra.jpg,level.jpg,klocki.jpg,1.jpg,bravo80.bmp,bravo80.txt,areyou.jpg,bad.jpg"
  "levels=klocki2.jpg,klocki3.jpg,klocki4.jpg,klocki5.jpg,klocki6.jpg,klocki7.jpg,klocki8.jpg,2.jpg,3.jpg,4.jpg,5.jpg,6.jpg,7.jpg,8.jpg"
  "end=end1.jpg,end2.jpg,end3.jpg,end4.jpg")
set(group_args "")
foreach(group ${web_groups})
  list(APPEND group_args --group ${group})
endforeach()
set(package_outputs "")
function(tess_web_package name)  # then its sources, each <file or folder>@<path>
  add_custom_command(
    OUTPUT ${stage}/${name}.data ${stage}/${name}.js
    COMMAND ${CMAKE_COMMAND} -DPACKAGER=${packager} -DOUT=${stage} -DNAME=${name}
            "-DSOURCES=${ARGN}" -P ${CMAKE_SOURCE_DIR}/cmake/pack_web_data.cmake
    DEPENDS ${package_depends} ${CMAKE_SOURCE_DIR}/cmake/pack_web_data.cmake
    COMMENT "Packing the ${name} data"
    VERBATIM)
  set(package_outputs ${package_outputs} ${stage}/${name}.data ${stage}/${name}.js PARENT_SCOPE)
endfunction()
foreach(profile ${TESS_WEB_PROFILES})
  set(pictures ${stage}/pictures/${profile})
  add_custom_command(
    OUTPUT ${stage}/pictures-${profile}.stamp
    COMMAND /usr/bin/python3 -B ${CMAKE_SOURCE_DIR}/tools/pack/split_pack.py
            --pack ${TESS_HOST_GEN_DIR}/${profile} --out ${pictures} ${group_args}
    COMMAND ${CMAKE_COMMAND} -E touch ${stage}/pictures-${profile}.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/pack/split_pack.py ${TESS_HOST_GEN_DIR}/${profile}/gfx.pak
            ${TESS_HOST_GEN_DIR}/${profile}/gfx.def
    COMMENT "Splitting the ${profile} pictures"
    VERBATIM)
  set(package_depends ${stage}/pictures-${profile}.stamp ${TESS_HOST_GEN_DIR}/common/level.txt
      ${CMAKE_SOURCE_DIR}/content/profiles/${profile}/config.tll)
  tess_web_package(${profile} ${pictures}/first@/media
    ${CMAKE_SOURCE_DIR}/content/profiles/${profile}/config.tll@/media/config.tll
    ${TESS_HOST_GEN_DIR}/common/level.txt@/media/level.txt)
  foreach(group menus play levels end)
    tess_web_package(${profile}-${group} ${pictures}/${group}@/media)
  endforeach()
endforeach()
file(GLOB sounds RELATIVE ${TESS_HOST_GEN_DIR}/common ${TESS_HOST_GEN_DIR}/common/*.mod
     ${TESS_HOST_GEN_DIR}/common/*.wav)
set(sound_sources "")
foreach(sound ${sounds})
  list(APPEND sound_sources ${TESS_HOST_GEN_DIR}/common/${sound}@/media/${sound})
endforeach()
set(package_depends ${TESS_HOST_GEN_DIR}/common/intro.mod)
tess_web_package(sounds ${sound_sources})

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

set(web_page_files index.html music.js app.webmanifest service-worker.js precompress.mjs)
list(TRANSFORM web_page_files PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_target(dist_web ALL
  COMMAND ${CMAKE_COMMAND} -DOUT=${TESS_WEB_DIST} -DSRC=${CMAKE_SOURCE_DIR}
          -DBUILD=${CMAKE_BINARY_DIR} -DSTAGE=${stage} -DMODULES=${TESS_WEB_MODULES}
          "-DPROFILES=${TESS_WEB_PROFILES}" "-DPACKAGES=${package_outputs}"
          -P ${CMAKE_SOURCE_DIR}/cmake/assemble_web.cmake
  DEPENDS ${package_outputs} ${web_icons} ${web_page_files}
          ${CMAKE_SOURCE_DIR}/cmake/assemble_web.cmake ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
  COMMENT "Assembling the page in ${TESS_WEB_DIST}"
  VERBATIM)
add_dependencies(dist_web tessarine)

enable_testing()
add_subdirectory(tests/web)
