#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "JavaHostFixture.h"
#include "engine/host/JniAccess.h"
#include "engine/host/MessageBox.h"
#include "engine/notify/NotificationCentre.h"
#include "foundation/CAndroidIosDelegate.h"
#include "foundation/CJavaHelper.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/CSingleton.h"

using java_host::takeHostCalls;

namespace {

using Calls = std::vector<std::string>;

// Fetched anew at each use, because some tests delete the singleton and a kept pointer would then
// dangle.
CAndroidIosDelegate* bridge() { return ensureSingleton<CAndroidIosDelegate>(); }
CJavaHelper* javaHelper() { return ensureSingleton<CJavaHelper>(); }

class HostBridgeTest : public java_host::JavaHostFixture {};

// One bridge method: how to call it, what the host records, and what it must give back.
struct BridgeCase {
    // Names the case in failure messages. It is the bridge's name, which can differ from the
    // host's: doShowInterstitialAd reaches doShowFullAd.
    const char* name;
    std::function<std::string()> call;  // the result written as text ("" for none)
    const char* recorded;
    std::string result;   // with our host class
    std::string missing;  // with a host class that lacks the method
};

// Only bool and float are meant to come here: a string literal would quietly convert to bool and
// give "true".
std::string text(bool value) { return value ? "true" : "false"; }
// std::to_string writes six decimals, which is why 96.5 appears in the table as "96.500000".
std::string text(float value) { return std::to_string(value); }

std::vector<BridgeCase> everyBridgeMethod() {
    // Turns a call without a result into one that returns "", so that every row has the same type.
    // The inner lambda copies the function, since the parameter is gone once this one returns.
    auto none = [](std::function<void()> call) {
        return [call] {
            call();
            return std::string();
        };
    };
    CAndroidIosDelegate* b = bridge();
    return {
        {"doAlert", none([b] { b->doAlert("hello"); }), "alert hello", "", ""},
        {"showAppWall", none([b] { b->showAppWall(); }), "showAppWall", "", ""},
        {"doRate", none([b] { b->doRate(); }), "doRate", "", ""},
        {"doShowInterstitialAd", none([b] { b->doShowInterstitialAd(); }), "doShowFullAd true", "", ""},
        {"canShowVedioAd", [b] { return text(b->canShowVedioAd()); }, "canShowVedioAd", "true", "false"},
        {"doShowVedioAd", none([b] { b->doShowVedioAd(); }), "doShowVedioAd", "", ""},
        {"doRequestFullAd", none([b] { b->doRequestFullAd(); }), "doRequestFullAd", "", ""},
        {"isFullAdFinished", [b] { return text(b->isFullAdFinished()); }, "isFullAdFinished", "true", "false"},
        {"setBannerIsAtTop", none([b] { b->setBannerIsAtTop(false); }), "setBannerIsTop false", "", ""},
        {"setBannerVisible", none([b] { b->setBannerVisible(true); }), "setBannerVisible true", "", ""},
        {"setHalfBannerAdVisiable", none([b] { b->setHalfBannerAdVisiable(true); }), "setHalfBannerAdVisiable true", "",
         ""},
        {"getBannerHeight", [b] { return text(b->getBannerHeight()); }, "getBannerHeight", "96.500000", "0.000000"},
        {"doEventByName", none([b] { b->doEventByName("homeShown"); }), "doEventByName homeShown", "", ""},
        {"doEventVaule", none([b] { b->doEventVaule("score", 42); }), "doEventVaule score 42", "", ""},
        {"doEventPageStart", none([b] { b->doEventPageStart("home"); }), "doEventPageStart home", "", ""},
        {"doEventPageEnd", none([b] { b->doEventPageEnd("home"); }), "doEventPageEnd home", "", ""},
        {"doOpenStoreUrl", none([b] { b->doOpenStoreUrl("market://details?id=x"); }),
         "doOpenStoreUrl market://details?id=x", "", ""},
        {"doSendEmail", none([b] { b->doSendEmail(); }), "doSendEmail", "", ""},
        {"doCopyPictureToPhoto", [b] { return text(b->doCopyPictureToPhoto("/data/cake.png", "cake.png")); },
         "copyToPhoto /data/cake.png cake.png", "true", "false"},
        {"doHorizontalAlignment", none([b] { b->doHorizontalAlignment(2); }), "setHorizontalAlignment 2", "", ""},
        {"doShake", none([b] { b->doShake(100); }), "doShake 100", "", ""},
        {"doShareImage", none([b] { b->doShareImage("/data/cake.png", "look", "x"); }),
         "doShareImage /data/cake.png look x", "", ""},
        {"doGetInstalledGames", [b] { return b->doGetInstalledGames(); }, "GetInstallApps", "a.quillbay.one;1,", ""},
        {"getOnlineParam", [b] { return b->getOnlineParam("ratio"); }, "GetOnlineParam ratio", "value of ratio", ""},
        {"getDeviceIdentify", [b] { return b->getDeviceIdentify(); }, "GetDeviceIdentify", "device-7", ""},
    };
}

TEST_F(HostBridgeTest, ReachesEveryHostMethodByItsNameAndSignature) {
    java_host::setBannerHeight(96.5f);
    java_host::setInstalledApps("a.quillbay.one;1,");
    // Starts the loop with an empty record, so the first row is compared with its own call alone.
    takeHostCalls();
    for (const BridgeCase& c : everyBridgeMethod()) {
        EXPECT_EQ(c.call(), c.result) << c.name;
        // Comparing the whole list catches a second, unwanted call as well as a wrong name or
        // argument.
        EXPECT_EQ(takeHostCalls(), Calls{c.recorded}) << c.name;
    }
    EXPECT_TRUE(engine::recordedMessages().empty());
}

TEST_F(HostBridgeTest, TextCrossesToTheHostAndBackUnchanged) {
    // The cake emoji lies outside the 16-bit range: four bytes in UTF-8 but a surrogate pair in
    // Java, where JNI's own modified UTF-8 would encode it differently. The text must hold no line
    // break, because takeHostCalls splits the record at line ends.
    const std::string cake = "草莓蛋糕 🎂 \"x\" a,b;c";
    bridge()->doEventByName(cake);
    EXPECT_EQ(takeHostCalls(), Calls{"doEventByName " + cake});
    EXPECT_EQ(bridge()->getOnlineParam(cake), "value of " + cake);
}

TEST_F(HostBridgeTest, GenericCallsUseTheirOwnSignatures) {
    CJavaHelper* java = javaHelper();
    // 12.25 has an exact binary form, so the float can be compared for equality after the round
    // trip.
    java_host::setBannerHeight(12.25f);
    java->callStaticVoidVoidFunction("doRate");
    EXPECT_TRUE(java->callStaticBoolVoidFunction("canShowVedioAd"));
    EXPECT_EQ(java->callStaticStringVoidFunction("GetDeviceIdentify"), "device-7");
    java->callStaticVoidStringFunction("doEventByName", "tap");
    java->callStaticVoidString3Function("doShareImage", "p", "t", "e");
    EXPECT_EQ(java->callStaticFloatVoidFunction("getBannerHeight"), 12.25f);
    java->callStaticVoidBoolFunction("setBannerVisible", false);
    java->callStaticVoidIntFunction("doShake", 7);
    EXPECT_EQ(java->callStaticString_StringFunction("GetOnlineParam", "k"), "value of k");
    java->callStaticVoidString_IntFunction("doEventVaule", "level", 3);
    // A single look at the end also checks the order of the ten calls. The extra parentheses keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(takeHostCalls(), (Calls{"doRate", "canShowVedioAd", "GetDeviceIdentify", "doEventByName tap",
                                      "doShareImage p t e", "getBannerHeight", "setBannerVisible false", "doShake 7",
                                      "GetOnlineParam k", "doEventVaule level 3"}));
}

