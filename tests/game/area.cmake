# The game's native library under a real Java VM: our stand-in phone (the engine's activity and
# GL view, as far as tests need them, and the recording host class of the foundation's tests)
# loads it by name from the build folder. The library draws on an off-screen GL context.
use_test_java_vm(${AREA_TARGET} CLASSES phone SOURCES
                 ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/engine/EngineActivity.java
                 ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/engine/EngineView.java
                 ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/phonetest/PhoneHost.java
                 ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/phonetest/TestSurface.java
                 ${CMAKE_SOURCE_DIR}/tests/foundation/java/cn/quillbay/toolkit/FunctionLibrary.java)
add_dependencies(${AREA_TARGET} cakeshop_native)
if(DEFINED CAKE_ASSET_PACK_DIR)
  set(phone_assets ${CAKE_ASSET_PACK_DIR})
  add_dependencies(${AREA_TARGET} asset_pack)
else()
  set(phone_assets ${CMAKE_SOURCE_DIR}/assets)
endif()
target_compile_definitions(
  ${AREA_TARGET} PRIVATE CAKESHOP_NATIVE_DIR="$<TARGET_FILE_DIR:cakeshop_native>" CAKESHOP_NATIVE_NAME="cakeshop_native"
                         CAKE_TEST_ASSETS_DIR="${phone_assets}" CAKE_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
list(APPEND AREA_PROPERTIES LABELS gl)
