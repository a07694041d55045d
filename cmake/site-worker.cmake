# Writes the site's service worker (cmake -DSITE=... -DTEMPLATE=... -P): the list of
# every file of the site, and a cache named by their contents, so that each build
# the browser meets fills a cache of its own and the last one's can go.
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names sw.js)
# The plain copies of what comes gzipped are for browsers that cannot unpack it,
# which have no service workers either.
list(FILTER names EXCLUDE REGEX "(\\.tar|^niblo\\.wasm)$")
list(SORT names)
file(SHA256 ${TEMPLATE} summary)
set(quoted "")
foreach(name IN LISTS names)
  if(NOT IS_DIRECTORY ${SITE}/${name})
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND summary "\n${name} ${digest}")
    list(APPEND quoted "\"${name}\"")
  endif()
endforeach()
string(SHA256 hash "${summary}")
string(SUBSTRING ${hash} 0 16 NIBLO_SITE_HASH)
list(JOIN quoted ", " NIBLO_SITE_FILES)
# Rewritten only when it changes, so the browser sees a new worker only for a new build.
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
