/*
 * Drives the mini-game menu from entry to exit: it is pushed over a home scene, opens a
 * how-to-play dialog, launches a game behind a fade and returns. TestMenu overrides the two
 * factory hooks, so games and failing host scenes are test objects switched by flags and counted
 * in the menu or in the shared journal. The fixture moves a simulated clock, and pushes and pops
 * are followed by tick or runFor before the running scene is checked. Scene counts read as 1 for
 * home, 2 with the menu and 3 with a game on top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Language.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/Event.h"
#include "engine/scene/FadeTransition.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/NineSliceSprite.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CLittleGameScene.h"
#include "minigames/CMiNiGameSelectView.h"
#include "minigames/CMiniGamePlayTipDlg.h"
#include "minigames/CScorePanel.h"
#include "minigames/MiniGameFactory.h"
#include "minigames/MiniGameFixture.h"
#include "minigames/TestMiniGame.h"

namespace minigame_test {
namespace {

// Frame length in seconds for runFor. A one-second fade takes 20 such ticks, so the usual wait of
// 1.1 s ends two ticks after it.
constexpr float kStep = 0.05f;

// A host scene whose init fails; it counts its destruction.
class FailingHostScene : public CLittleGameScene {
public:
    // The counter is borrowed and has to outlive the scene; TestMenu passes the address of its own
    // failedScenesDestroyed.
    explicit FailingHostScene(int* destroyed) : destroyed(destroyed) {}
    ~FailingHostScene() override { ++*destroyed; }
    bool init() override { return false; }

private:
    int* destroyed;
};

// The menu with test games in place of the real ones.
class TestMenu : public CMiNiGameSelectView {
public:
    explicit TestMenu(TestGameJournal* gameJournal) : journal(gameJournal) {}

    // Indexes for which gameMaker hands out a maker. The set is read at each call, so a test can
    // change it after the menu is built.
    std::set<int> available{0, 1, 2, 3};
    bool gameInitFails = false;
    bool sceneInitFails = false;
    int failedScenesDestroyed = 0;
    int gamesMade = 0;

protected:
    // An empty maker means that the game does not exist. The const_cast is needed because the hook
    // is const while the maker counts its calls. The maker holds a bare pointer to the menu, so it
    // must not be called once the menu is gone.
    MiniGameMaker gameMaker(int index) const override {
        if (!available.count(index)) return {};
        auto* self = const_cast<TestMenu*>(this);
        return [self] {
            ++self->gamesMade;
            auto* game = new TestMiniGame(self->journal, true, 10);
            // Nothing here calls init, so the flag is in place before the menu's own launch code
            // does.
            game->initFails = self->gameInitFails;
            return game;
        };
    }
    // The choice is made per launch, so sceneInitFails can be set on a menu that is already
    // showing.
    CLittleGameScene* newHostScene() const override {
        if (sceneInitFails) return new FailingHostScene(&const_cast<TestMenu*>(this)->failedScenesDestroyed);
        return CMiNiGameSelectView::newHostScene();
    }

private:
    TestGameJournal* journal;
};

// Keeps the bottom scene as home, so that a test can tell a return to it from a mere change of
// scene count.
class MiNiGameSelectViewTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        home = runScene();
    }

    // A menu as the home screen makes it, pushed with its fade, which has ended on return.
    TestMenu* pushMenu() {
        auto* made = new TestMenu(&journal);
        menu = engine::autoreleasedIfInitialised(made, made->init());
        director()->pushScene(engine::FadeTransition::create(menu));
        runFor(1.1f);
        return menu;
    }

    // Rounds to the nearest whole tick, so 0.35 s is 7 ticks. A plain cast could lose a frame when
    // the float quotient lands just below the whole number.
    void runFor(float seconds) { ticks(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    // Taps a game's button and lets its dialog pop in.
    CMiniGamePlayTipDlg* openPlayTip(int index) {
        // Goes through tapNode instead of onGameTouch, so the wiring from button to menu is
        // covered too. The result is null when the touch opened no dialog.
        tapNode(menu->getGameButton(index));
        runFor(0.3f);
        return menu->getOpenPlayTip();
    }

    // The host scene on top of the scene stack once the fade has ended; null when none.
    CLittleGameScene* runningHost() const { return dynamic_cast<CLittleGameScene*>(director()->getRunningScene()); }

    engine::Scene* home = nullptr;
    // Not owned here: the scene stack keeps the menu alive, so it must not be used after the menu
    // has been popped.
    TestMenu* menu = nullptr;
    TestGameJournal journal;
};

TEST_F(MiNiGameSelectViewTest, TheFourGameButtonsStandInTwoRows) {
    pushMenu();
    // The index into this table is also the button's tag: 0 and 1 form the upper row at y 800, 2
    // and 3 the lower one at 350. The columns lie 180 to either side of x 360, where the top bar
    // is centred.
    const engine::Point places[] = {{180, 800}, {540, 800}, {180, 350}, {540, 350}};
    for (int index = 0; index < 4; ++index) {
        brxUISpriteEx* button = menu->getGameButton(index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getParent(), menu);
        EXPECT_EQ(button->getTag(), index);
        EXPECT_EQ(button->getPosition(), places[index]) << "game " << index;
        EXPECT_TRUE(button->zoomOnTouch);
        EXPECT_FLOAT_EQ(button->zoomDelta, 0.1f);
        ASSERT_EQ(button->getChildrenCount(), 2u);
        const engine::Node* picture = button->getChildren()[0];
        const engine::Node* title = button->getChildren()[1];
        EXPECT_EQ(picture->getPosition(), engine::Point(168, 185));
        // The expected widths are 150, 160, 170 and 180, one per game, so a picture put on the
        // wrong button fails although its position is right.
        EXPECT_EQ(picture->getContentSize().width, 150 + 10 * index);
        EXPECT_EQ(title->getPosition(), engine::Point(kGameButtonSize.width / 2, 370));
        EXPECT_EQ(title->getContentSize().width, titleWidth(index, false));
    }
    EXPECT_EQ(menu->getGameButton(4), nullptr);
}

TEST_F(MiNiGameSelectViewTest, TheTopBarShowsTheCoinsAndTheBackButton) {
    // Set before the push, because the label takes its number when the menu is entered.
    GameData::getInstance()->setCoinNum(321);
    pushMenu();
    engine::Sprite* topBar = menu->getTopBar();
    if (!CPlatformDelegate::getInstance()->getIsBannerShow()) {
        EXPECT_EQ(topBar->getPosition(), engine::Point(360, 1280 - 0.05f * kTopBarSize.height));
    }
    EXPECT_EQ(menu->getBackButton()->getParent(), topBar);
    EXPECT_EQ(menu->getBackButton()->getPosition(), engine::Point(725, 75));
    engine::CharMapLabel* coins = menu->getCoinLabel();
    EXPECT_EQ(coins->getParent(), topBar);
    EXPECT_EQ(coins->getPosition(), engine::Point(300, 80));
    EXPECT_EQ(coins->getAnchorPoint(), engine::Point(0, 0.5f));
    EXPECT_EQ(coins->getString(), "321");
}

TEST_F(MiNiGameSelectViewTest, ButtonTitlesComeFromTheChineseFolderInChinese) {
    engine::setCurrentLanguage(engine::Language::Chinese);
    pushMenu();
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(menu->getGameButton(index)->getChildren()[1]->getContentSize().width, titleWidth(index, true));
}

TEST_F(MiNiGameSelectViewTest, TheCoinCountIsReadOnEntryOnly) {
    pushMenu();
    const int coins = GameData::getInstance()->getCoinNum();
    GameData::getInstance()->setCoinNum(coins + 40);
    EXPECT_EQ(menu->getCoinLabel()->getString(), std::to_string(coins));
    // Leaving and entering by hand stands for the return from a game. Entry is what refreshes the
    // label, so a change made while the menu is showing stays unseen until then.
    menu->onExit();
    menu->onEnter();
    EXPECT_EQ(menu->getCoinLabel()->getString(), std::to_string(coins + 40));
}

TEST_F(MiNiGameSelectViewTest, UnusedTexturesAreDroppedOnceAfterTheMenuIsBuilt) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Loaded but given to no sprite, which makes it the texture that the clean-up has to drop.
    cache->addImage("minigame/common/x_pic_13.png");
    auto* made = new TestMenu(&journal);
    menu = engine::autoreleasedIfInitialised(made, made->init());
    // Pushed without a fade, so the delay runs from the tick below. The texture is still cached
    // after 1.1 s and gone after 1.3 s, and the clean-up is then no longer scheduled.
    director()->pushScene(menu);
    tick(0);
    EXPECT_TRUE(menu->isScheduled(CMiNiGameSelectView::textureCleanKey));
    runFor(1.1f);
    EXPECT_NE(cache->getTextureForKey(folder.file("minigame/common/x_pic_13.png")), nullptr);
    runFor(0.2f);
    EXPECT_EQ(cache->getTextureForKey(folder.file("minigame/common/x_pic_13.png")), nullptr);
    EXPECT_FALSE(menu->isScheduled(CMiNiGameSelectView::textureCleanKey));
    // The pictures still shown keep their textures.
    EXPECT_NE(cache->getTextureForKey(folder.file("minigame/common/yx_bg_2.png")), nullptr);
}

TEST_F(MiNiGameSelectViewTest, AGameButtonOpensItsHowToPlayDialog) {
    pushMenu();
    CMiniGamePlayTipDlg* dialog = openPlayTip(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), menu);
    EXPECT_EQ(menu->getSelectedGame(), 2);
    // The dialog's buttons are brxUISpriteEx objects and are skipped. The other children are
    // compared in child order, so a changed order fails as well.
    std::vector<float> widths;
    for (engine::Node* child : dialog->getBackground()->getChildren())
        if (!dynamic_cast<brxUISpriteEx*>(child)) widths.push_back(child->getContentSize().width);
    // English title and description, and the picture of every language.
    EXPECT_EQ(widths, (std::vector<float>{titleWidth(2, false), titleWidth(2, false), 270}));
    EXPECT_NE(dialog->getPlayCall(), nullptr);
}

TEST_F(MiNiGameSelectViewTest, TheLastTouchedGameIsTheOnePlayed) {
    pushMenu();
    CMiniGamePlayTipDlg* first = openPlayTip(0);
    ASSERT_NE(first, nullptr);
    // The first dialog has to be gone before another game can be chosen, because an open one
    // blocks the game buttons.
    tapNode(first->getCloseButton());
    runFor(0.3f);
    ASSERT_EQ(menu->getOpenPlayTip(), nullptr);

    CMiniGamePlayTipDlg* second = openPlayTip(3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(menu->getSelectedGame(), 3);
    tapNode(second->getPlayButton());
    runFor(1.1f);
    CLittleGameScene* scene = runningHost();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getGame()->getTag(), 3);
    EXPECT_EQ(scene->getGameTag(), 3);
    // Two dialogs were opened but one game was made: the maker runs on play, not when a dialog
    // opens.
    EXPECT_EQ(menu->gamesMade, 1);
}

TEST_F(MiNiGameSelectViewTest, PlayPushesTheGameSceneWithAOneSecondFade) {
    pushMenu();
    CMiniGamePlayTipDlg* dialog = openPlayTip(1);
    tapNode(dialog->getPlayButton());
    // A frame of zero length brings the pushed scene on stage without using up the fade, so the
    // transition itself can be inspected.
    tick(0);
    auto* fade = dynamic_cast<engine::FadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_EQ(director()->getSceneCount(), 3u);
    EXPECT_TRUE(menu->isGameLaunching());
    runFor(1.1f);
    CLittleGameScene* scene = runningHost();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(journal.inits, 1);
    // The countdown began with the push.
    EXPECT_EQ(journal.initGames, 1);
    EXPECT_EQ(menu->getOpenPlayTip(), nullptr);
}

TEST_F(MiNiGameSelectViewTest, AFullPlayFromTheMenuPaysAndComesBack) {
    pushMenu();
    const int coins = GameData::getInstance()->getCoinNum();
    tapNode(openPlayTip(1)->getPlayButton());
    runFor(1.1f);
    CLittleGameScene* scene = runningHost();
    ASSERT_NE(scene, nullptr);
    // The cast holds because TestMenu's maker builds nothing but TestMiniGame objects.
    auto* game = static_cast<TestMiniGame*>(scene->getGame());

    // The countdown of 4 s began with the push, a second before the fade ended.
    runFor(3.0f);
    ASSERT_TRUE(game->started);
    for (int tap = 0; tap < 5; ++tap) tapNode(game->getTarget());
    runFor(10.2f);
    CScorePanel* panel = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<CScorePanel*>(child)) panel = found;
    ASSERT_NE(panel, nullptr);
    // The default of -1 would tell a score that was never stored from a stored 0. The five taps
    // give 5.
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("littlegame_1_best", -1), 5);

    runFor(0.3f);
    tapNode(panel->getCloseButton());
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), menu);
    // The label includes the 20 coins earned because the menu is entered again when the game scene
    // is popped.
    EXPECT_EQ(menu->getCoinLabel()->getString(), std::to_string(coins + 20));
    EXPECT_FALSE(menu->isGameLaunching());
    runFor(0.1f);
    EXPECT_EQ(journal.destroyed, 1);

    // The menu offers its games again, and its back button leads home.
    EXPECT_NE(openPlayTip(0), nullptr);
    tapNode(menu->getOpenPlayTip()->getCloseButton());
    runFor(0.3f);
    tapNode(menu->getBackButton());
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), home);
}

// Regression: the back key and the back button in one frame pop the menu only.
TEST_F(MiNiGameSelectViewTest, TheMenuPopsOnceOnly) {
    pushMenu();
    menu->onkeyBack();
    menu->onkeyBack();
    tick(0);
    // Home is at depth 1 and the menu at 2, so a second pop would take home off as well and leave
    // the director with no scene.
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(MiNiGameSelectViewTest, TheBackKeyPopsTheMenuEvenWithADialogOpen) {
    pushMenu();
    ASSERT_NE(openPlayTip(0), nullptr);
    // One press is enough: the dialog neither keeps the key for itself nor has to be closed first.
    pressKey(engine::KeyCode::Back);
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), home);
}

// Regression: a second tap on the play button while the dialog shrinks away pushes no second
// game scene.
TEST_F(MiNiGameSelectViewTest, ASecondTapOnPlayPushesNoSecondScene) {
    pushMenu();
    CMiniGamePlayTipDlg* dialog = openPlayTip(0);
    tapNode(dialog->getPlayButton());
    tapNode(dialog->getPlayButton());
    // The direct call goes round the dialog's button, so the menu itself has to refuse a launch
    // that is already under way.
    menu->onShowPlay();
    runFor(1.1f);
    EXPECT_EQ(director()->getSceneCount(), 3u);
    EXPECT_EQ(menu->gamesMade, 1);
}

// Regression: a tap on a game button while the chosen game fades in opens nothing and pushes
// nothing.
TEST_F(MiNiGameSelectViewTest, AGameButtonDuringTheFadeDoesNothing) {
    pushMenu();
    tapNode(openPlayTip(0)->getPlayButton());
    // Seven ticks are enough for the dialog to be gone but lie well inside the one-second fade, so
    // an open dialog cannot be what refuses the touch below.
    runFor(0.35f);
    ASSERT_EQ(menu->getOpenPlayTip(), nullptr);
    ASSERT_TRUE(menu->isRunning());
    menu->onGameTouch(menu->getGameButton(2));
    EXPECT_EQ(menu->getOpenPlayTip(), nullptr);
    EXPECT_EQ(menu->getSelectedGame(), 0);
    runFor(1.0f);
    EXPECT_EQ(director()->getSceneCount(), 3u);
    EXPECT_EQ(menu->gamesMade, 1);
}

TEST_F(MiNiGameSelectViewTest, AGameButtonWhileADialogIsOpenOpensNoSecondDialog) {
    pushMenu();
    CMiniGamePlayTipDlg* first = openPlayTip(0);
    // Called directly, since the dialog might stop a tap before it reaches the button. The
    // selection has to stay at 0, or play would start a game other than the one the dialog
    // describes.
    menu->onGameTouch(menu->getGameButton(1));
    EXPECT_EQ(menu->getOpenPlayTip(), first);
    EXPECT_EQ(menu->getSelectedGame(), 0);
}

TEST_F(MiNiGameSelectViewTest, TheBackKeyDuringTheFadeLeavesTheMenuInPlace) {
    pushMenu();
    tapNode(openPlayTip(0)->getPlayButton());
    runFor(0.3f);
    // Asks the menu itself, while the next test sends the key through the input path. A pop at
    // this point would take off the incoming game scene, which is on top of the stack, and not the
    // menu.
    menu->onkeyBack();
    runFor(1.0f);
    EXPECT_EQ(director()->getSceneCount(), 3u);
    ASSERT_NE(runningHost(), nullptr);
}

TEST_F(MiNiGameSelectViewTest, TheBackKeyDuringTheFadeIsIgnored) {
    pushMenu();
    tapNode(openPlayTip(0)->getPlayButton());
    runFor(0.3f);
    pressKey(engine::KeyCode::Back);
    runFor(1.0f);
    EXPECT_EQ(director()->getSceneCount(), 3u);
    CLittleGameScene* scene = runningHost();
    ASSERT_NE(scene, nullptr);
    // The press must not be stored up for the arriving scene either, or the game would be left as
    // soon as it appeared.
    EXPECT_FALSE(scene->isBackPressed());
    // Once the game scene is on the stage, the back key leads back to the menu.
    pressKey(engine::KeyCode::Back);
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), menu);
    EXPECT_FALSE(menu->isGameLaunching());
}

// Regression: when the host scene cannot be initialised, the game built for it goes too.
TEST_F(MiNiGameSelectViewTest, AHostSceneThatFailsReleasesItsGame) {
    pushMenu();
    menu->sceneInitFails = true;
    tapNode(openPlayTip(1)->getPlayButton());
    runFor(0.5f);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(director()->getRunningScene(), menu);
    EXPECT_EQ(menu->failedScenesDestroyed, 1);
    // The game was initialised before its host scene failed, so the failed launch has to give up a
    // complete object: one init, one destruction.
    EXPECT_EQ(journal.inits, 1);
    EXPECT_EQ(journal.destroyed, 1);
    // The launch mark has to be taken back on failure, or the menu would go on refusing its game
    // buttons.
    EXPECT_FALSE(menu->isGameLaunching());
    EXPECT_EQ(menu->getOpenPlayTip(), nullptr);
}

TEST_F(MiNiGameSelectViewTest, AGameThatFailsItsInitIsNotPushed) {
    pushMenu();
    menu->gameInitFails = true;
    tapNode(openPlayTip(2)->getPlayButton());
    runFor(0.5f);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(journal.destroyed, 1);
    EXPECT_EQ(menu->getOpenPlayTip(), nullptr);

    // The menu stays usable.
    menu->gameInitFails = false;
    tapNode(openPlayTip(2)->getPlayButton());
    runFor(1.1f);
    EXPECT_NE(runningHost(), nullptr);
}

TEST_F(MiNiGameSelectViewTest, AButtonForAGameThatDoesNotExistOnlyLogs) {
    pushMenu();
    // Changed after the menu is built, so button 2 is there to be tapped while its maker comes
    // back empty.
    menu->available = {0, 1, 3};
    tapNode(menu->getGameButton(2));
    runFor(0.3f);
    EXPECT_EQ(menu->getOpenPlayTip(), nullptr);
    EXPECT_EQ(logLinesWith("mini-game 2 is not available").size(), 1u);
    // -1 stands for no game chosen, and a touch on a missing game leaves it so.
    EXPECT_EQ(menu->getSelectedGame(), -1);
}

TEST_F(MiNiGameSelectViewTest, TheRealMenuHasAGameForEveryButton) {
    // Asks the real lookup instead of TestMenu's. The indexes 4 and -1, just outside the range of
    // the buttons, have to give an empty maker.
    for (int index = 0; index < 4; ++index) EXPECT_TRUE(findMiniGameMaker(index)) << "game " << index;
    EXPECT_FALSE(findMiniGameMaker(4));
    EXPECT_FALSE(findMiniGameMaker(-1));
}

// Regression: a second tap on the button that opens the menu, in the same frame or while the
// menu fades in, pushes no second menu.
TEST_F(MiNiGameSelectViewTest, OpenMenuPushesOneMenuWithAFade) {
    EXPECT_TRUE(CMiNiGameSelectView::openMenu());
    // No tick has passed yet, so the first menu is not on stage; a look at the running scene alone
    // would not be enough to refuse this call.
    EXPECT_FALSE(CMiNiGameSelectView::openMenu());
    tick(0);
    auto* fade = dynamic_cast<engine::FadeTransition*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // This stops halfway through the fade; with the 0.6 s below, 1.1 s have passed and the menu
    // itself is running.
    runFor(0.5f);
    EXPECT_FALSE(CMiNiGameSelectView::openMenu());
    runFor(0.6f);
    auto* opened = dynamic_cast<CMiNiGameSelectView*>(director()->getRunningScene());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(director()->getSceneCount(), 2u);

    // Back home, the menu opens again.
    pressKey(engine::KeyCode::Back);
    tick(0);
    ASSERT_EQ(director()->getRunningScene(), home);
    // The refusal has to end with the menu, since a mark that outlived the pop would keep it from
    // ever opening again.
    EXPECT_TRUE(CMiNiGameSelectView::openMenu());
    runFor(1.1f);
    EXPECT_EQ(director()->getSceneCount(), 2u);
}

TEST_F(MiNiGameSelectViewTest, ABannerReportedLaterMovesTheTopBarBelowIt) {
    pushMenu();
    showBanner(90);
    runFor(0.3f);
    // For a banner of 90 the bar's place is 1280 - 90 = 1190, less 5 % of the bar's own height.
    EXPECT_FLOAT_EQ(menu->getTopBar()->getPosition().y, 1280 - (90 + 0.05f * kTopBarSize.height));
}

TEST_F(MiNiGameSelectViewTest, ABannerAlreadyShowingMovesTheTopBarAtOnce) {
    // Reported before the menu exists, so the menu has to ask for the height when it is set up and
    // cannot wait for a later report.
    showBanner(50);
    pushMenu();
    EXPECT_FLOAT_EQ(menu->getTopBar()->getPosition().y, 1280 - (50 + 0.05f * kTopBarSize.height));
}

}  // namespace
}  // namespace minigame_test
