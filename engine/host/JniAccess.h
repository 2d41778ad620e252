#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "engine/host/JniArguments.h"

// The engine's access to the Java side of the process: the Java VM, each thread's JNI
// environment, static method lookup and calls, and text conversion.
//
// The engine library defines no `JNI_OnLoad`: the game's shared library does, and hands the
// VM on from there, which is all the engine needs:
//
//     extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) { return engine::jni::onLibraryLoad(vm); }
//
// Whoever creates a VM in process (tests) calls `setJavaVM` instead. Without a VM (the desktop
// program) every lookup fails with one log line, and callers treat the method as missing.
//
// Text crosses the boundary as UTF-16 (NewString, GetStringRegion), converted from and to
// standard UTF-8 here. The JNI's own "modified UTF-8" functions are not used: they write
// characters beyond U+FFFF as two three-byte surrogate halves and U+0000 as two bytes, which
// is not the UTF-8 the rest of the engine reads, and they misread four-byte sequences.
//
// After every call a pending Java exception is written to the log and cleared, so a throwing
// host method behaves like one that returned a default value.
namespace engine::jni {

// --- The Java VM --------------------------------------------------------------------------
// Records the process's Java VM; null forgets it.
void setJavaVM(JavaVM* vm);
// The recorded Java VM, or null.
JavaVM* getJavaVM();
// Records the VM and returns the JNI version the engine needs: what `JNI_OnLoad` returns.
jint onLibraryLoad(JavaVM* vm);

// The calling thread's JNI environment, attaching the thread to the VM when it is not yet
// attached; a thread attached here is detached again when it ends. Null without a VM or when
// the thread cannot be attached.
JNIEnv* currentEnv();

// --- Static methods -----------------------------------------------------------------------
// A static method found by class, name and signature. It is valid on the thread that found it
// (the environment belongs to that thread); the class reference is global and lives as long as
// the process.
struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;
    jmethodID methodId = nullptr;
    std::string className;  // "cn/example/Host": slashes, as the JNI names classes
    std::string methodName;
    std::string signature;  // a JNI method descriptor, such as "(Ljava/lang/String;)Z"
};

// Looks a static method up; nothing (and one log line) when there is no VM, or no such class
// or method. Classes found once are kept, so later lookups also work on threads whose class
// loader cannot see them.
std::optional<StaticMethod> findStaticMethod(const std::string& className, const std::string& methodName,
                                             const std::string& signature);

// Each call converts its arguments (bool, int, float, text), calls the method, logs and clears
// any exception it threw and converts the result. A call whose arguments and result kind do
// not fit the method's signature is refused with a log line instead of corrupting the VM.
// Results of a refused, failed or throwing call: false, 0, 0.0f, an empty string.
void callVoidWith(const StaticMethod& method, const JniArguments& arguments);
bool callBoolWith(const StaticMethod& method, const JniArguments& arguments);
int callIntWith(const StaticMethod& method, const JniArguments& arguments);
float callFloatWith(const StaticMethod& method, const JniArguments& arguments);
std::string callStringWith(const StaticMethod& method, const JniArguments& arguments);

// Calls a method that returns nothing.
template <typename... Args>
void callVoid(const StaticMethod& method, const Args&... args) {
    callVoidWith(method, JniArguments(method.env, args...));
}
// Calls a method that returns a boolean; any non-zero JNI boolean is true.
template <typename... Args>
bool callBool(const StaticMethod& method, const Args&... args) {
    return callBoolWith(method, JniArguments(method.env, args...));
}
// Calls a method that returns an int.
template <typename... Args>
int callInt(const StaticMethod& method, const Args&... args) {
    return callIntWith(method, JniArguments(method.env, args...));
}
// Calls a method that returns a float.
template <typename... Args>
float callFloat(const StaticMethod& method, const Args&... args) {
    return callFloatWith(method, JniArguments(method.env, args...));
}
// Calls a method that returns a string; a null result is an empty string.
template <typename... Args>
std::string callString(const StaticMethod& method, const Args&... args) {
    return callStringWith(method, JniArguments(method.env, args...));
}

// --- Text and exceptions ------------------------------------------------------------------
// A new Java string (a local reference the caller deletes) from UTF-8 text; malformed bytes
// become U+FFFD. Null when there is no environment or the VM is out of memory.
jstring newJavaString(JNIEnv* env, const std::string& text);
// The UTF-8 text of a Java string; empty for null.
std::string toUtf8(JNIEnv* env, jstring text);
// When an exception is pending: logs it with the context, clears it and returns true.
bool clearPendingException(JNIEnv* env, const std::string& context);

}  // namespace engine::jni
