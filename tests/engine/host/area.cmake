# The host tests run against a real Java VM: our own stand-in of the host's Java class is
# compiled here with javac, and the test process creates a VM from the JDK's libjvm.
set(host_java_source ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/toolkit/FunctionLibrary.java)
set(host_java_classes ${CMAKE_CURRENT_BINARY_DIR}/host_java_classes)
set(host_java_class ${host_java_classes}/cn/quillbay/toolkit/FunctionLibrary.class)
add_custom_command(
  OUTPUT ${host_java_class}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${host_java_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${host_java_classes} ${host_java_source}
  DEPENDS ${host_java_source}
  COMMENT "Compiling the host's test class"
  VERBATIM)
add_custom_target(${AREA_TARGET}_java DEPENDS ${host_java_class})
add_dependencies(${AREA_TARGET} ${AREA_TARGET}_java)

target_compile_definitions(${AREA_TARGET} PRIVATE HOST_TEST_CLASS_PATH="${host_java_classes}")
target_link_libraries(${AREA_TARGET} PRIVATE ${JAVA_JVM_LIBRARY})
get_filename_component(host_jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
set_target_properties(${AREA_TARGET} PROPERTIES BUILD_RPATH ${host_jvm_dir})

# The VM raises SIGSEGV on purpose (safepoint polls, implicit null checks) and handles it
# itself, so the sanitizer must leave that signal to it, in this executable alone. The options
# are appended to whatever ASAN_OPTIONS the caller set (later options win).
#
# ENVIRONMENT_MODIFICATION rather than a second entry in ENVIRONMENT: the test discovery
# flattens all properties into one list, where a second ENVIRONMENT entry would be read as a
# property name of its own. For the same reason there is only this one modification; the leak
# checker's exception for the VM's own memory is compiled into the test (see JavaVm.cpp).
list(APPEND AREA_PROPERTIES ENVIRONMENT_MODIFICATION
     "ASAN_OPTIONS=string_append::handle_segv=0:allow_user_segv_handler=1")
