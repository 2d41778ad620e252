# The dialogs' tests read back what the game asks of the host application (adverts, the photo
# album, sharing) from a real Java VM that runs the foundation tests' stand-in host class. The
# class comes from the foundation area's compile step; the VM starts only in the tests that
# need it.
target_sources(${AREA_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../foundation/JavaHostFixture.cpp)
add_dependencies(${AREA_TARGET} test_foundation_java)
target_compile_definitions(${AREA_TARGET}
                           PRIVATE FOUNDATION_TEST_CLASS_PATH="${CMAKE_CURRENT_BINARY_DIR}/foundation_java_classes")
target_link_libraries(${AREA_TARGET} PRIVATE ${JAVA_JVM_LIBRARY})
get_filename_component(host_jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
set_property(TARGET ${AREA_TARGET} APPEND PROPERTY BUILD_RPATH ${host_jvm_dir})

# The VM raises SIGSEGV on purpose and handles it itself, so the sanitizer leaves that signal to
# it (as in the foundation area).
list(APPEND AREA_PROPERTIES ENVIRONMENT_MODIFICATION
     "ASAN_OPTIONS=string_append::handle_segv=0:allow_user_segv_handler=1")