TEST_F(HostBridgeTest, StringQueryLogsItsNameJustBeforeTheCall) {
    java_host::LogCapture log;
    javaHelper()->callStaticString_StringFunction("GetOnlineParam", "k");
    EXPECT_TRUE(log.contains("callStaticString_StringFunction"));
    // A second capture starts empty, so the line logged by the successful call above cannot be
    // mistaken for one from the missing method.
    java_host::LogCapture missing;
    javaHelper()->callStaticString_StringFunction("noSuchMethod", "k");
    EXPECT_FALSE(missing.contains("callStaticString_StringFunction"));
}

TEST_F(HostBridgeTest, MissingMethodsYieldTheFailureResultOfTheirKind) {
    // This class exists but has none of the host methods, so what fails is the search for the
    // method and not the one for the class.
    useHostClass(java_host::emptyHostClass);
    for (const BridgeCase& c : everyBridgeMethod()) EXPECT_EQ(c.call(), c.missing) << c.name;
    EXPECT_TRUE(takeHostCalls().empty());
}

TEST_F(HostBridgeTest, OnlyShakeAlignmentAndValueEventsTellOfAMissingMethod) {
    useHostClass(java_host::emptyHostClass);
    for (const BridgeCase& c : everyBridgeMethod()) c.call();
    // The order is that of the table's rows. The second text is the host's method name, so
    // doHorizontalAlignment is reported as setHorizontalAlignment; the other rows give their
    // failure result without a message.
    EXPECT_EQ(engine::recordedMessages(), (std::vector<engine::ShownMessage>{
                                              {"function not exist!", "doEventVaule"},
                                              {"function not exist!", "setHorizontalAlignment"},
                                              {"function not exist!", "doShake"},
                                          }));
}

