# curbside_test_support: the driving courses and sample scenes that tests and benchmarks build in code.
# Its headers are included as "support/NAME.h". The sample scenes need the window backend.
file(GLOB test_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
if(NOT TARGET curbside_engine_sdl)
  list(FILTER test_support_sources EXCLUDE REGEX "/SampleScenes\\.cpp$")
endif()
add_library(curbside_test_support STATIC ${test_support_sources})
target_include_directories(curbside_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(curbside_test_support PUBLIC curbside_game)
if(TARGET curbside_engine_sdl)
  target_link_libraries(curbside_test_support PUBLIC curbside_engine_sdl)
endif()
