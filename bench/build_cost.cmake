# Included into the project by bench/build_cost.sh: every compile and link
# goes through the launcher that logs its CPU seconds.
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE ${CMAKE_CURRENT_LIST_DIR}/build_cost_compile.sh)
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK ${CMAKE_CURRENT_LIST_DIR}/build_cost_compile.sh)
