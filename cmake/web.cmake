# The site: index.html, the game as niblo.js and niblo.wasm, and its data preloaded
# into the page's file system as niblo.data. Any static file host serves it.
set(NIBLO_WEB_DATA "${PROJECT_SOURCE_DIR}/build-web/data" CACHE PATH "The game's data files, as the asset builder writes them")
set(NIBLO_WEB_ICONS "${PROJECT_SOURCE_DIR}/build-web/icons" CACHE PATH "The hero icons, as the asset builder draws them")
set(NIBLO_SITE_DIR ${CMAKE_BINARY_DIR}/site)
if(NOT EXISTS "${NIBLO_WEB_DATA}/data/setup.dat")
  message(FATAL_ERROR "No game data in ${NIBLO_WEB_DATA}: scripts/web writes it with the native asset builder")
endif()

file(GLOB NIBLO_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web_*.cpp)
add_executable(niblo-web ${PROJECT_SOURCE_DIR}/src/web_main.cpp ${NIBLO_WEB_SOURCES})
target_link_libraries(niblo-web PRIVATE niblo_game)
set_target_properties(niblo-web PROPERTIES OUTPUT_NAME niblo SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${NIBLO_SITE_DIR})

file(GLOB_RECURSE NIBLO_WEB_DATA_FILES CONFIGURE_DEPENDS ${NIBLO_WEB_DATA}/*)
set_property(TARGET niblo-web APPEND PROPERTY LINK_DEPENDS ${NIBLO_WEB_DATA_FILES})
# The game's loops wait in place for the retrace and for keys; Asyncify lets those
# waits hand the browser its turn. The game's exceptions (leaving the game) are
# caught by JavaScript's.
target_link_options(niblo-web PRIVATE
  -fexceptions
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS
  -lidbfs.js
  "SHELL:--preload-file ${NIBLO_WEB_DATA}@/game")

# The page itself, with the hero as its icon.
foreach(page_file index.html page.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/${page_file} ${NIBLO_SITE_DIR}/${page_file} COPYONLY)
endforeach()
configure_file(${NIBLO_WEB_ICONS}/32x32/apps/niblo.png ${NIBLO_SITE_DIR}/favicon.png COPYONLY)
