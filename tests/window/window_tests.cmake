# The desktop window's tests: its platform actions and whole runs of the window program, on the private X
# server render_tests.cmake starts (they skip when Xvfb is not installed).
if(NOT PS_WINDOW)
  return()
endif()
file(GLOB window_test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(window_tests ${window_test_srcs})
target_link_libraries(window_tests PRIVATE ps_window ps_window_lsan GTest::gtest GTest::gtest_main)
ps_target(window_tests)
target_compile_definitions(window_tests PRIVATE PS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                PS_PATHSPRINT="$<TARGET_FILE:pathsprint>")
add_dependencies(window_tests pathsprint)
gtest_discover_tests(window_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES LABELS gl FIXTURES_REQUIRED xvfb RESOURCE_LOCK xvfb_display
                                ENVIRONMENT "PS_XVFB_STATE=${CMAKE_CURRENT_BINARY_DIR}/xvfb")
ps_check_case_names(window_tests)
