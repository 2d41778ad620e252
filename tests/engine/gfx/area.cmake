# The picture tests stand on the engine's gfx area alone, not on the game, so the
# thread-sanitized build of the texture loader's tests builds no game code.
set_property(TARGET ${AREA_TARGET} PROPERTY LINK_LIBRARIES testsupport_core engine_gfx GTest::gtest_main GTest::gmock)
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/PictureFixtures.cpp)
