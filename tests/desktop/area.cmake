# The whole-game runs drive the real desktop program on the generated asset pack.
add_dependencies(${AREA_TARGET} cakeshop asset_pack)
script_names_in(${CMAKE_CURRENT_LIST_DIR}/scripts run_script_names)
target_compile_definitions(${AREA_TARGET} PRIVATE CAKESHOP_PROGRAM="$<TARGET_FILE:cakeshop>"
                                                  CAKE_RUN_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts"
                                                  CAKE_RUN_SCRIPT_NAMES="${run_script_names}"
                                                  CAKE_RUN_OUTPUT="${CMAKE_BINARY_DIR}/tests/desktop-runs")
# The screens' budgets launch the game on the generated pack off-screen (label gl).
target_compile_definitions(${AREA_TARGET} PRIVATE CAKE_ASSET_PACK_DIR="${CAKE_ASSET_PACK_DIR}")
list(APPEND AREA_PROPERTIES LABELS gl)
# The launcher starts the game through the engine's start, which calls the game's start hook:
# the linker takes the hook from the game's library before it reaches the engine's.
target_link_options(${AREA_TARGET} PRIVATE "LINKER:--undefined=_Z20applicationStartHookP7JNIEnv_P8_jobject")
