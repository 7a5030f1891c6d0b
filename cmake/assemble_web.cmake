# Puts the page together in OUT: index.html, the game (tessarine.js and
# .wasm), the data packages (PACKAGES) and icons from STAGE, the module player from
# MODULES, a web app manifest per profile (<profile>.webmanifest) and, last,
# the service worker naming them all, and the compressed copies of each
# (web/precompress.mjs); then packs the folder as OUT.tar.gz beside it.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SRC}/web/index.html ${SRC}/web/music.js ${BUILD}/tessarine.js ${BUILD}/tessarine.wasm
     DESTINATION ${OUT})
# The packages this build makes (PACKAGES), not whatever an older layout
# left in STAGE: the worker names every file of OUT.
file(COPY ${PACKAGES} ${STAGE}/icons DESTINATION ${OUT})
# A phone gets the touch or the phone profile and keeps to portrait; the
# desktop profile's landscape suits a tablet turned sideways.
foreach(PROFILE ${PROFILES})
  set(ORIENTATION landscape)
  if(PROFILE STREQUAL "touch" OR PROFILE STREQUAL "phone")
    set(ORIENTATION portrait)
  endif()
  configure_file(${SRC}/web/app.webmanifest ${OUT}/${PROFILE}.webmanifest @ONLY)
endforeach()
set(player ${MODULES}/node_modules/chiptune3)
if(NOT EXISTS ${player}/chiptune3.js)
  message(FATAL_ERROR "No module player in ${player}: run npm ci in web/")
endif()
file(COPY ${player}/chiptune3.js ${player}/chiptune3.worklet.js ${player}/libopenmpt.worklet.js
     DESTINATION ${OUT}/player)
file(COPY_FILE ${player}/LICENSE ${OUT}/player/LICENSE)
set(DIR ${OUT})
set(WORKER ${SRC}/web/service-worker.js)
include(${SRC}/cmake/web_worker.cmake)
# The compressed copies hosts serve beside each file (the worker caches the
# files themselves, as the browser gets them decoded).
find_program(node NAMES node nodejs REQUIRED)
execute_process(COMMAND ${node} ${SRC}/web/precompress.mjs ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not compress the files of ${OUT}")
endif()

get_filename_component(parent ${OUT} DIRECTORY)
get_filename_component(name ${OUT} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${parent}/${name}.tar.gz ${name}
                WORKING_DIRECTORY ${parent} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not pack ${OUT}")
endif()
