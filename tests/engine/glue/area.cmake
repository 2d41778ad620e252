# The host glue stands apart from `engine` (only the native library carries it); this program
# defines the start hook it calls, with an application of its own.
target_link_libraries(${AREA_TARGET} PRIVATE engine_glue)
