# The host bridge's tests run against a real Java VM: our stand-ins of the host's Java class
# are compiled here with javac, and the test process creates a VM from the JDK's libjvm when a
# test first needs one. The other tests of this folder never start a VM.
set(foundation_java_sources ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/toolkit/FunctionLibrary.java
                            ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/emptyhost/FunctionLibrary.java)
set(foundation_java_classes ${CMAKE_CURRENT_BINARY_DIR}/foundation_java_classes)
set(foundation_java_stamp ${foundation_java_classes}/compiled.stamp)
add_custom_command(
  OUTPUT ${foundation_java_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${foundation_java_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${foundation_java_classes}
          ${foundation_java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${foundation_java_stamp}
  DEPENDS ${foundation_java_sources}
  COMMENT "Compiling the foundation tests' host classes"
  VERBATIM)
add_custom_target(${AREA_TARGET}_java DEPENDS ${foundation_java_stamp})
add_dependencies(${AREA_TARGET} ${AREA_TARGET}_java)
target_compile_definitions(${AREA_TARGET} PRIVATE FOUNDATION_TEST_CLASS_PATH="${foundation_java_classes}")
target_link_libraries(${AREA_TARGET} PRIVATE ${JAVA_JVM_LIBRARY})
get_filename_component(foundation_jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
set_property(TARGET ${AREA_TARGET} APPEND PROPERTY BUILD_RPATH ${foundation_jvm_dir})

# The game's shared library is checked for what it shows the Java VM.
add_dependencies(${AREA_TARGET} cakeshop_native)
target_compile_definitions(${AREA_TARGET} PRIVATE CAKESHOP_NATIVE_LIBRARY="$<TARGET_FILE:cakeshop_native>")
target_link_libraries(${AREA_TARGET} PRIVATE ${CMAKE_DL_LIBS})

# The VM raises SIGSEGV on purpose (safepoint polls, implicit null checks) and handles it
# itself, so the sanitizer must leave that signal to it. The options are appended to whatever
# the run sets (the leak checker's, for one); ENVIRONMENT_MODIFICATION keeps the ENVIRONMENT
# value beside it intact.
list(APPEND AREA_PROPERTIES ENVIRONMENT_MODIFICATION
     "ASAN_OPTIONS=string_append::handle_segv=0:allow_user_segv_handler=1")
