# The whole-game runs drive the real desktop program on the generated asset pack.
add_dependencies(${AREA_TARGET} cakeshop asset_pack)
target_compile_definitions(${AREA_TARGET} PRIVATE CAKESHOP_PROGRAM="$<TARGET_FILE:cakeshop>"
                                                  CAKE_RUN_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts"
                                                  CAKE_RUN_OUTPUT="${CMAKE_BINARY_DIR}/tests/desktop-runs")
