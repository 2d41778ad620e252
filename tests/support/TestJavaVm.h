#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The one Java VM of a test process (a process can create only one). Tests that run against a
// real VM start it here, with their stand-in host classes on its class path; it is handed to the
// engine and ended after the last test. The leak checker is told to leave the VM's own memory
// alone in every program that links this.
namespace testing_support {

// A native method bound to a Java class by hand: a test program, unlike a shared library,
// exports no symbols for the VM to find by name.
struct NativeEntry {
    const char* name;
    const char* signature;  // a JNI method descriptor, such as "()V"
    void* function;
};

// Starts the process's Java VM with the class path (folders of compiled classes) and, when one
// is given, the folder where `System.loadLibrary` finds native libraries; binds the entries to
// the native methods of the class (slashes, as the JNI names classes) and hands the VM to the
// engine. Once a VM runs, later calls return at once and change nothing.
void startTestJavaVm(const std::string& classPath, const std::string& className,
                     const std::vector<NativeEntry>& entries, const std::string& libraryPath = "");

// The running test VM, or null before it is started and after the last test.
JavaVM* testJavaVm();

}  // namespace testing_support
