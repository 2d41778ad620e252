# The host tests stand on the engine's host area alone, not on the game, so the
# thread-sanitized build of them builds no game code.
set_property(TARGET ${AREA_TARGET} PROPERTY LINK_LIBRARIES testsupport_core engine_host GTest::gtest_main GTest::gmock)
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/LogCapture.cpp
                                      ${CMAKE_SOURCE_DIR}/tests/support/TempFolder.cpp)
# They run against a real Java VM, with our own stand-in of the host's Java class on its class
# path.
use_test_java_vm(${AREA_TARGET} CLASSES engine_host SOURCES
                 ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/toolkit/FunctionLibrary.java)
