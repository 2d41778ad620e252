# The mini-games' tests read back what the game asks of the host application (the banner's
# height, full-screen adverts) from a real Java VM running the foundation tests' stand-in host
# class, as the kit's dialog tests do.
include(${CMAKE_CURRENT_LIST_DIR}/../kit/area.cmake)