TEST_F(HostBridgeTest, AFreshHelperHasNoClassPathAndReachesNothing) {
    // Deleting the helper also clears the pointer, so the next bridge call has to work with a new
    // one that nobody has given a class path. The fixture sets the path again in TearDown.
    delete CSingleton<CJavaHelper>::m_this;
    EXPECT_EQ(CSingleton<CJavaHelper>::m_this, nullptr);
    bridge()->doRate();
    EXPECT_FALSE(bridge()->doCopyPictureToPhoto("/data/cake.png", "cake.png"));
    EXPECT_EQ(javaHelper()->getClassPath(), "");
    // The record can still be read here, because takeHostCalls finds the host class by its own
    // constant and not through the helper.
    EXPECT_TRUE(takeHostCalls().empty());
}

// The fault this guards against: a throwing host method left its exception pending, and the
// next JNI call of the thread then failed.
struct ThrowingCase {
    // The host's name for the method, as setThrowingMethod expects it, and not the bridge's.
    const char* method;
    std::function<std::string()> call;
    std::string result;
};

TEST_F(HostBridgeTest, AThrowingHostMethodGivesTheFailureResultAndLeavesNothingPending) {
    CAndroidIosDelegate* b = bridge();
    // Both replies differ from the failure results, so a value that slipped through despite the
    // exception would show: 5.0 instead of 0, a list instead of "".
    java_host::setBannerHeight(5.0f);
    java_host::setInstalledApps("a.quillbay.one;1,");
    // The rows cover each kind of result the bridge returns: bool, float, text with and without an
    // argument, and none.
    const ThrowingCase cases[] = {
        {"copyToPhoto", [b] { return text(b->doCopyPictureToPhoto("/data/cake.png", "cake.png")); }, "false"},
        {"getBannerHeight", [b] { return text(b->getBannerHeight()); }, text(0.0f)},
        {"GetInstallApps", [b] { return b->doGetInstalledGames(); }, ""},
        {"GetOnlineParam", [b] { return b->getOnlineParam("k"); }, ""},
        {"doRate",
         [b] {
             b->doRate();
             return std::string();
         },
         ""},
    };
    for (const ThrowingCase& c : cases) {
        // A new capture for each row, so that an exception logged by an earlier row cannot satisfy
        // this one.
        java_host::LogCapture log;
        java_host::setThrowingMethod(c.method);
        EXPECT_EQ(c.call(), c.result) << c.method;
        EXPECT_TRUE(log.contains("failed on purpose")) << c.method;
        // A pending exception belongs to a thread, so it is looked for through the environment of
        // the thread that made the call. ExceptionCheck is among the few JNI functions allowed
        // while one is pending.
        JNIEnv* env = engine::jni::currentEnv();
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
        // The next call on the same thread goes through as usual.
        java_host::setThrowingMethod("");
        EXPECT_TRUE(b->canShowVedioAd()) << c.method;
    }
}

TEST_F(HostBridgeTest, TheBridgeReportsReachTheFacade) {
    int ended = 0;
    // The facade outlives the test and keeps this callback, which refers to a local variable,
    // until TearDown puts an empty one in its place.
    CPlatformDelegate::getInstance()->setVedioPlayEnd_callBack([&] { ++ended; });
    bridge()->onVedioAdEnd();
    tick(0);
    EXPECT_EQ(ended, 1);
}

