#include "JavaVm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/host/JniAccess.h"

// The Java VM keeps its own bookkeeping (method ids, thread records, counters) until the
// process ends, even after DestroyJavaVM. None of it is the engine's memory, so the leak
// checker leaves allocations made inside the VM alone, and only those.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace host_test {
namespace {

JavaVM* theVM = nullptr;
std::atomic<int> bannerShows{0};
std::atomic<int> videoAdEnds{0};
std::atomic<bool> bannerOnHostThread{false};
std::thread::id testThread;

// Stand-ins for the game's two native entries. The banner's also reaches back into Java
// through the engine, as the real entries do on the host's thread.
void JNICALL onBannerShow(JNIEnv*, jclass) {
    ++bannerShows;
    bannerOnHostThread = std::this_thread::get_id() != testThread;
    if (auto method = engine::jni::findStaticMethod(hostClass, "doEventByName", "(Ljava/lang/String;)V"))
        engine::jni::callVoid(*method, "banner entry");
}

void JNICALL onVedioAdEnd(JNIEnv*, jclass) { ++videoAdEnds; }

void registerNativeEntries(JNIEnv* env) {
    jclass host = env->FindClass(hostClass);
    ASSERT_NE(host, nullptr) << "the stand-in host class is not on the class path";
    JNINativeMethod entries[] = {
        {const_cast<char*>("onBannerShow"), const_cast<char*>("()V"), reinterpret_cast<void*>(&onBannerShow)},
        {const_cast<char*>("onVedioAdEnd"), const_cast<char*>("()V"), reinterpret_cast<void*>(&onVedioAdEnd)},
    };
    ASSERT_EQ(env->RegisterNatives(host, entries, 2), JNI_OK);
    env->DeleteLocalRef(host);
}

class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        testThread = std::this_thread::get_id();
        std::string classPath = std::string("-Djava.class.path=") + HOST_TEST_CLASS_PATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            // The VM checks every JNI call the engine makes and aborts on misuse.
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            // The interpreter alone is plenty for the stand-in class, and without compiler
            // threads the VM stays small enough for the leak checker to scan quickly.
            {const_cast<char*>("-Xint"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = sizeof(options) / sizeof(options[0]);
        arguments.options = options;
        arguments.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&theVM, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        registerNativeEntries(env);
        engine::jni::setJavaVM(theVM);
    }

    void TearDown() override {
        engine::jni::setJavaVM(nullptr);
        if (theVM) theVM->DestroyJavaVM();
        theVM = nullptr;
    }
};

::testing::Environment* const javaVmEnvironment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

}  // namespace

JavaVM* javaVM() { return theVM; }

NativeReports takeNativeReports() {
    NativeReports reports{bannerShows.exchange(0), videoAdEnds.exchange(0), bannerOnHostThread.exchange(false)};
    return reports;
}

std::vector<std::string> takeHostCalls() {
    std::vector<std::string> calls;
    auto method = engine::jni::findStaticMethod(hostClass, "takeCalls", "()Ljava/lang/String;");
    if (!method) return calls;
    std::istringstream lines(engine::jni::callString(*method));
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { engine::setLogSink({}); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

}  // namespace host_test
