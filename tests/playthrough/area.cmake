# The playthroughs drive the real desktop program on the generated asset pack.
add_dependencies(${AREA_TARGET} cakeshop asset_pack)
script_names_in(${CMAKE_CURRENT_LIST_DIR}/scripts play_script_names)
target_compile_definitions(${AREA_TARGET} PRIVATE CAKESHOP_PROGRAM="$<TARGET_FILE:cakeshop>"
                                                  CAKE_PLAY_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts"
                                                  CAKE_PLAY_SCRIPT_NAMES="${play_script_names}"
                                                  CAKE_PLAY_OUTPUT="${CMAKE_BINARY_DIR}/tests/playthrough-runs")