// Counts a notification's posts and remembers the thread each arrived on.
class PostWatch {
public:
    // Observes from construction to destruction. The callback holds this and the centre is given
    // the address of target_, so a watch must stay where it was built and not be copied or moved.
    explicit PostWatch(const std::string& name) : name_(name) {
        engine::NotificationCentre::getInstance().addObserver(
            &target_, [this](engine::RefCounted*) { threads.push_back(std::this_thread::get_id()); }, name_);
    }
    // Uses the same target and name as the registration, so two watches on different notifications
    // do not disturb each other.
    ~PostWatch() { engine::NotificationCentre::getInstance().removeObserver(&target_, name_); }
    // One entry for each post, so comparing the list with a single id checks the count and the
    // thread together.
    std::vector<std::thread::id> threads;

private:
    std::string name_;
    // Serves only as the identity under which the observer is registered and removed.
    engine::RefCounted target_;
};

TEST_F(HostBridgeTest, TheBannerEntryOnAHostThreadActsOnTheMainThreadAtTheNextTick) {
    // Sets the game's wish to no banner, which is what leads to the hiding call at the end. The
    // call this makes at once is dropped from the record by the next line.
    CPlatformDelegate::getInstance()->setBannerVisible(false);
    takeHostCalls();
    PostWatch shown("BannerShow");
    PostWatch shown2("BannerShow2");

    // Returns after the Java thread has finished, so the checks below do not race with it.
    java_host::reportBannerShowFromHostThread();
    // The entry only queued its report; nothing ran on the host's thread.
    EXPECT_TRUE(shown.threads.empty());
    EXPECT_TRUE(takeHostCalls().empty());

    tick(0);  // the queued report runs and arms the hand-over
    // The facade's flag is already set at this tick, before either notification has been posted.
    EXPECT_TRUE(CPlatformDelegate::getInstance()->getIsBannerShow());
    // Time adds up over the ticks: after 0.06 s nothing has been posted, after 0.06 + 0.05 = 0.11
    // s both notifications have, so the delay must end between the two.
    tick(0.06f);
    EXPECT_TRUE(shown.threads.empty());
    tick(0.05f);
    EXPECT_EQ(shown.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(shown2.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    // The game wants no banner yet, so the one just reported is hidden again.
    EXPECT_EQ(takeHostCalls(), Calls{"setBannerVisible false"});
}

TEST_F(HostBridgeTest, TheVideoEntryOnAHostThreadRunsTheCallbackOnTheMainThread) {
    std::vector<std::thread::id> runs;
    CPlatformDelegate::getInstance()->setVedioPlayEnd_callBack([&] { runs.push_back(std::this_thread::get_id()); });
    java_host::reportVideoAdEndFromHostThread();
    EXPECT_TRUE(runs.empty());
    tick(0);
    EXPECT_EQ(runs, std::vector<std::thread::id>{std::this_thread::get_id()});
    // Another second of ticking shows that the report ran once and was not left scheduled.
    tick(1);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(HostBridgeTest, TheEntriesMakeNoSingletonOnTheHostThread) {
    // A host report may come before anything of the game has touched the bridge.
    delete CSingleton<CAndroidIosDelegate>::m_this;
    java_host::reportBannerShowFromHostThread();
    java_host::reportVideoAdEndFromHostThread();
    // Looked up through m_this because bridge() would itself make the instance whose absence is
    // being checked.
    EXPECT_EQ(CSingleton<CAndroidIosDelegate>::m_this, nullptr);
    tick(0);
    // 0.2 s in two ticks, longer than the 0.11 s within which the test above sees the hand-over
    // finish.
    ticks(2, 0.1f);
    EXPECT_TRUE(CPlatformDelegate::getInstance()->getIsBannerShow());
}

TEST_F(HostBridgeTest, AReportDuringTheDirectorsTeardownIsDroppedSafely) {
    // Atomic because this thread writes it while the other one reads it in its loop.
    std::atomic<bool> stop{false};
    std::thread host([&] {
        while (!stop.load()) CPlatformDelegate::getInstance()->onBannerShow();
    });
    // Repeats the teardown ten times while the other thread keeps reporting, so that reports fall
    // at different moments of it. The test has no expectation of its own: it passes by reaching
    // its end without a crash or a hang.
    for (int round = 0; round < 10; ++round) {
        tick(0);
        engine::Director::destroyInstance();
    }
    stop = true;
    // The join must come before the end of the test, since the thread refers to stop and
    // destroying a joinable std::thread ends the program. The tick after it runs while no more
    // reports can arrive.
    host.join();
    tick(0);
}

TEST_F(HostBridgeTest, AVideoReportWithoutACallbackDoesNothing) {
    java_host::reportVideoAdEndFromHostThread();
    tick(0);
    EXPECT_TRUE(takeHostCalls().empty());
}

// A class built on the singleton template, which sees `m_this` while it is being built.
class SingletonProbe : public CSingleton<SingletonProbe> {
public:
    // The base class is built first, so the body sees m_this as the base left it. Throwing last
    // means the count and the pointer are noted even for a failed build, and the finished base
    // part is destroyed again.
    SingletonProbe() {
        ++builds;
        seenWhileBuilding = m_this;
        if (failNextBuild) throw std::runtime_error("cannot build");
    }
    static int builds;
    static SingletonProbe* seenWhileBuilding;
    static bool failNextBuild;
};
int SingletonProbe::builds = 0;
SingletonProbe* SingletonProbe::seenWhileBuilding = nullptr;
bool SingletonProbe::failNextBuild = false;

TEST(SingletonTest, MakesOneInstanceThatIsSetOnlyOnceFullyBuilt) {
    // Static members keep their values when the tests are repeated in one process, so the count
    // starts over here.
    SingletonProbe::builds = 0;
    SingletonProbe* first = ensureSingleton<SingletonProbe>();
    EXPECT_EQ(ensureSingleton<SingletonProbe>(), first);
    EXPECT_EQ(SingletonProbe::builds, 1);
    // Null during the build means the pointer is stored only after the constructor has returned,
    // so nobody can reach a half-built object through it.
    EXPECT_EQ(SingletonProbe::seenWhileBuilding, nullptr);
    // Building a second one by hand clears the pointer until its user stores it.
    SingletonProbe* second = new SingletonProbe();
    EXPECT_EQ(CSingleton<SingletonProbe>::m_this, nullptr);
    // Both objects are deleted by hand, as m_this no longer leads to either of them.
    delete first;
    delete second;
    EXPECT_EQ(CSingleton<SingletonProbe>::m_this, nullptr);

    SingletonProbe::failNextBuild = true;
    EXPECT_THROW(ensureSingleton<SingletonProbe>(), std::runtime_error);
    // With the pointer still null, a later request can try the build again.
    EXPECT_EQ(CSingleton<SingletonProbe>::m_this, nullptr);
    // The flag is static too and would make every later build in this process throw.
    SingletonProbe::failNextBuild = false;
}

// The library the host's activity loads shows the Java VM its load hook and the JNI entries,
// and nothing of the game or the engine.
TEST(NativeLibraryTest, ExportsOnlyTheLoadHookAndTheJniEntries) {
    // RTLD_LOCAL keeps the library's symbols out of the program's own lookups, so the answers
    // below come from the handle.
    void* library = dlopen(CAKESHOP_NATIVE_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
    // Must stop the test: on common platforms dlsym takes a null handle to mean the program's
    // global symbols, and the checks would then be about the wrong module.
    ASSERT_NE(library, nullptr) << dlerror();
    // The VM finds native methods by names built from Java_, the package, the class and the
    // method, so renaming any of them on the Java side must be followed here and in the library.
    for (const char* entry : {"JNI_OnLoad", "Java_cn_quillbay_toolkit_FunctionLibrary_onBannerShow",
                              "Java_cn_quillbay_toolkit_FunctionLibrary_onVedioAdEnd"})
        EXPECT_NE(dlsym(library, entry), nullptr) << entry;
    // Mangled C++ names, one each from the facade, the engine's JNI layer and the free functions.
    // They change with a function's name, scope or parameters and must be kept up to date, since
    // an outdated name is absent as well and the check would pass without testing anything.
    for (const char* inside :
         {"_ZN17CPlatformDelegate11getInstanceEv", "_ZN6engine3jni9setJavaVMEP7JavaVM_", "_Z14getLocalStringPKc"})
        EXPECT_EQ(dlsym(library, inside), nullptr) << inside;
    dlclose(library);
}

}  // namespace
