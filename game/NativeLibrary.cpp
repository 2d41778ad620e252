// The start of the game's shared library, the native library the host's Java activity loads.
#include <jni.h>

#include "engine/host/JniAccess.h"

// The Java VM loads the library: the engine keeps the VM for every later host call and each
// thread's JNI environment.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return engine::jni::onLibraryLoad(vm); }
