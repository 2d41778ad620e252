# The pop-up's tests read back what the game asks of the host application (store pages,
# analytics events, the installed apps) from a real Java VM running the foundation tests'
# stand-in host class, through the foundation tests' fixture.
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../foundation/JavaHostFixture.cpp)
use_test_java_vm(${AREA_TARGET} CLASSES foundation)
