/*
 * Exercises the promotion pop-up on its own, without the menu button. A test usually hands the
 * manager a finished reply whose icon is already on disk, shows the pop-up, lets its pop-in end
 * and then taps a button. Effects are read from two logs: the calls made to the Java host, and the
 * requests that reached the test server. The host calls are there to read straight after a tap,
 * while the requests travel on real time and must be waited for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PromotionFixture.h"
#include "engine/action/CallFunction.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "guilib/Classes/gui/brxUIButton.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"
#include "promotion/CAdPopView.h"
#include "promotion/CMyGamesManager.h"
#include "promotion/PromotionIconFolder.h"
#include "support/PictureFixtures.h"

namespace promotion_test {
namespace {

// An upper limit only: the wait ends as soon as the requests have come.
constexpr auto kServerLimit = std::chrono::seconds(10);
// Waited in full when a test passes, since it shows that nothing more was sent.
constexpr auto kQuietSpell = std::chrono::milliseconds(200);

// Gives each test a running scene and the pop-up's pictures, with helpers that bring a pop-up to
// the state in which it can be tapped.
class AdPopViewTest : public PromotionFixture {
protected:
    void SetUp() override {
        PromotionFixture::SetUp();
        writePictures(800, 720);
        runScene();
    }

    // The pop-up's pictures in the language folder the manager puts on the search path.
    void writePictures(int backgroundWidth, int backgroundHeight) {
        const std::string language = folder.path() + "english/";
        testing_support::writePng(language, CAdPopView::m_bgImage, backgroundWidth, backgroundHeight);
        testing_support::writePng(language, CAdPopView::m_titleImage, 300, 60);
        testing_support::writePng(language, CAdPopView::m_installImage, 200, 80);
        testing_support::writePng(language, CAdPopView::m_closeImage, 40, 40);
    }

    // Makes the full-screen list hold one game whose icon is on disk.
    void makeReady(const Game& game) {
        // The icon must be on disk before the reply is handed over: the game then counts as ready
        // at once, with no download and no frame stepped. The 40 by 30 size is what the icon
        // sprite is later checked against.
        preloadIcon(game.imgUrlSmall, 40, 30);
        manager()->onFullScreenFinished(replyOf({game}));
        ASSERT_EQ(manager()->getGamesInfoByType(CMyGamesManager::eFullScreen).size(), 1u);
    }

    // A pop-up built as the menu button builds one.
    static CAdPopView* makePopView() {
        // The caller owns nothing after autorelease. A pop-up that leaves its scene, or never
        // joins one, is freed by a later frame, so tests that look at it after that hold it with a
        // Retained.
        CAdPopView* pop = new CAdPopView();
        pop->init();
        pop->autorelease();
        return pop;
    }

    // A pop-up shown on the running scene, its pop-in over.
    CAdPopView* shownPopView() {
        // With nullptr as its argument, show puts the pop-up on the running scene. The frames let
        // the pop-in reach its final scale, so taps land where the buttons are, and taking the
        // host calls empties the log for the test.
        CAdPopView* pop = makePopView();
        pop->show(nullptr);
        tickFor(0.5f);
        java_host::takeHostCalls();
        return pop;
    }

    // A button's position is in the background's coordinates, so the background converts it, its
    // scale included.
    void tapButton(CAdPopView* pop, brxUIButton* button) {
        tap(pop->getBackground()->convertToWorldSpace(button->getPosition()));
    }

    // In order: name, store page, icon path and serial, the last being what the server's event
    // requests carry as sn.
    const Game kGame{"Cake Two", "market://cake-two", "/i/a.png", "s1"};
};

// The background takes 0.85 of the narrower side. In a 720 by 1280 window that is 612, over the
// picture's width of 800 gives 0.765; in 1280 by 720 it is 612 over the height of 600, giving
// 1.02. The square window settles the tie: 850 / 400 = 2.125, so the height is used.
TEST_F(AdPopViewTest, TheBackgroundSpansMostOfTheWindowsNarrowerSide) {
    struct Case {
        engine::Size window;
        int backgroundWidth, backgroundHeight;
        float scale;
    };
    for (const Case& c : {Case{{720, 1280}, 800, 700, 0.765f}, Case{{1280, 720}, 900, 600, 1.02f},
                          Case{{1000, 1000}, 500, 400, 2.125f}}) {
        setScreen(c.window, c.window);
        // The pictures are rewritten under the same names with other sizes, so a cached texture
        // would give the former size.
        destroyCaches();
        writePictures(c.backgroundWidth, c.backgroundHeight);
        manager();  // as at launch: its language folder holds the pictures
        CAdPopView* pop = makePopView();
        EXPECT_NEAR(pop->getBackground()->getScale(), c.scale, 1e-4f);
        makeReady(kGame);
        pop->show(nullptr);
        tickFor(0.5f);
        EXPECT_NEAR(pop->getBackground()->getScale(), c.scale, 1e-4f) << "the pop-in settles at the base scale";
        pop->removeFromParent();
        // The next round needs a new manager, made for the new window.
        destroyPromotion();
    }
}

// No frame is stepped, so the autoreleased pop-up is still alive when it is asked for its parent
// and record.
TEST_F(AdPopViewTest, WithoutAReadyGameNothingIsShown) {
    CAdPopView* pop = makePopView();
    pop->show(nullptr);
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_EQ(pop->getShownRecord(), nullptr);
}

TEST_F(AdPopViewTest, ShowingFillsIconAndNameAndReportsTheShowWhenEventsAreOn) {
    makeReady(kGame);
    CAdPopView::setEnableShowEvent(true);
    // The font name is global to the UI, so showing the pop-up must leave it as it was for other
    // widgets.
    const std::string formerFont = brxUiGlobalData::getInstance()->fontName;
    CAdPopView* pop = shownPopView();

    EXPECT_EQ(pop->getParent(), director()->getRunningScene());
    EXPECT_EQ(pop->getShownRecord()->name, "Cake Two");
    EXPECT_TRUE(pop->getIcon()->isVisible());
    EXPECT_EQ(pop->getIcon()->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(pop->getIcon()->getPosition(), CAdPopView::m_iconPos);
    engine::Label* name = pop->getNameLabel();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Cake Two");
    EXPECT_EQ(name->getPosition(), CAdPopView::m_namePos);
    EXPECT_EQ(name->getDimensions().width, 360);
    EXPECT_EQ(name->getTextColour(), engine::Colour4(255, 255, 255, 255));
    EXPECT_EQ(brxUiGlobalData::getInstance()->fontName, formerFont);
    EXPECT_EQ(pop->getTitle()->getPosition(), CAdPopView::m_titlePos);
    EXPECT_FLOAT_EQ(pop->getCloseBtn()->getScale(), 1.3f);

    // The show report is sent over the network, so it is awaited before the targets are compared.
    ASSERT_TRUE(server.waitForRequests(1, kServerLimit));
    EXPECT_EQ(targetsTo(), std::vector<std::string>{"/api/MyAdShowEvent?sn=s1"});
}

// The host calls are compared as an ordered list: the store page opens first, then the install
// event is reported.
TEST_F(AdPopViewTest, InstallOpensTheStorePageReportsAndCloses) {
    makeReady(kGame);
    CAdPopView::setEnableShowEvent(true);
    CAdPopView* pop = shownPopView();
    int installRuns = 0;
    pop->setInstallCall(engine::CallFunction::create([&] { ++installRuns; }));
    // Waiting for the show report first makes the second request the click's.
    ASSERT_TRUE(server.waitForRequests(1, kServerLimit));
    java_host::takeHostCalls();

    tapButton(pop, pop->getInstalBtn());
    EXPECT_EQ(java_host::takeHostCalls(),
              (std::vector<std::string>{"doOpenStoreUrl market://cake-two", "doEventByName RecommentInstall"}));
    EXPECT_EQ(installRuns, 1);
    ASSERT_TRUE(server.waitForRequests(2, kServerLimit));
    EXPECT_EQ(targetsTo("/api/MyAdClickEvent"), std::vector<std::string>{"/api/MyAdClickEvent?sn=s1"});
    // Keeps the pop-up alive once it has left the scene, so that getParent can still be called on
    // it.
    engine::Retained<CAdPopView> held(pop);
    tickFor(0.5f);
    EXPECT_EQ(pop->getParent(), nullptr) << "the pop-up popped out and left";
}

// The switch for show events governs the requests to the server alone; the store page and the
// host's install event do not depend on it.
TEST_F(AdPopViewTest, WithEventsOffNothingGoesToTheServerButTheHostStillHears) {
    makeReady({"Game", "market://g", "/i/a.png", "s1"});
    CAdPopView* pop = shownPopView();
    tapButton(pop, pop->getInstalBtn());
    tickFor(0.5f);
    EXPECT_FALSE(server.waitForRequests(1, kQuietSpell));
    EXPECT_EQ(java_host::takeHostCalls(),
              (std::vector<std::string>{"doOpenStoreUrl market://g", "doEventByName RecommentInstall"}));
}

// Without a store address the tap runs the callback and stops there: no host call is made and the
// pop-up does not close.
TEST_F(AdPopViewTest, AGameWithoutAStorePageOnlyRunsTheInstallCallback) {
    makeReady({"Game", "", "/i/a.png", "s1"});
    CAdPopView* pop = shownPopView();
    int installRuns = 0;
    pop->setInstallCall(engine::CallFunction::create([&] { ++installRuns; }));
    tapButton(pop, pop->getInstalBtn());
    tickFor(0.5f);
    EXPECT_EQ(installRuns, 1);
    EXPECT_EQ(pop->getParent(), director()->getRunningScene()) << "the pop-up stays";
    EXPECT_TRUE(java_host::takeHostCalls().empty());
}

// The two reports treat an empty serial differently. The show is skipped, while the click goes out
// with nothing after "sn=", so exactly one request arrives.
TEST_F(AdPopViewTest, AnEmptySerialSendsNoShowButAClickWithAnEmptySerial) {
    makeReady({"Game", "market://g", "/i/a.png", ""});
    CAdPopView::setEnableShowEvent(true);
    CAdPopView* pop = shownPopView();
    tapButton(pop, pop->getInstalBtn());
    ASSERT_TRUE(server.waitForRequests(1, kServerLimit));
    EXPECT_FALSE(server.waitForRequests(2, kQuietSpell));
    EXPECT_EQ(targetsTo(), std::vector<std::string>{"/api/MyAdClickEvent?sn="});
}

// The order is callback, report, removal. The callback finds the host log empty, which proves that
// the report follows it, and the single entry in the order list shows that it ran once.
TEST_F(AdPopViewTest, CloseRunsTheCloseCallbackReportsTheCancelAndLeaves) {
    makeReady(kGame);
    CAdPopView* pop = shownPopView();
    engine::Retained<CAdPopView> held(pop);
    std::vector<std::string> order;
    pop->setCloseCall(engine::CallFunction::create([&] {
        order.push_back("close call");
        EXPECT_TRUE(java_host::takeHostCalls().empty()) << "the callback comes before the report";
    }));
    java_host::takeHostCalls();
    tapButton(pop, pop->getCloseBtn());
    EXPECT_EQ(order, std::vector<std::string>{"close call"});
    EXPECT_EQ(java_host::takeHostCalls(), std::vector<std::string>{"doEventByName RecommentCancel"});
    tickFor(0.5f);
    EXPECT_EQ(pop->getParent(), nullptr);
}

// An icon file that cannot be read as a picture is deleted so that it can be downloaded again. The
// deletion is bound to the icon folder, because the path comes from a record and could name
// another file.
TEST_F(AdPopViewTest, AnIconThatIsNotAPictureIsHiddenAndDeletedButNothingOutsideTheIconFolder) {
    makeReady(kGame);
    sGamesInfo* record = manager()->getGamesInfoByType(CMyGamesManager::eFullScreen).front();
    // Replaces the good icon after the game was accepted as ready, so the failure shows up only
    // when the pop-up loads it.
    ASSERT_TRUE(engine::FileUtility::getInstance()->writeStringToFile("<html>", record->localPath));
    CAdPopView* pop = shownPopView();
    EXPECT_FALSE(pop->getIcon()->isVisible());
    EXPECT_FALSE(engine::FileUtility::getInstance()->isFileExist(record->localPath)) << "fetched again next time";
    pop->removeFromParent();

    // A record naming any other file (here the settings store) never has it deleted.
    const std::string settings = folder.file("settings.sqlite");
    ASSERT_TRUE(engine::FileUtility::getInstance()->isFileExist(settings));
    // The record belongs to the manager's list, so the change reaches the next pop-up without
    // another reply.
    record->localPath = settings;
    EXPECT_FALSE(PromotionIconFolder::holds(settings));
    CAdPopView* second = shownPopView();
    EXPECT_FALSE(second->getIcon()->isVisible());
    EXPECT_TRUE(engine::FileUtility::getInstance()->isFileExist(settings));
}

}  // namespace
}  // namespace promotion_test
