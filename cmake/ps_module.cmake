# ps_module(NAME DEPS...): a static library of every .cpp in the calling folder.
function(ps_module name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  ps_target(${name})
endfunction()

# ps_tests(NAME DIR LABEL DEPS...): one GoogleTest binary from every .cpp in tests/DIR, its tests under LABEL.
function(ps_tests name dir label)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE PS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  ps_target(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${label} ENVIRONMENT "PS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  ps_check_case_names(${name})
endfunction()

# ps_check_case_names(NAME): the test binary NAME fails its build while a parameterised case is named by its
# index or prints its parameter as raw bytes.
function(ps_check_case_names name)
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:${name}>
                             -P ${PROJECT_SOURCE_DIR}/cmake/ps_case_names_check.cmake
                     VERBATIM)
endfunction()
