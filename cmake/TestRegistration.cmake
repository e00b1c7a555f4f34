# Every test case is its own CTest test, named "<folder>/<Suite>.<Case>" (so `ctest -R NAME` picks cases)
# and labelled by what it needs (so `ctest -L e2e` picks a kind):
#   unit  the default: in-process, no window;
#   e2e   drives the real game (the executable, or a whole session in process) as a player would;
#   gl    opens an OpenGL window (offscreen);
#   slow  takes seconds a case: whole levels or sessions played to an outcome, processes killed at random.
include(GoogleTest)

# Test folder = labels (the longest matching prefix wins when listed last).
set(CURBSIDE_TEST_LABELS
  "e2e=e2e"
  "engine/backends/sdl_gl=gl"
)
# Test names (regular expressions) that also get the slow label.
set(CURBSIDE_SLOW_TESTS "^e2e/(LevelValidation|Session|DiskFaults)\\." "^engine/prefs/PreferencesFileKill\\.")

function(curbside_register_tests target folder)
  set(labels unit)
  foreach(entry ${CURBSIDE_TEST_LABELS})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 prefix)
    list(GET pair 1 value)
    if(folder STREQUAL prefix OR folder MATCHES "^${prefix}/")
      string(REPLACE "," ";" labels ${value})
    endif()
  endforeach()
  gtest_discover_tests(${target}
    TEST_PREFIX "${folder}/"
    # Parameterised cases by their index or generated name, not the bytes of their parameter.
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120)
  # Labels go on after discovery (gtest_discover_tests would flatten a list-valued property into words).
  string(JOIN "|" slow ${CURBSIDE_SLOW_TESTS})
  set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${label_file} "foreach(t \${${target}_TESTS})
  set(labels ${labels})
  if(t MATCHES [==[${slow}]==])
    list(APPEND labels slow)
  endif()
  set_tests_properties(\${t} PROPERTIES LABELS \"\${labels}\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
endfunction()

# The layer check: no file crosses a wall of cmake/modules.txt (see scripts/check_layers.py); and the
# check catches each kind of crossing planted in a scratch copy of the tree.
add_test(NAME layers COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh)
add_test(NAME layers-mutations COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/layers/check_layers_test.py
  ${CMAKE_SOURCE_DIR})
set_tests_properties(layers layers-mutations PROPERTIES LABELS unit)

# Test names are words, not the bytes of a parameter: `ctest -R` can pick them and they match from one build
# to the next. Lists every name that holds anything else.
add_test(NAME test_names COMMAND bash -c
  "names=$(${CMAKE_CTEST_COMMAND} --test-dir '${CMAKE_BINARY_DIR}' -N) || exit 1
bad=$(grep -E '^ *Test +#' <<<\"$names\" | sed -E 's/^ *Test +#[0-9]+: //; s/ [(]Disabled[)]$//' | grep -vE '^[A-Za-z0-9_./-]+$')
[ -z \"$bad\" ] || { echo \"unreadable test names:\"; echo \"$bad\"; exit 1; }")
set_tests_properties(test_names PROPERTIES LABELS unit)

# A newcomer's terminal: scripts/play.sh --headless prints a few lines ending with the outcome (it builds the
# game in a release folder of its own, kept between runs).
add_test(NAME play.headless_prints_a_few_lines COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/play-headless.sh
  ${CMAKE_BINARY_DIR}/play-check)
set_tests_properties(play.headless_prints_a_few_lines PROPERTIES LABELS "e2e;slow")
