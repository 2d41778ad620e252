# The sound tests stand on the engine's audio area alone, not on the game, so the
# thread-sanitized build of them builds no game code.
set_property(TARGET ${AREA_TARGET} PROPERTY LINK_LIBRARIES testsupport_core engine_audio GTest::gtest_main GTest::gmock)
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/LogCapture.cpp
                                      ${CMAKE_SOURCE_DIR}/tests/support/TempFolder.cpp)
