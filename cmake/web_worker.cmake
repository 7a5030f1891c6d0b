# Writes the page's service worker into DIR from the template WORKER: the
# list of DIR's files with their SHA-256, and a hash of that list and of the
# worker as the build's name. Run after every other file of the page is in
# place.
#   cmake -DDIR=<page folder> -DWORKER=web/service-worker.js -P cmake/web_worker.cmake
file(GLOB_RECURSE paths RELATIVE ${DIR} ${DIR}/*)
list(REMOVE_ITEM paths service-worker.js)
list(FILTER paths EXCLUDE REGEX "(^|/)LICENSE$")
list(SORT paths)
set(entries "")
foreach(path ${paths})
  file(SHA256 ${DIR}/${path} sha)
  list(APPEND entries "  [\"${path}\", \"${sha}\"]")
endforeach()
list(JOIN entries ",\n" FILES)
set(FILES "[\n${FILES}\n]")
# The worker's own text counts too: a release that changes only the worker
# is a build of its own, with a cache of its own.
file(SHA256 ${WORKER} worker_sha)
string(SHA256 BUILD "${FILES}\n${worker_sha}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
configure_file(${WORKER} ${DIR}/service-worker.js @ONLY)
