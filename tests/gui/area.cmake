# Picture saving asks the host for the album copy: those tests run against a real Java VM with
# the foundation tests' stand-in host classes, through the same fixture code. The other tests of
# this folder never start a VM.
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/foundation/JavaHostFixture.cpp)
add_dependencies(${AREA_TARGET} test_foundation_java)
target_compile_definitions(${AREA_TARGET}
                           PRIVATE FOUNDATION_TEST_CLASS_PATH="${CMAKE_CURRENT_BINARY_DIR}/foundation_java_classes")
target_link_libraries(${AREA_TARGET} PRIVATE ${JAVA_JVM_LIBRARY})
get_filename_component(gui_jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
set_property(TARGET ${AREA_TARGET} APPEND PROPERTY BUILD_RPATH ${gui_jvm_dir})
# The VM raises SIGSEGV on purpose and handles it itself (see tests/foundation/area.cmake).
list(APPEND AREA_PROPERTIES ENVIRONMENT_MODIFICATION
     "ASAN_OPTIONS=string_append::handle_segv=0:allow_user_segv_handler=1")
