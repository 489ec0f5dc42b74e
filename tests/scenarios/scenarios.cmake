# One ctest test per scenario: NAME.script, or NAME.1.script, NAME.2.script ... run in turn on one data dir.
file(GLOB scenario_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.script)
set(scenario_names "")
foreach(script ${scenario_scripts})
  get_filename_component(file ${script} NAME)
  string(REGEX REPLACE "(\\.[0-9]+)?\\.script$" "" name ${file})
  list(APPEND scenario_names ${name})
endforeach()
list(REMOVE_DUPLICATES scenario_names)
foreach(name ${scenario_names})
  add_test(NAME scenario.${name}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_scenario.sh $<TARGET_FILE:pathsprint>
                   ${PROJECT_SOURCE_DIR}/content ${CMAKE_CURRENT_LIST_DIR}/${name})
  set_tests_properties(scenario.${name} PROPERTIES LABELS scenario)
endforeach()
