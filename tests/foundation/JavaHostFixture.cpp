#include "JavaHostFixture.h"

#include <jni.h>

#include <sstream>

#include "engine/host/JniAccess.h"
#include "engine/host/MessageBox.h"
#include "engine/store/SettingsStore.h"
#include "foundation/CJavaHelper.h"
#include "foundation/CPlatformDelegate.h"
#include "support/TestJavaVm.h"

// The game's entries, bound to the stand-in host class by hand: a test program, unlike a
// shared library, exports no symbols for the VM to find by name.
extern "C" JNIEXPORT void JNICALL Java_cn_quillbay_toolkit_FunctionLibrary_onBannerShow(JNIEnv*, jclass);
extern "C" JNIEXPORT void JNICALL Java_cn_quillbay_toolkit_FunctionLibrary_onVedioAdEnd(JNIEnv*, jclass);

namespace java_host {
namespace {

engine::jni::StaticMethod controlMethod(const char* name, const char* signature) {
    auto method = engine::jni::findStaticMethod(hostClass, name, signature);
    EXPECT_TRUE(method.has_value()) << "the stand-in host class lacks " << name << signature;
    return method.value_or(engine::jni::StaticMethod{});
}

}  // namespace

void startJavaVM() {
    testing_support::startTestJavaVm(
        TEST_JAVA_CLASS_PATH, hostClass,
        {
            {"onBannerShow", "()V", reinterpret_cast<void*>(&Java_cn_quillbay_toolkit_FunctionLibrary_onBannerShow)},
            {"onVedioAdEnd", "()V", reinterpret_cast<void*>(&Java_cn_quillbay_toolkit_FunctionLibrary_onVedioAdEnd)},
        });
}

std::vector<std::string> takeHostCalls() {
    std::vector<std::string> calls;
    std::istringstream lines(engine::jni::callString(controlMethod("takeCalls", "()Ljava/lang/String;")));
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

void setInstalledApps(const std::string& apps) {
    engine::jni::callVoid(controlMethod("setInstalledApps", "(Ljava/lang/String;)V"), apps);
}

void setBannerHeight(float height) { engine::jni::callVoid(controlMethod("setBannerHeight", "(F)V"), height); }

void setThrowingMethod(const std::string& method) {
    engine::jni::callVoid(controlMethod("setThrowingMethod", "(Ljava/lang/String;)V"), method);
}

void reportBannerShowFromHostThread() { engine::jni::callVoid(controlMethod("reportBannerShowFromHostThread", "()V")); }

void reportVideoAdEndFromHostThread() { engine::jni::callVoid(controlMethod("reportVideoAdEndFromHostThread", "()V")); }

void connectToStandInHost() {
    startJavaVM();
    // Making the facade points the bridge at the host class; a test may have pointed it
    // elsewhere before.
    CPlatformDelegate::getInstance();
    ensureSingleton<CJavaHelper>()->setClassPath(hostClass);
    setThrowingMethod("");
    takeHostCalls();
}

void JavaHostFixture::SetUp() {
    EngineFixture::SetUp();
    engine::SettingsStore::setInstanceFile(folder.file("settings.sqlite"));
    startJavaVM();
    ASSERT_NE(engine::jni::getJavaVM(), nullptr);
    // Making the facade points the bridge at the host class.
    CPlatformDelegate::getInstance();
    useHostClass(hostClass);
    setThrowingMethod("");
    setInstalledApps("");
    setBannerHeight(0);
    takeHostCalls();
    engine::clearRecordedMessages();
}

void JavaHostFixture::TearDown() {
    // No test may leave an exception behind for the next JNI call.
    JNIEnv* env = engine::jni::currentEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    useHostClass(hostClass);
    setThrowingMethod("");
    // The facade lives for the whole program, so what a test changed in it goes back to the
    // state of a first start.
    CPlatformDelegate* facade = CPlatformDelegate::getInstance();
    facade->setEnableShake(false);
    facade->setBannerShowCall(nullptr);
    facade->setRateTouchCallBack(nullptr);
    facade->setVedioPlayEnd_callBack({});
    takeHostCalls();
    engine::clearRecordedMessages();
    engine::SettingsStore::setInstanceFile("");
    EngineFixture::TearDown();
}

void JavaHostFixture::useHostClass(const std::string& classPath) {
    ensureSingleton<CJavaHelper>()->setClassPath(classPath);
}

}  // namespace java_host
