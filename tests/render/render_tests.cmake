# The renderer's tests: pure layout/mesh/pose tests, and GL tests on a private X server that xvfb.sh
# starts once for all of them (the GL tests skip when Xvfb is not installed).
if(NOT PS_WINDOW)
  return()
endif()
file(GLOB render_test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
set(xvfb_state ${CMAKE_CURRENT_BINARY_DIR}/xvfb)
add_executable(render_tests ${render_test_srcs})
target_link_libraries(render_tests PRIVATE ps_window ps_window_lsan ps_sound_gen GTest::gtest GTest::gtest_main)
ps_target(render_tests)
target_compile_definitions(render_tests PRIVATE PS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                PS_PATHSPRINT="$<TARGET_FILE:pathsprint>")
add_dependencies(render_tests pathsprint)
add_test(NAME render_xvfb_start COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb.sh start ${xvfb_state})
add_test(NAME render_xvfb_stop COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb.sh stop ${xvfb_state})
set_tests_properties(render_xvfb_start PROPERTIES FIXTURES_SETUP xvfb LABELS gl)
set_tests_properties(render_xvfb_stop PROPERTIES FIXTURES_CLEANUP xvfb LABELS gl)
# One at a time on the shared X server: a new window there takes the focus from a running one.
gtest_discover_tests(render_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES LABELS gl FIXTURES_REQUIRED xvfb RESOURCE_LOCK xvfb_display
                                ENVIRONMENT "PS_XVFB_STATE=${xvfb_state}")
ps_check_case_names(render_tests)
