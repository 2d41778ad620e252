#include "support/TestJavaVm.h"

#include <gtest/gtest.h>

#include "engine/host/JniAccess.h"

// The Java VM keeps its own bookkeeping (method ids, thread records, counters) until the
// process ends, even after DestroyJavaVM. None of it is the program's memory, so the leak
// checker leaves allocations made inside the VM alone, and only those. These hooks may be
// defined once per program, which is why they live here beside the one VM.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace testing_support {
namespace {

JavaVM* theVM = nullptr;

void bindNativeEntries(JNIEnv* env, const std::string& className, const std::vector<NativeEntry>& entries) {
    jclass target = env->FindClass(className.c_str());
    ASSERT_NE(target, nullptr) << className << " is not on the class path";
    std::vector<JNINativeMethod> methods;
    for (const NativeEntry& entry : entries)
        methods.push_back({const_cast<char*>(entry.name), const_cast<char*>(entry.signature), entry.function});
    jint bound = env->RegisterNatives(target, methods.data(), static_cast<jint>(methods.size()));
    env->DeleteLocalRef(target);
    ASSERT_EQ(bound, JNI_OK);
}

void createJavaVm(const std::string& classPath, const std::string& libraryPath, JNIEnv** env) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string libraryPathOption = "-Djava.library.path=" + libraryPath;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        // The VM checks every JNI call the program makes and complains about misuse, such as
        // a call made while an exception is pending.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The interpreter alone is plenty for the stand-in classes, and without compiler
        // threads the VM stays small enough for the leak checker to scan quickly.
        {const_cast<char*>("-Xint"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
    };
    if (!libraryPath.empty()) options.push_back({const_cast<char*>(libraryPathOption.c_str()), nullptr});
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    arguments.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&theVM, reinterpret_cast<void**>(env), &arguments), JNI_OK);
}

// Ends the VM after the last test, when one was started.
class TestJavaVmShutdown : public ::testing::Environment {
public:
    void TearDown() override {
        if (!theVM) return;
        engine::jni::setJavaVM(nullptr);
        theVM->DestroyJavaVM();
        theVM = nullptr;
    }
};

::testing::Environment* const testJavaVmShutdown = ::testing::AddGlobalTestEnvironment(new TestJavaVmShutdown);

}  // namespace

void startTestJavaVm(const std::string& classPath, const std::string& className,
                     const std::vector<NativeEntry>& entries, const std::string& libraryPath) {
    if (theVM) return;
    JNIEnv* env = nullptr;
    createJavaVm(classPath, libraryPath, &env);
    if (!theVM) return;
    bindNativeEntries(env, className, entries);
    engine::jni::setJavaVM(theVM);
}

JavaVM* testJavaVm() { return theVM; }

}  // namespace testing_support
