# Picture saving asks the host for the album copy: those tests run against a real Java VM with
# the foundation tests' stand-in host classes, through the same fixture code. The other tests of
# this folder never start a VM.
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/foundation/JavaHostFixture.cpp)
use_test_java_vm(${AREA_TARGET} CLASSES foundation)
