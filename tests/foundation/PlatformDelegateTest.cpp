/*
 * Checks the CPlatformDelegate facade in both directions: the game's requests have to arrive at
 * the Java host as recorded calls, and the host's banner reports have to come back as
 * notifications and a stored action. Reading the record with takeHostCalls also empties it, so an
 * expectation covers only the calls since the last read. An empty host class shows what the facade
 * answers when a method is missing. Banner reports are handed over by the main loop after about a
 * tenth of a second, so those tests move time on by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "JavaHostFixture.h"
#include "engine/action/CallFunction.h"
#include "engine/host/MessageBox.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"
#include "foundation/CPlatformDelegate.h"

using java_host::takeHostCalls;

namespace {

using Calls = std::vector<std::string>;

CPlatformDelegate* facade() { return CPlatformDelegate::getInstance(); }

class PlatformDelegateTest : public java_host::JavaHostFixture {};

// A facade operation that only forwards, and what the host records of it.
struct ForwardCase {
    const char* name;
    std::function<void()> call;
    // The host method's name, then its arguments, separated by single spaces. It can differ from
    // the facade's name: doAlert arrives as "alert", and doShowInterstitialAd as "doShowFullAd"
    // with an added true. Empty arguments keep their separators, which is why the doShareImage
    // record ends in two spaces.
    const char* recorded;
};

TEST_F(PlatformDelegateTest, ForwardsEachRequestToItsHostMethod) {
    CPlatformDelegate* f = facade();
    const ForwardCase cases[] = {
        {"doShowInterstitialAd", [f] { f->doShowInterstitialAd(); }, "doShowFullAd true"},
        {"doRequestFullAd", [f] { f->doRequestFullAd(); }, "doRequestFullAd"},
        {"setHalfBannerAdVisiable", [f] { f->setHalfBannerAdVisiable(false); }, "setHalfBannerAdVisiable false"},
        {"doShowVedioAd", [f] { f->doShowVedioAd(); }, "doShowVedioAd"},
        {"doEventByName", [f] { f->doEventByName("buyCake"); }, "doEventByName buyCake"},
        {"doEventVaule", [f] { f->doEventVaule("coins", 250); }, "doEventVaule coins 250"},
        {"doEventPageStart", [f] { f->doEventPageStart("home"); }, "doEventPageStart home"},
        {"doEventPageEnd", [f] { f->doEventPageEnd("home"); }, "doEventPageEnd home"},
        {"doOpenStoreUrl", [f] { f->doOpenStoreUrl("market://details?id=y"); }, "doOpenStoreUrl market://details?id=y"},
        {"doSendEmail", [f] { f->doSendEmail(); }, "doSendEmail"},
        {"doShareImage", [f] { f->doShareImage("/data/p.png", "", ""); }, "doShareImage /data/p.png  "},
        {"showAppWall", [f] { f->showAppWall(); }, "showAppWall"},
        {"doAlert", [f] { f->doAlert("hi"); }, "alert hi"},
        {"doSetHorizontalAlignment", [f] { f->doSetHorizontalAlignment(engine::HorizontalAlignment::Right); },
         "setHorizontalAlignment 2"},
    };
    for (const ForwardCase& c : cases) {
        c.call();
        // Compares the whole record, so an extra call fails the case as well as a wrong one.
        EXPECT_EQ(takeHostCalls(), Calls{c.recorded}) << c.name;
    }
}

// The banner height and the app list are planted here. The other answers come from the fixture's
// host, which refuses to copy from an empty path and builds the online value from the key.
TEST_F(PlatformDelegateTest, QueriesGiveTheHostsAnswers) {
    java_host::setBannerHeight(150.0f);
    java_host::setInstalledApps("a.b;1,c.d;2");
    EXPECT_EQ(facade()->getBannerHeight(), 150.0f);
    EXPECT_TRUE(facade()->getCanPlayVedio());
    EXPECT_TRUE(facade()->doCopyPictureToPhoto("/data/p.png", "p.png"));
    EXPECT_FALSE(facade()->doCopyPictureToPhoto("", "p.png"));
    EXPECT_EQ(facade()->getInstallAppPackages(), "a.b;1,c.d;2");
    EXPECT_EQ(facade()->getOnlineParam("ratio"), "value of ratio");
    EXPECT_EQ(facade()->getDeviceIdentify(), "device-7");
}

TEST_F(PlatformDelegateTest, AHostWithoutTheMethodsGivesFalseZeroEmptyOrNull) {
    useHostClass(java_host::emptyHostClass);
    EXPECT_EQ(facade()->getBannerHeight(), 0.0f);
    EXPECT_FALSE(facade()->getCanPlayVedio());
    EXPECT_FALSE(facade()->doCopyPictureToPhoto("/data/p.png", "p.png"));
    // With no host method the filtered list is the text "null", whereas the unfiltered list below
    // is an empty string.
    EXPECT_EQ(facade()->getInstalledGames("quillbay"), "null");
    EXPECT_EQ(facade()->getInstallAppPackages(), "");
    EXPECT_EQ(facade()->getOnlineParam("ratio"), "");
    EXPECT_EQ(facade()->getDeviceIdentify(), "");
    // A missing doRate passes silently, while a missing doShake brings up a message box.
    facade()->doRate();
    EXPECT_TRUE(engine::recordedMessages().empty());
}

TEST_F(PlatformDelegateTest, AMissingShakeShowsTheMessageBoxOnlyWhenShakingIsOn) {
    useHostClass(java_host::emptyHostClass);
    // Shaking is off, so the request ends before the missing method is noticed.
    facade()->doShake(100);
    EXPECT_TRUE(engine::recordedMessages().empty());
    facade()->setEnableShake(true);
    facade()->doShake(100);
    EXPECT_EQ(engine::recordedMessages(), (std::vector<engine::ShownMessage>{{"function not exist!", "doShake"}}));
}

TEST_F(PlatformDelegateTest, ShakingReachesTheHostOnlyWhenEnabledAndTheSwitchIsStored) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    EXPECT_FALSE(facade()->getEnableShake());
    facade()->doShake(100);
    EXPECT_TRUE(takeHostCalls().empty());

    facade()->setEnableShake(true);
    // The default is the opposite of the expected value, here and in the later check, so a key
    // that was never stored would fail the test.
    EXPECT_TRUE(settings->getBoolForKey("EnableShake", false));
    EXPECT_TRUE(facade()->getEnableShake());
    facade()->doShake(100);
    EXPECT_EQ(takeHostCalls(), Calls{"doShake 100"});

    facade()->setEnableShake(false);
    EXPECT_FALSE(settings->getBoolForKey("EnableShake", true));
    facade()->doShake(100);
    EXPECT_TRUE(takeHostCalls().empty());
}

TEST_F(PlatformDelegateTest, TheShakeQueryReadsTheStoreEachTime) {
    // Writes to the store without going through the facade; a flag remembered by the facade would
    // miss the change.
    engine::SettingsStore::getInstance()->setBoolForKey("EnableShake", true);
    EXPECT_TRUE(facade()->getEnableShake());
}

TEST_F(PlatformDelegateTest, BannerPlacementAndVisibilityAreRememberedAndSent) {
    facade()->setBannerIsAtTop(false);
    facade()->setBannerVisible(false);
    EXPECT_FALSE(facade()->getBannerIsAtTop());
    EXPECT_FALSE(facade()->getBannerIsVisible());
    facade()->setBannerIsAtTop(true);
    facade()->setBannerVisible(true);
    EXPECT_TRUE(facade()->getBannerIsAtTop());
    EXPECT_TRUE(facade()->getBannerIsVisible());
    EXPECT_EQ(takeHostCalls(), (Calls{"setBannerIsTop false", "setBannerVisible false", "setBannerIsTop true",
                                      "setBannerVisible true"}));
    // The facade remembers what the game asked for, even when the host cannot do it.
    useHostClass(java_host::emptyHostClass);
    facade()->setBannerVisible(false);
    EXPECT_FALSE(facade()->getBannerIsVisible());
}

TEST_F(PlatformDelegateTest, RatingRunsTheRateActionBeforeAskingTheHost) {
    // The initial text tells an action that never ran from one that ran and found no calls.
    Calls seenByAction{"not run"};
    // The action empties the record as it reads it. Had the host been asked first, "doRate" would
    // turn up here and the later read would find nothing.
    facade()->setRateTouchCallBack(engine::CallFunction::create([&] { seenByAction = takeHostCalls(); }));
    facade()->doRate();
    EXPECT_TRUE(seenByAction.empty());
    EXPECT_EQ(takeHostCalls(), Calls{"doRate"});
}

TEST_F(PlatformDelegateTest, ActionSettersRetainTheNewActionAndReleaseTheOld) {
    engine::CallFunction* first = engine::CallFunction::create([] {});
    engine::CallFunction* second = engine::CallFunction::create([] {});
    // Counts are compared with this starting value, because the new action already carries a
    // reference from its creation.
    unsigned firstCount = first->referenceCount();
    facade()->setBannerShowCall(first);
    EXPECT_EQ(first->referenceCount(), firstCount + 1);
    // Setting the same action again has to balance its retain and release, leaving the count one
    // above the start.
    facade()->setBannerShowCall(first);
    EXPECT_EQ(first->referenceCount(), firstCount + 1);
    facade()->setBannerShowCall(second);
    EXPECT_EQ(first->referenceCount(), firstCount);
    EXPECT_EQ(facade()->getBannerShowCall(), second);
    facade()->setRateTouchCallBack(first);
    EXPECT_EQ(facade()->getRateTouchCallBack(), first);
}

// Installed apps: the host lists "package;details" entries separated by ","; the facade keeps
// the whole package name of every entry that mentions the filter.
struct InstalledAppsCase {
    const char* reply;
    const char* expected;
};

// Matching names are joined by "," with none at the end, and no match gives the text "null". The
// name runs up to the first ";", so "a;b;c.abc" gives "a" although the filter stands in the
// details. Empty entries between commas are skipped.
TEST_F(PlatformDelegateTest, InstalledGamesKeepEveryMatchingPackageWhole) {
    const InstalledAppsCase cases[] = {
        {"x.abc.one;1,y.other;2,z.abc.two;3,", "x.abc.one,z.abc.two"},
        // The last entry counts whether or not a "," closes it.
        {"x.abc.one;1", "x.abc.one"},
        {"x.abc.one;1,z.abc.two;3", "x.abc.one,z.abc.two"},
        // An entry without ";" is not an app entry; neither is one without a package name.
        {"x.abc.one,y.abc;2,", "y.abc"},
        {";x.abc,y.abc;2", "y.abc"},
        // The filter may stand in the details rather than the name.
        {"a.b.c;abc,d.e.f;xyz", "a.b.c"},
        {"a;b;c.abc,", "a"},
        {",,x.abc;1,,", "x.abc"},
        {"y.other;1,z.other;2", "null"},
        {"", "null"},
    };
    for (const InstalledAppsCase& c : cases) {
        java_host::setInstalledApps(c.reply);
        EXPECT_EQ(facade()->getInstalledGames("abc"), c.expected) << c.reply;
    }
}

// Counts the posts of one notification while it lives.
class PostCounter {
public:
    // The observer holds a pointer to this counter and is registered under the address of its
    // target, so a counter has to stay where it was built.
    explicit PostCounter(const std::string& name) : name_(name) {
        engine::NotificationCentre::getInstance().addObserver(
            &target_, [this](engine::RefCounted*) { ++count; }, name_);
    }
    // Without this the centre would go on calling into a counter that no longer exists.
    ~PostCounter() { engine::NotificationCentre::getInstance().removeObserver(&target_, name_); }
    int count = 0;

private:
    std::string name_;
    // Serves only as the identity under which the observer is added and removed.
    engine::RefCounted target_;
};

TEST_F(PlatformDelegateTest, TwoBannerReportsWithinATenthOfASecondShareOneHandOver) {
    facade()->setBannerVisible(true);
    // Drops the call made by setBannerVisible, so that the last check sees only what the hand-over
    // sends.
    takeHostCalls();
    PostCounter shown("BannerShow");
    PostCounter shown2("BannerShow2");
    facade()->onBannerShow();
    // A frame of no length lets the main loop take up the report before any time passes.
    tick(0);
    tick(0.05f);
    facade()->onBannerShow();
    tick(0);
    // 0.05 + 0.06 = 0.11 seconds after the first report, but only 0.06 after the second. The post
    // is due now, so the second report does not start the wait again.
    tick(0.06f);
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(shown2.count, 1);
    // Long enough for a hand-over of the second report to show up, if there were one.
    tick(1);
    EXPECT_EQ(shown.count, 1);
    // The game wants its banner, so the host is not told to hide it.
    EXPECT_TRUE(takeHostCalls().empty());
}

TEST_F(PlatformDelegateTest, EachSeparateBannerReportPostsAgain) {
    PostCounter shown("BannerShow");
    for (int report = 1; report <= 2; ++report) {
        facade()->onBannerShow();
        tick(0);
        // Just past the tenth of a second, so the hand-over is done and the next report starts a
        // wait of its own.
        tick(0.11f);
        EXPECT_EQ(shown.count, report);
    }
}

// One watcher observes both names and notes each as it arrives, so the list shows the order as
// well as the number of posts.
TEST_F(PlatformDelegateTest, TheHandOverPostsBothNotificationsInOrder) {
    std::vector<std::string> order;
    engine::RefCounted watcher;
    auto& centre = engine::NotificationCentre::getInstance();
    centre.addObserver(
        &watcher, [&](engine::RefCounted*) { order.push_back("BannerShow"); }, "BannerShow");
    centre.addObserver(
        &watcher, [&](engine::RefCounted*) { order.push_back("BannerShow2"); }, "BannerShow2");
    facade()->onBannerShow();
    tick(0);
    tick(0.11f);
    EXPECT_EQ(order, (std::vector<std::string>{"BannerShow", "BannerShow2"}));
    centre.removeAllObservers(&watcher);
}

TEST_F(PlatformDelegateTest, ABannerReportedBeforeTheGameWantsOneIsHiddenAgain) {
    facade()->setBannerVisible(false);
    // Removes the "setBannerVisible false" sent by the line above, which would look just like the
    // one expected from the hand-over.
    takeHostCalls();
    facade()->onBannerShow();
    tick(0);
    tick(0.05f);
    // Only 0.05 seconds have passed: the hide request waits for the hand-over and is not sent on
    // the report itself.
    EXPECT_TRUE(takeHostCalls().empty());
    tick(0.06f);
    EXPECT_EQ(takeHostCalls(), Calls{"setBannerVisible false"});
    EXPECT_FALSE(facade()->getBannerIsVisible());
}

TEST_F(PlatformDelegateTest, TheHandOverRunsTheBannerActionAndLogsWhetherOneIsSet) {
    int runs = 0;
    {
        // Lives in its own block, so this capture ends before the second one starts and the two
        // runs are not mixed.
        java_host::LogCapture log;
        facade()->onBannerShow();
        tick(0);
        tick(0.11f);
        // The logged number is 1 when no action is set and 0 when there is one, as the second half
        // shows.
        EXPECT_TRUE(log.contains("_BannerShowcCall:1"));
    }
    facade()->setBannerShowCall(engine::CallFunction::create([&] { ++runs; }));
    java_host::LogCapture log;
    facade()->onBannerShow();
    tick(0);
    tick(0.11f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.contains("_BannerShowcCall:0"));
    EXPECT_TRUE(log.contains("m_bannerShowCall execute"));
    EXPECT_TRUE(facade()->getIsBannerShow());
}

TEST_F(PlatformDelegateTest, AReportWithoutAMainLoopIsDropped) {
    // With the director gone there is no loop to carry a report over. Both entry points still
    // return, and each leaves a log line that names it.
    engine::Director::destroyInstance();
    java_host::LogCapture log;
    facade()->onBannerShow();
    facade()->doVedioPlayCallBack();
    EXPECT_TRUE(log.contains("onBannerShow: no main loop runs"));
    EXPECT_TRUE(log.contains("doVedioPlayCallBack: no main loop runs"));
}

}  // namespace
