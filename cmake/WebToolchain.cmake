# The browser build's third-party targets, under the names the desktop build finds on the system: SDL2
# and Bullet from the prefix that scripts/web.sh builds from Debian's source packages (`emcmake cmake
# -DCURBSIDE_WEB_PREFIX=...`), the header-only libraries from the system through a folder of links, so
# that the system's C headers never shadow the toolchain's. What the toolchain lacks (<coroutine>,
# <bit>, <charconv>, epoxy) comes from web/shim, ahead of everything else.
set(CURBSIDE_WEB_PREFIX "" CACHE PATH "SDL2 and Bullet built for the browser (scripts/web.sh deps)")
if(NOT EXISTS "${CURBSIDE_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${CURBSIDE_WEB_PREFIX}/lib/libBullet.a")
  message(FATAL_ERROR "CURBSIDE_WEB_PREFIX must name the browser prefix built by scripts/web.sh deps")
endif()

set(web_links ${CMAKE_BINARY_DIR}/system-links)
file(MAKE_DIRECTORY ${web_links})
foreach(link nlohmann glm stb)
  file(CREATE_LINK /usr/include/${link} ${web_links}/${link} SYMBOLIC)
endforeach()

include_directories(BEFORE ${CMAKE_SOURCE_DIR}/web/shim)
# The toolchain's std::vector is not constexpr, so a signal cannot be constant-initialised; the signals
# are still initialised before main, in their file's order.
add_compile_definitions(constinit=)
set(web_exceptions -fwasm-exceptions)
add_compile_options(${web_exceptions} -Wno-deprecated-experimental-coroutine)
add_link_options(${web_exceptions})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_links})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_links})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${web_links}/stb)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${CURBSIDE_WEB_PREFIX}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${CURBSIDE_WEB_PREFIX}/lib/libSDL2.a)
add_library(bullet_system INTERFACE)
target_include_directories(bullet_system SYSTEM INTERFACE ${CURBSIDE_WEB_PREFIX}/include/bullet)
target_link_libraries(bullet_system INTERFACE ${CURBSIDE_WEB_PREFIX}/lib/libBullet.a)
set(SDL2_FOUND TRUE)
set(EPOXY_FOUND TRUE)
set(STB_FOUND TRUE)
