# The host bridge's tests run against a real Java VM, with our stand-ins of the host's Java class
# on its class path; the test process starts the VM when a test first needs one. The other tests
# of this folder never start a VM. The kit, cake and gui tests borrow these classes.
use_test_java_vm(${AREA_TARGET} CLASSES foundation SOURCES
                 ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/toolkit/FunctionLibrary.java
                 ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/emptyhost/FunctionLibrary.java)

# The game's shared library is checked for what it shows the Java VM.
add_dependencies(${AREA_TARGET} cakeshop_native)
target_compile_definitions(${AREA_TARGET} PRIVATE CAKESHOP_NATIVE_LIBRARY="$<TARGET_FILE:cakeshop_native>")
target_link_libraries(${AREA_TARGET} PRIVATE ${CMAKE_DL_LIBS})
