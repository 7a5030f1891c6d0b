# Packs one data package of the page with emscripten's file packager, so that
# the same files give the same bytes in any build folder: the files go in
# name order (not the order a folder lists them in), the loader names the
# package by its file name alone, and the package's id (which emscripten's
# preload cache compares) comes from the package's bytes, not from chance.
#   cmake -DPACKAGER=<file_packager.py> -DOUT=<folder> -DNAME=<package>
#         "-DSOURCES=<folder or file>@<path in the page>;..." -P cmake/pack_web_data.cmake
# writes OUT/NAME.data and its loader OUT/NAME.js.
# One argument of the packager: a file and its path in the page, each with
# its @ doubled (the packager reads "@@" as an @ of the name).
set(files "")
function(add_file from to)
  string(REPLACE "@" "@@" from "${from}")
  string(REPLACE "@" "@@" to "${to}")
  set(files ${files} "${from}@${to}" PARENT_SCOPE)
endfunction()
foreach(source ${SOURCES})
  string(FIND "${source}" "@" at REVERSE)
  string(SUBSTRING "${source}" 0 ${at} from)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${source}" ${after} -1 to)
  if(IS_DIRECTORY ${from})
    file(GLOB_RECURSE names RELATIVE ${from} ${from}/*)
    list(SORT names)
    foreach(name ${names})
      add_file(${from}/${name} ${to}/${name})
    endforeach()
  else()
    add_file(${from} ${to})
  endif()
endforeach()

file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND /usr/bin/python3 ${PACKAGER} ${NAME}.data --preload ${files} --js-output=${NAME}.js
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not pack ${NAME}.data")
endif()

file(SHA256 ${OUT}/${NAME}.data sha)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5" id ${sha})
file(READ ${OUT}/${NAME}.js loader)
string(REGEX REPLACE "\"package_uuid\": \"[0-9a-f-]+\"" "\"package_uuid\": \"${id}\"" fixed "${loader}")
if(fixed STREQUAL loader)
  message(FATAL_ERROR "No package id found in ${NAME}.js")
endif()
file(WRITE ${OUT}/${NAME}.js "${fixed}")
