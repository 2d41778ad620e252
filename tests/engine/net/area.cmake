# The network tests stand on the engine's net area alone, not on the game, so the
# thread-sanitized build of them builds no game code.
set_property(TARGET ${AREA_TARGET} PROPERTY LINK_LIBRARIES testsupport_core engine_net GTest::gtest_main GTest::gmock)
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/LoopbackHttpServer.cpp)
# The TLS test serves a self-signed certificate made at run time with OpenSSL.
find_package(OpenSSL REQUIRED)
target_link_libraries(${AREA_TARGET} PRIVATE OpenSSL::SSL OpenSSL::Crypto)
