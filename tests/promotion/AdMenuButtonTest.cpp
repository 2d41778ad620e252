/*
 * Exercises the promotion button together with the manager that downloads the game list and the
 * pop-up that shows a game. A new button leaves a callback with the manager, which opens the
 * pop-up once a download makes a game ready; a tap opens it at once when a game is already there.
 * The manager holds one callback, so several tests turn on which button owns it and when it is
 * cleared. Requests run on real time while frames are stepped by hand, so results are waited for
 * rather than read straight after a call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "PromotionFixture.h"
#include "engine/scene/Scene.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "promotion/CAdMenuButton.h"
#include "promotion/CAdPopView.h"
#include "promotion/CMyGamesManager.h"
#include "support/PictureFixtures.h"

namespace promotion_test {
namespace {

// Real time, waited in full when the test passes, because it proves that a request does not come.
constexpr auto kQuietSpell = std::chrono::milliseconds(200);
// The size of the tuijian.png that SetUp writes; tapButton aims at half of it, (50, 40), so the
// two must change together.
const engine::Size kButtonSize{100, 80};

class AdMenuButtonTest : public PromotionFixture {
protected:
    // The pictures are written before the manager and the buttons exist. The manager is then made
    // because it puts the language folder, where the pop-up's pictures lie, on the search path.
    void SetUp() override {
        PromotionFixture::SetUp();
        testing_support::writePng(folder.path(), "tuijian.png", 100, 80);
        const std::string language = folder.path() + "english/";
        testing_support::writePng(language, CAdPopView::m_bgImage, 800, 720);
        testing_support::writePng(language, CAdPopView::m_titleImage, 300, 60);
        testing_support::writePng(language, CAdPopView::m_installImage, 200, 80);
        testing_support::writePng(language, CAdPopView::m_closeImage, 40, 40);
        manager();
        home = runScene();
    }

    // A button placed on a node at a point of the window, as the settings dialog shows one.
    CAdMenuButton* placeButton(engine::Node* parent, engine::Point at = {360, 200}) {
        // The empty second name means no pressed picture, the case in which the button zooms on
        // touch instead.
        CAdMenuButton* button = CAdMenuButton::create("tuijian.png", "");
        button->setPosition(at);
        parent->addChild(button);
        return button;
    }
    void tapButton(CAdMenuButton* button) {
        tap(button->convertToWorldSpace({kButtonSize.width / 2, kButtonSize.height / 2}));
    }
    // Null when the node holds no pop-up, which is how the tests tell that none was opened.
    static engine::Node* popViewOn(engine::Node* parent) { return parent->getChildByTag(CAdMenuButton::kPopViewTag); }
    // A reply of one game whose icon the server holds.
    void serveOneGame() {
        // The path must be the same one the reply names, or the icon's download fails and the game
        // never becomes ready.
        serveIcon("/i/a.png");
        serveList(replyOf({{"Game", "market://g", "/i/a.png", "s1"}}));
    }

    engine::Scene* home = nullptr;
};

TEST_F(AdMenuButtonTest, TheButtonShowsItsPictureAndZoomsOnlyWithoutAPressedOne) {
    testing_support::writePng(folder.path(), "tuijian_down.png", 100, 80);
    CAdMenuButton* button = placeButton(home);
    EXPECT_EQ(button->getContentSize(), kButtonSize);
    EXPECT_TRUE(button->getButton()->zoomOnTouch);
    button->updateBtnImage("tuijian.png", "tuijian_down.png");
    EXPECT_FALSE(button->getButton()->zoomOnTouch);
}

// The tap finds no game, so it only sends the request; the finished download then opens the pop-up
// and uses up the callback. The list is therefore asked for twice: once by the tap and once more
// after the pop-up has opened.
TEST_F(AdMenuButtonTest, ATapOnAnEmptyListKeepsTheCallbackAndThePopUpOpensByItselfWhenReady) {
    serveOneGame();
    CAdMenuButton* button = placeButton(home);
    tapButton(button);
    EXPECT_EQ(popViewOn(home), nullptr);
    EXPECT_NE(manager()->getDownFinishedCall(), nullptr);
    ASSERT_TRUE(tickUntil([&] { return popViewOn(home) != nullptr; }));
    EXPECT_EQ(targetsTo().front(), "/api/Promotion?type=2&sn=") << "with show events off the list is asked by type";
    EXPECT_EQ(manager()->getDownFinishedCall(), nullptr) << "the pop-up opens by itself once";
    ASSERT_TRUE(tickUntil([&] { return targetsTo("/api/Promotion").size() == 2; })) << "and the list is asked again";
    EXPECT_EQ(dynamic_cast<CAdPopView*>(popViewOn(home))->getShownRecord()->name, "Game");
}

// The empty reply is enough here, as only the address of the request matters.
TEST_F(AdMenuButtonTest, WithShowEventsOnARunAsksForTheRecommendedGames) {
    CAdPopView::setEnableShowEvent(true);
    serveList(replyOf({}));
    CAdMenuButton* button = placeButton(home);
    tapButton(button);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
    EXPECT_EQ(targetsTo("/api/MyAdRequestEvent").size(), 1u);
}

// The second button takes the manager's single callback from the first. When it is destroyed the
// callback is cleared, not handed back to the older button, so a list that arrives later opens
// nothing.
TEST_F(AdMenuButtonTest, DestroyingTheNewestButtonLeavesTheManagerWithoutACallback) {
    placeButton(home, {-500, -500});
    engine::Node* dialog = engine::Node::create();
    home->addChild(dialog);
    placeButton(dialog);
    dialog->removeFromParent();
    tick(0);  // the dialog and its button are gone once the frame's releases ran
    EXPECT_EQ(manager()->getDownFinishedCall(), nullptr);
    serveOneGame();
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    ASSERT_TRUE(tickUntil([&] { return manager()->getGamesInfoByType(CMyGamesManager::eFullScreen).size() == 1; }));
    tickFor(1);
    EXPECT_EQ(popViewOn(home), nullptr) << "no button holds the callback";
}

// The scene is looked up at each run, not remembered. The first run opens on the pushed scene,
// which is then destroyed; a button that had kept that scene would add its second pop-up to freed
// memory.
TEST_F(AdMenuButtonTest, EachRunOpensOnTheSceneRunningThenEvenAfterAPushedSceneIsGone) {
    placeButton(home, {-500, -500});
    CAdMenuButton* visible = placeButton(home);
    serveOneGame();
    engine::Scene* pushed = engine::Scene::create();
    // Keeps the pushed scene alive across popScene, so the test itself decides when it goes.
    engine::Retained<engine::Scene> watch(pushed);
    director()->pushScene(pushed);
    // The scene change takes effect with a frame, here and after popScene below.
    tick(0);
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    ASSERT_TRUE(tickUntil([&] { return popViewOn(pushed) != nullptr; })) << "the automatic run opens on the top scene";

    director()->popScene();
    tick(0);
    watch = nullptr;  // the pushed scene is gone
    tapButton(visible);
    EXPECT_NE(popViewOn(home), nullptr) << "a later run takes the scene running now";
}

TEST_F(AdMenuButtonTest, AServerWithNoGamesDoesNotMakeTheButtonAskBackToBack) {
    serveList(replyOf({}));
    placeButton(home);
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    // The back-off shows that the empty reply has been handled, so the frames stepped next cover
    // the time in which a repeated request would be made.
    ASSERT_TRUE(tickUntil([&] { return manager()->isBackingOff(); }));
    tickFor(5);
    EXPECT_FALSE(server.waitForRequests(2, kQuietSpell));
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace promotion_test
