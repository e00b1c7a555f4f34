# The browser build: the whole game as one WebAssembly program with our own page, built by emscripten
# (`emcmake cmake -DCURBSIDE_WEB_PREFIX=...`, driven by scripts/web.sh). SDL2 and Bullet come from the
# prefix that scripts/web.sh builds from Debian's source packages; the header-only libraries come from
# the system through a folder of links, so that the system's C headers never shadow the toolchain's.
set(CURBSIDE_WEB_PREFIX "" CACHE PATH "SDL2 and Bullet built for the browser (scripts/web.sh deps)")
if(NOT EXISTS "${CURBSIDE_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${CURBSIDE_WEB_PREFIX}/lib/libBullet.a")
  message(FATAL_ERROR "CURBSIDE_WEB_PREFIX must name the browser prefix built by scripts/web.sh deps")
endif()

set(web_links ${CMAKE_BINARY_DIR}/system-links)
file(MAKE_DIRECTORY ${web_links})
foreach(link nlohmann glm stb)
  file(CREATE_LINK /usr/include/${link} ${web_links}/${link} SYMBOLIC)
endforeach()

file(GLOB_RECURSE web_game_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/vehicle/*.cpp ${CMAKE_SOURCE_DIR}/adsdk/*.cpp
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/web/src/*.cpp)
list(FILTER web_game_sources EXCLUDE REGEX "/app/main\\.cpp$")

add_executable(curbside_web ${web_game_sources})
set_target_properties(curbside_web PROPERTIES OUTPUT_NAME curbside SUFFIX ".js")
target_include_directories(curbside_web BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/shim)
target_include_directories(curbside_web PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(curbside_web SYSTEM PRIVATE ${web_links} ${web_links}/stb
  ${CURBSIDE_WEB_PREFIX}/include/SDL2 ${CURBSIDE_WEB_PREFIX}/include/bullet)
target_compile_definitions(curbside_web PRIVATE CURBSIDE_HAVE_SDL=1 CURBSIDE_DEFAULT_DATA_DIR="/data"
  # The toolchain's std::vector is not constexpr, so a signal cannot be constant-initialised; the
  # signals are still initialised before main, in their file's order.
  constinit=)
set(web_exceptions -fwasm-exceptions)
target_compile_options(curbside_web PRIVATE ${web_exceptions} -Wno-deprecated-experimental-coroutine)
set(web_data ${CMAKE_SOURCE_DIR}/data)
set(web_fonts /usr/share/fonts/truetype/dejavu)
target_link_options(curbside_web PRIVATE ${web_exceptions}
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sEXIT_RUNTIME=0 -sMODULARIZE=0 -sINVOKE_RUN=1
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString]
  -lidbfs.js
  "SHELL:--preload-file ${web_data}@/data"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/src/browser.js")
target_link_libraries(curbside_web PRIVATE ${CURBSIDE_WEB_PREFIX}/lib/libSDL2.a
  ${CURBSIDE_WEB_PREFIX}/lib/libBullet.a)
set_property(TARGET curbside_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/src/browser.js)

# The site: the program and its data beside the page, manifest, service worker and icons.
set(web_site ${CMAKE_SOURCE_DIR}/build/web)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_site}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:curbside_web>/curbside.js
    $<TARGET_FILE_DIR:curbside_web>/curbside.wasm $<TARGET_FILE_DIR:curbside_web>/curbside.data ${web_site}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/site ${web_site}
  COMMAND node ${CMAKE_SOURCE_DIR}/web/tools/stamp.mjs ${web_site}
  DEPENDS curbside_web
  VERBATIM)
