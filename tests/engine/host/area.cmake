# The host tests run against a real Java VM, with our own stand-in of the host's Java class on
# its class path.
use_test_java_vm(${AREA_TARGET} CLASSES engine_host SOURCES
                 ${CMAKE_CURRENT_LIST_DIR}/java/cn/quillbay/toolkit/FunctionLibrary.java)
