# Makes the device bundle OUT/NAME/ from an assembled profile folder
# PROFILE_DIR (executable and media/): adds the launcher tessarine.sh and a
# README.txt with the keys, then packs the folder as OUT/NAME.tar.gz.
# PLATFORM and ARCH name the target in README.txt; READELF lists the shared
# libraries the executable needs. The bundle's executable is stripped; its
# debugging information goes beside the bundle as OUT/NAME.debug, which the
# stripped program names (a debug link) so a debugger finds it there. The
# folder is built beside its final place and renamed, so a failed run leaves
# the previous bundle whole.
set(final ${OUT}/${NAME})
set(work ${OUT}/${NAME}.part)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/media)
# The debug link holds the file's name, so it is made under its final name in
# a scratch folder.
set(debug_work ${OUT}/${NAME}.debug-part)
file(REMOVE_RECURSE ${debug_work})
file(MAKE_DIRECTORY ${debug_work})
execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${PROFILE_DIR}/tessarine ${debug_work}/${NAME}.debug
                RESULT_VARIABLE status)
if(status EQUAL 0)
  execute_process(COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${debug_work}/${NAME}.debug
                          ${PROFILE_DIR}/tessarine ${work}/tessarine
                  RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJCOPY} could not split the debugging information of ${PROFILE_DIR}/tessarine")
endif()
file(GLOB media_files ${PROFILE_DIR}/media/*)
foreach(f ${media_files})
  get_filename_component(name ${f} NAME)
  # The player's own files (settings, saved level) never ship.
  if(NOT name STREQUAL "opt.tll" AND NOT name STREQUAL "cont.tll")
    file(COPY ${f} DESTINATION ${work}/media)
  endif()
endforeach()
file(COPY ${SRC}/content/bundle/tessarine.sh DESTINATION ${work}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)

execute_process(COMMAND ${READELF} -d ${PROFILE_DIR}/tessarine
                OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} could not read ${PROFILE_DIR}/tessarine")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
set(LIBRARIES "")
foreach(entry ${needed})
  string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "  \\1" lib "${entry}")
  string(APPEND LIBRARIES "${lib}\n")
endforeach()
string(STRIP "${LIBRARIES}" LIBRARIES)
set(LIBRARIES "  ${LIBRARIES}")
configure_file(${SRC}/content/bundle/README.txt.in ${work}/README.txt @ONLY)

file(REMOVE_RECURSE ${final})
file(RENAME ${work} ${final})
file(RENAME ${debug_work}/${NAME}.debug ${OUT}/${NAME}.debug)
file(REMOVE_RECURSE ${debug_work})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${NAME}.tar.gz ${NAME}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not pack ${OUT}/${NAME}.tar.gz")
endif()
