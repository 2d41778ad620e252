# The action tests stand on the engine core alone (a local scheduler and action manager, or the
# headless director), so they link only the core's test support and build while other areas
# are still in progress.
set_property(TARGET ${AREA_TARGET} PROPERTY LINK_LIBRARIES testsupport_core GTest::gtest_main GTest::gmock)
