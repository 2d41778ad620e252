# The playthroughs drive the real desktop program on the generated asset pack.
add_dependencies(${AREA_TARGET} cakeshop asset_pack)
# The scripts' names are built in, so that adding or removing a script rebuilds the area and
# ctest finds its cases again.
file(GLOB play_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scripts/*.txt)
set(play_script_names "")
foreach(script ${play_scripts})
  get_filename_component(name ${script} NAME_WE)
  list(APPEND play_script_names ${name})
endforeach()
list(SORT play_script_names)
string(JOIN "," play_script_names ${play_script_names})
target_compile_definitions(${AREA_TARGET} PRIVATE CAKESHOP_PROGRAM="$<TARGET_FILE:cakeshop>"
                                                  CAKE_PLAY_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts"
                                                  CAKE_PLAY_SCRIPT_NAMES="${play_script_names}"
                                                  CAKE_PLAY_OUTPUT="${CMAKE_BINARY_DIR}/tests/playthrough-runs")
