#include "JavaHostFixture.h"

#include <jni.h>

#include <sstream>

#include "engine/base/Log.h"
#include "engine/host/JniAccess.h"
#include "engine/host/MessageBox.h"
#include "engine/store/SettingsStore.h"
#include "foundation/CJavaHelper.h"
#include "foundation/CPlatformDelegate.h"

// The game's entries, bound to the stand-in host class by hand: a test program, unlike a
// shared library, exports no symbols for the VM to find by name.
extern "C" JNIEXPORT void JNICALL Java_cn_quillbay_toolkit_FunctionLibrary_onBannerShow(JNIEnv*, jclass);
extern "C" JNIEXPORT void JNICALL Java_cn_quillbay_toolkit_FunctionLibrary_onVedioAdEnd(JNIEnv*, jclass);

// The Java VM keeps its own bookkeeping (method ids, thread records) until the process ends,
// even after DestroyJavaVM. None of it is the game's memory, so the leak checker leaves
// allocations made inside the VM alone, and only those.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

namespace java_host {
namespace {

JavaVM* theVM = nullptr;

void bindNativeEntries(JNIEnv* env) {
    jclass host = env->FindClass(hostClass);
    ASSERT_NE(host, nullptr) << "the stand-in host class is not on the class path";
    JNINativeMethod entries[] = {
        {const_cast<char*>("onBannerShow"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_cn_quillbay_toolkit_FunctionLibrary_onBannerShow)},
        {const_cast<char*>("onVedioAdEnd"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_cn_quillbay_toolkit_FunctionLibrary_onVedioAdEnd)},
    };
    ASSERT_EQ(env->RegisterNatives(host, entries, 2), JNI_OK);
    env->DeleteLocalRef(host);
}

void createJavaVM() {
    std::string classPath = std::string("-Djava.class.path=") + FOUNDATION_TEST_CLASS_PATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // The VM checks every JNI call the game makes and complains about misuse, such as a
        // call made while an exception is pending.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The interpreter alone is plenty for the stand-in class, and without compiler threads
        // the VM stays small enough for the leak checker to scan quickly.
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
    bindNativeEntries(env);
    engine::jni::setJavaVM(theVM);
}

// Ends the VM after the last test, when one was started.
class JavaVmShutdown : public ::testing::Environment {
public:
    void TearDown() override {
        if (!theVM) return;
        engine::jni::setJavaVM(nullptr);
        theVM->DestroyJavaVM();
        theVM = nullptr;
    }
};

::testing::Environment* const javaVmShutdown = ::testing::AddGlobalTestEnvironment(new JavaVmShutdown);

engine::jni::StaticMethod controlMethod(const char* name, const char* signature) {
    auto method = engine::jni::findStaticMethod(hostClass, name, signature);
    EXPECT_TRUE(method.has_value()) << "the stand-in host class lacks " << name << signature;
    return method.value_or(engine::jni::StaticMethod{});
}

}  // namespace

void startJavaVM() {
    if (!theVM) createJavaVM();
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

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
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
