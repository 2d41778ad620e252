#include "JavaVm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "engine/host/JniAccess.h"
#include "support/TestJavaVm.h"

namespace host_test {
namespace {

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

// Starts the VM before the first test, since every test here expects one.
class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        testThread = std::this_thread::get_id();
        testing_support::startTestJavaVm(TEST_JAVA_CLASS_PATH, hostClass,
                                         {
                                             {"onBannerShow", "()V", reinterpret_cast<void*>(&onBannerShow)},
                                             {"onVedioAdEnd", "()V", reinterpret_cast<void*>(&onVedioAdEnd)},
                                         });
    }
};

::testing::Environment* const javaVmEnvironment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

}  // namespace

JavaVM* javaVM() { return testing_support::testJavaVm(); }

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

}  // namespace host_test
