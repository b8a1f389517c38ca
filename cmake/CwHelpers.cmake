# cw_static_library(name GLOBS...): a static library of every source the globs match.
# A folder with no sources yet still gives a (nearly empty) library so that later work
# only adds files, never CMake lines.
function(cw_static_library name)
  set(srcs)
  foreach(g IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${g})
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
endfunction()

# cw_test(name DIR dir LIBS libs...): one GoogleTest program of every .cpp in tests/<dir> and
# its folders (tests/rules/<folder> as src/rules/<folder>).
function(cw_test name)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/test_support.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src
                                              ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name} cw_data)
  # Where the tests find the source tree and the built programs; test_support.cpp also
  # chooses Qt's offscreen platform before any test runs.
  target_compile_definitions(${name} PRIVATE CW_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             CW_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  if(CW_TEST_GROUPS GREATER 0)
    # The program runs as CW_TEST_GROUPS processes, each a share of its cases (GoogleTest's
    # shards): every case still runs, and the program's set-up (slow under the sanitizers) is
    # paid once a group rather than once a case.
    math(EXPR last "${CW_TEST_GROUPS} - 1")
    foreach(group RANGE ${last})
      add_test(NAME ${name}/group${group} COMMAND ${name})
      set_tests_properties(${name}/group${group} PROPERTIES TIMEOUT 1800
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${CW_TEST_GROUPS};GTEST_SHARD_INDEX=${group}")
    endforeach()
    return()
  endif()
  # A parameterised case is named by its own name alone (every case has one), not followed by
  # the printed parameter.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
