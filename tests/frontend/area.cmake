# The front end's tests read back what the game asks of the host application (adverts, the banner,
# rating, the feedback e-mail) from a real Java VM that runs the foundation tests' stand-in host
# class, through the foundation tests' fixture. The VM starts only in the tests that need it.
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../foundation/JavaHostFixture.cpp)
use_test_java_vm(${AREA_TARGET} CLASSES foundation)
