# The widget tests stand on the engine's ui area and the picture helpers alone, not on the game,
# so they build while the game's folders are still in progress.
set_property(TARGET ${AREA_TARGET} PROPERTY LINK_LIBRARIES testsupport_core engine_ui GTest::gtest_main GTest::gmock)
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/TempFolder.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/support/PictureFixtures.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/support/ParticleFixtures.cpp)
