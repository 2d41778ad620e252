/*
 * Calls static Java methods from C++ through the engine's JNI helpers, in a live Java VM, and
 * checks both what the host class received and what came back. hostMethod wraps lookups that are
 * expected to succeed. The host notes calls as lines of text, which takeHostCalls hands over and
 * empties, so a test reads only what was called since the last take. The VM and that record
 * outlive a single test: SetUp empties the record, and a test that unsets the VM has to put it
 * back before its next lookup and before TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "JavaVm.h"
#include "engine/host/JniAccess.h"

using engine::jni::StaticMethod;
using host_test::hostClass;
using host_test::LogCapture;
using host_test::takeHostCalls;

namespace {

// A failed lookup marks the test as failed but does not stop it: the caller gets an empty
// StaticMethod, which the call helpers must accept and answer with a default. Reading the optional
// directly would throw instead.
StaticMethod hostMethod(const std::string& name, const std::string& signature) {
    auto method = engine::jni::findStaticMethod(hostClass, name, signature);
    EXPECT_TRUE(method.has_value()) << name << signature;
    return method.value_or(StaticMethod{});
}

class JniAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs without a VM.
        ASSERT_NE(host_test::javaVM(), nullptr);
        takeHostCalls();
        host_test::takeNativeReports();
    }
    void TearDown() override {
        // No test may leave an exception behind for the next call.
        JNIEnv* env = engine::jni::currentEnv();
        ASSERT_NE(env, nullptr);
        // JNI forbids most calls while an exception is pending, so one left over here would break
        // an unrelated later test.
        EXPECT_FALSE(env->ExceptionCheck());
    }
};

// Every host method the game calls, by its exact name and signature, with what arrives.
struct HostCall {
    const char* name;
    const char* signature;
    // The lambdas in the table are generic, so each picks its own call helper and C++ argument
    // types; those must match the signature in the same row.
    std::function<void(const StaticMethod&)> call;
    // The exact text the host notes for the call. The two empty strings passed to doShareImage,
    // for instance, show as the two bars at the end of its line.
    const char* recorded;
};

TEST_F(JniAccessTest, ReachesEveryHostMethodByNameAndSignature) {
    using namespace engine::jni;
    const HostCall calls[] = {
        {"doShowFullAd", "(Z)V", [](auto& m) { callVoid(m, true); }, "doShowFullAd true"},
        {"doRequestFullAd", "()V", [](auto& m) { callVoid(m); }, "doRequestFullAd"},
        {"setBannerIsTop", "(Z)V", [](auto& m) { callVoid(m, false); }, "setBannerIsTop false"},
        {"setBannerVisible", "(Z)V", [](auto& m) { callVoid(m, true); }, "setBannerVisible true"},
        {"getBannerHeight", "()F", [](auto& m) { callFloat(m); }, "getBannerHeight"},
        {"doEventByName", "(Ljava/lang/String;)V", [](auto& m) { callVoid(m, "homeShown"); },
         "doEventByName homeShown"},
        {"doRate", "()V", [](auto& m) { callVoid(m); }, "doRate"},
        {"doOpenStoreUrl", "(Ljava/lang/String;)V", [](auto& m) { callVoid(m, std::string("market://x")); },
         "doOpenStoreUrl market://x"},
        {"doSendEmail", "()V", [](auto& m) { callVoid(m); }, "doSendEmail"},
        {"copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z", [](auto& m) { callBool(m, "/tmp/a.png", "a"); },
         "copyToPhoto /tmp/a.png a"},
        {"doShareImage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [](auto& m) { callVoid(m, "/tmp/a.png", "", ""); }, "doShareImage /tmp/a.png||"},
        {"GetInstallApps", "()Ljava/lang/String;", [](auto& m) { callString(m); }, "GetInstallApps"},
        {"doShake", "(I)V", [](auto& m) { callVoid(m, 100); }, "doShake 100"},
    };
    for (const HostCall& c : calls) {
        c.call(hostMethod(c.name, c.signature));
        // Comparing with a list of one also proves that the method ran exactly once, and the take
        // leaves the record empty for the next row.
        EXPECT_EQ(takeHostCalls(), std::vector<std::string>{c.recorded}) << c.name;
    }
}

TEST_F(JniAccessTest, ResultsComeBackAsTheirCppTypes) {
    using namespace engine::jni;
    // 96.5 has an exact binary form, so the value can be compared for equality after its trip
    // through Java.
    callVoid(hostMethod("setBannerHeight", "(F)V"), 96.5f);
    callVoid(hostMethod("setInstalledApps", "(Ljava/lang/String;)V"), "a.quillbay.one;1,");
    EXPECT_EQ(callFloat(hostMethod("getBannerHeight", "()F")), 96.5f);
    StaticMethod copy = hostMethod("copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z");
    EXPECT_TRUE(callBool(copy, "/tmp/a.png", "a"));
    // The false case shows that the result is really read from Java and is not a constant true.
    EXPECT_FALSE(callBool(copy, "", "a"));
    EXPECT_EQ(callString(hostMethod("GetInstallApps", "()Ljava/lang/String;")), "a.quillbay.one;1,");
    // Three code points, but four UTF-16 units, as the cake emoji takes a surrogate pair, and ten
    // bytes of UTF-8 (3 + 3 + 4). Only a correct conversion gives 3.
    EXPECT_EQ(callInt(hostMethod("codePointCount", "(Ljava/lang/String;)I"), "蛋糕🎂"), 3);
    // A null string from Java is an empty text.
    EXPECT_EQ(callString(hostMethod("nothing", "()Ljava/lang/String;")), "");
}

TEST_F(JniAccessTest, MissingClassOrMethodFailsCleanlyWithOneLogLine) {
    struct Missing {
        const char* className;
        const char* method;
        const char* signature;
    };
    const Missing cases[] = {
        {"cn/quillbay/toolkit/NoSuchLibrary", "doRate", "()V"},
        {"", "doRate", "()V"},
        {hostClass, "doShowVedioAd", "()V"},
        {hostClass, "doRate", "(Z)V"},          // the name exists with another signature
        {hostClass, "getBannerHeight", "()I"},  // and another result
        {hostClass, "takeCalls", "(not a descriptor"},
    };
    for (const Missing& c : cases) {
        // A new capture for each case, so the count below belongs to this lookup alone.
        LogCapture log;
        EXPECT_FALSE(engine::jni::findStaticMethod(c.className, c.method, c.signature)) << c.className << c.method;
        EXPECT_EQ(log.lines().size(), 1u) << c.className << c.method;
        // A failed JNI class or method lookup leaves a Java exception pending; the helper has to
        // clear it before it returns.
        EXPECT_FALSE(engine::jni::currentEnv()->ExceptionCheck());
    }
    // The VM is unharmed: the next lookup and call work.
    engine::jni::callVoid(hostMethod("doRate", "()V"));
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"doRate"});
}

TEST_F(JniAccessTest, CallThatDoesNotFitTheSignatureIsRefused) {
    using namespace engine::jni;
    StaticMethod showAd = hostMethod("doShowFullAd", "(Z)V");
    // Capturing starts after the lookup, so the three lines counted below come from the three
    // refused calls.
    LogCapture log;
    callVoid(showAd);                      // an argument short
    callVoid(showAd, 1);                   // an int for a boolean
    EXPECT_FALSE(callBool(showAd, true));  // a boolean result from a method without one
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(takeHostCalls().empty());
    // Comes after the count, so whatever this call may log does not disturb the total.
    EXPECT_EQ(callString(StaticMethod{}), "");  // a method never found
}

TEST_F(JniAccessTest, ThrowingMethodIsLoggedClearedAndYieldsTheDefault) {
    LogCapture log;
    EXPECT_FALSE(engine::jni::callBool(hostMethod("fail", "(Ljava/lang/String;)Z"), "boom"));
    EXPECT_FALSE(engine::jni::currentEnv()->ExceptionCheck());
    // Fatal on a mismatch, because the next checks index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("java.lang.IllegalStateException: boom"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("fail"), std::string::npos);
    // A further call reaching the host shows that the exception no longer stands in the way.
    engine::jni::callVoid(hostMethod("doSendEmail", "()V"));
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"doSendEmail"});
}

TEST_F(JniAccessTest, TextRoundTripsThroughJavaWithTheRightCharacters) {
    struct Text {
        // A std::string with an explicit length, since one row has a zero byte in its middle;
        // built from a plain pointer it would end after "a".
        std::string utf8;
        const char* codePoints;  // as Java reads them
    };
    // The rows with emoji and with the zero byte matter most: JNI's own "modified UTF-8" encodes
    // both differently from standard UTF-8, so passing the bytes straight through would alter
    // them.
    const Text texts[] = {
        {"", ""},
        {"cake", "63 61 6b 65"},
        {"蛋糕店", "86cb 7cd5 5e97"},
        {"🎂🍰", "1f382 1f370"},
        {"a\xC3\xA9 中🎂!", "61 e9 20 4e2d 1f382 21"},
        {std::string("a\0b", 3), "61 0 62"},
    };
    StaticMethod echo = hostMethod("echo", "(Ljava/lang/String;)Ljava/lang/String;");
    StaticMethod codePoints = hostMethod("codePoints", "(Ljava/lang/String;)Ljava/lang/String;");
    for (const Text& t : texts) {
        // The echo alone is not enough, as two opposite mistakes on the way in and out would
        // cancel. The code points show what Java itself received.
        EXPECT_EQ(engine::jni::callString(echo, t.utf8), t.utf8);
        EXPECT_EQ(engine::jni::callString(codePoints, t.utf8), t.codePoints) << t.utf8;
    }
    // Bytes that are not UTF-8 reach Java as replacement characters, never as garbage.
    EXPECT_EQ(engine::jni::callString(codePoints, std::string("x\xFFy")), "78 fffd 79");
}

TEST_F(JniAccessTest, SecondThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    // Stays -1 if the worker gives up early, which the check after the join then reports.
    int namedWhileRunning = -1;
    std::thread worker([&] {
        JNIEnv* env = engine::jni::currentEnv();
        ASSERT_NE(env, nullptr);
        EXPECT_EQ(engine::jni::currentEnv(), env);  // attached once, found again
        engine::jni::callVoid(hostMethod("doEventByName", "(Ljava/lang/String;)V"), "from worker");
        // Counted from inside the worker, while it is still attached under that name.
        namedWhileRunning = engine::jni::callInt(hostMethod("threadsNamed", "(Ljava/lang/String;)I"), "engine-native");
    });
    // The join has to come before the count of zero, because detaching happens as the thread ends.
    // It also makes reading namedWhileRunning here free of a race.
    worker.join();
    EXPECT_EQ(namedWhileRunning, 1);
    EXPECT_EQ(engine::jni::callInt(hostMethod("threadsNamed", "(Ljava/lang/String;)I"), "engine-native"), 0);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"doEventByName from worker"});
}

TEST_F(JniAccessTest, SeveralThreadsLookUpAndCallAtOnce) {
    // Setting the VM anew empties the class cache, so the threads race for the first lookup.
    JavaVM* vm = engine::jni::getJavaVM();
    engine::jni::setJavaVM(nullptr);
    engine::jni::setJavaVM(vm);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, as the loop moves on while the thread runs.
        workers.emplace_back([i] {
            for (int round = 0; round < 5; ++round) {
                auto method = engine::jni::findStaticMethod(hostClass, "doShake", "(I)V");
                // Ends only this worker; its missing calls then show in the totals below.
                ASSERT_TRUE(method);
                engine::jni::callVoid(*method, i);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::vector<std::string> calls = takeHostCalls();
    // 4 threads × 5 rounds. The order between threads is open, so calls are counted per thread and
    // not compared as a sequence.
    EXPECT_EQ(calls.size(), 20u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "doShake " + std::to_string(i)), 5) << i;
}

TEST_F(JniAccessTest, NativeEntriesRunWhenJavaCallsThem) {
    engine::jni::callVoid(hostMethod("reportBannerShowFromHostThread", "()V"));
    engine::jni::callVoid(hostMethod("reportVideoAdEnd", "()V"));
    // Read without any wait, so the test relies on both host methods returning only after their
    // native entries have run.
    host_test::NativeReports reports = host_test::takeNativeReports();
    EXPECT_EQ(reports.bannerShows, 1);
    EXPECT_TRUE(reports.bannerOnHostThread);
    EXPECT_EQ(reports.videoAdEnds, 1);
    // The banner entry reached back into Java from the host's thread.
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"doEventByName banner entry"});
}

TEST_F(JniAccessTest, WithoutAVmEveryLookupFails) {
    JavaVM* vm = engine::jni::getJavaVM();
    engine::jni::setJavaVM(nullptr);
    {
        LogCapture log;
        EXPECT_EQ(engine::jni::currentEnv(), nullptr);
        EXPECT_FALSE(engine::jni::findStaticMethod(hostClass, "doRate", "()V"));
        // The same lookup again: it fails again but adds no second line.
        EXPECT_FALSE(engine::jni::findStaticMethod(hostClass, "doRate", "()V"));
        ASSERT_EQ(log.lines().size(), 1u) << "each missing method is reported once";
        EXPECT_NE(log.lines()[0].find("no Java VM"), std::string::npos);
    }
    engine::jni::setJavaVM(vm);
    // The very method that failed a moment ago is found once the VM is back, so the failure must
    // not be remembered across setJavaVM.
    engine::jni::callVoid(hostMethod("doRate", "()V"));
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"doRate"});
}

TEST_F(JniAccessTest, LibraryLoadRecordsTheVmAndAsksForJni16) {
    JavaVM* vm = engine::jni::getJavaVM();
    // Cleared first, so that the last check can only pass if the load hook stored the VM. That
    // also restores it for TearDown and later tests.
    engine::jni::setJavaVM(nullptr);
    EXPECT_EQ(engine::jni::onLibraryLoad(vm), JNI_VERSION_1_6);
    EXPECT_EQ(engine::jni::getJavaVM(), vm);
}

}  // namespace
