# Fuzz targets. Their entry points (fuzz/targets) build in every build, so the ordinary suite replays every
# input that ever failed through them. The libFuzzer drivers build only in a clang build configured with
# -DCURBSIDE_FUZZ=ON -DCMAKE_BUILD_TYPE=Fuzz (scripts/fuzz.sh does this in build/fuzz).
option(CURBSIDE_FUZZ "Build the libFuzzer drivers (needs clang)" OFF)
set(CMAKE_CXX_FLAGS_FUZZ
  "-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined")
set(CMAKE_EXE_LINKER_FLAGS_FUZZ "-fsanitize=address,undefined")

if(NOT BUILD_TESTING AND NOT CURBSIDE_FUZZ)
  return()
endif()
file(GLOB fuzz_target_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/targets/*.cpp)
add_library(curbside_fuzz_targets STATIC EXCLUDE_FROM_ALL ${fuzz_target_sources})
target_link_libraries(curbside_fuzz_targets PUBLIC curbside_app_core)
target_compile_definitions(curbside_fuzz_targets PRIVATE CURBSIDE_FUZZ_DATA_DIR="${CMAKE_SOURCE_DIR}/data")

if(CURBSIDE_FUZZ)
  foreach(target sceneFile preferencesFile adsConfig scriptFile scriptPlay)
    string(REGEX REPLACE "([A-Z])" "_\\1" snake ${target})
    string(TOLOWER "fuzz_${snake}" exe)
    add_executable(${exe} ${CMAKE_SOURCE_DIR}/fuzz/FuzzMain.cpp)
    target_compile_definitions(${exe} PRIVATE CURBSIDE_FUZZ_TARGET=${target})
    target_link_libraries(${exe} PRIVATE curbside_fuzz_targets)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
