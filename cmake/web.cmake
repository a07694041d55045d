# The site: index.html, the game as niblo.js and niblo.wasm, and its data in packs
# that the page streams into its file system (web/data.js). Any static file host
# serves it.
set(NIBLO_WEB_DATA "${PROJECT_SOURCE_DIR}/build-web/data" CACHE PATH "The game's data files, as the asset builder writes them")
set(NIBLO_WEB_ICONS "${PROJECT_SOURCE_DIR}/build-web/icons" CACHE PATH "The hero icons, as the asset builder draws them")
set(NIBLO_SITE_DIR ${CMAKE_BINARY_DIR}/site)
if(NOT EXISTS "${NIBLO_WEB_DATA}/data/setup.dat")
  message(FATAL_ERROR "No game data in ${NIBLO_WEB_DATA}: scripts/web writes it with the native asset builder")
endif()

file(GLOB NIBLO_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp)
add_executable(niblo-web ${PROJECT_SOURCE_DIR}/src/programs/web_main.cpp ${NIBLO_WEB_SOURCES})
target_link_libraries(niblo-web PRIVATE niblo_programs)
set_target_properties(niblo-web PROPERTIES OUTPUT_NAME niblo SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${NIBLO_SITE_DIR})

set_property(TARGET niblo-web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/asyncify-never-waits.txt)
# The game's loops wait in place for the retrace and for keys; Asyncify lets those
# waits hand the browser its turn. It instruments every function that might be on
# the stack in a wait, and any call through a pointer might be; the drawing, the
# blits and the automatic player's thinking never wait, so they are left plain
# (asyncify-never-waits.txt). The game's exceptions (leaving the game) are
# caught by JavaScript's.
set(NIBLO_WEB_LINK_OPTIONS
  -fexceptions
  -msimd128
  -mbulk-memory
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_REMOVE=@${PROJECT_SOURCE_DIR}/cmake/asyncify-never-waits.txt
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS,addRunDependency,removeRunDependency)
target_link_options(niblo-web PRIVATE ${NIBLO_WEB_LINK_OPTIONS} -lidbfs.js)

# A frame's cost in the browser (bench/web_measure.py), built only when asked for.
add_executable(niblo-web-frame-cost EXCLUDE_FROM_ALL
  ${PROJECT_SOURCE_DIR}/bench/web_frame_cost.cpp ${PROJECT_SOURCE_DIR}/bench/frame_setup.cpp)
target_include_directories(niblo-web-frame-cost PRIVATE ${PROJECT_SOURCE_DIR}/bench)
target_link_libraries(niblo-web-frame-cost PRIVATE niblo_headless)
target_link_options(niblo-web-frame-cost PRIVATE ${NIBLO_WEB_LINK_OPTIONS} "SHELL:--preload-file ${NIBLO_WEB_DATA}@/game")
set_target_properties(niblo-web-frame-cost PROPERTIES OUTPUT_NAME frame_cost SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
configure_file(${PROJECT_SOURCE_DIR}/bench/web_frame_cost.html ${CMAKE_BINARY_DIR}/bench/frame_cost.html COPYONLY)

# The page itself, with the hero as its icon and as the installed app's.
foreach(page_file index.html page.js touch.js replay.js manifest.webmanifest)
  configure_file(${PROJECT_SOURCE_DIR}/web/${page_file} ${NIBLO_SITE_DIR}/${page_file} COPYONLY)
endforeach()
configure_file(${NIBLO_WEB_ICONS}/32x32/apps/niblo.png ${NIBLO_SITE_DIR}/favicon.png COPYONLY)
foreach(size 192 512)
  configure_file(${NIBLO_WEB_ICONS}/${size}x${size}/apps/niblo.png ${NIBLO_SITE_DIR}/icon-${size}.png COPYONLY)
endforeach()

# The data's packs and the loader that lists them, the code gzipped; then the
# service worker, which lists the site as it was built, so it comes last.
add_custom_target(niblo-site-worker ALL
  COMMAND ${CMAKE_COMMAND} -DDATA=${NIBLO_WEB_DATA} -DSITE=${NIBLO_SITE_DIR}
    -DLIST=${PROJECT_SOURCE_DIR}/web/packs.txt -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/data.js
    -DDIGEST_FILE=${NIBLO_WEB_DATA}.digest
    -P ${PROJECT_SOURCE_DIR}/cmake/site-packs.cmake
  COMMAND ${CMAKE_COMMAND} -DSITE=${NIBLO_SITE_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js
    -P ${PROJECT_SOURCE_DIR}/cmake/site-worker.cmake
  WORKING_DIRECTORY ${NIBLO_WEB_DATA}
  COMMENT "The site's data packs and service worker"
  VERBATIM)
add_dependencies(niblo-site-worker niblo-web)
