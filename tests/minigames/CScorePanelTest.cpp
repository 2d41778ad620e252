/*
 * Tests the panel that ends a play: its layout, what setScoreInfo does with a score, and its close
 * button. One call of setScoreInfo with score, coins and game index fills the labels, raises the
 * stored best of that game if beaten, adds the coins to GameData and posts coinNumChange. Tests
 * check the labels against what was stored, and count posts through an observer that SetUp adds.
 * For the button they show the panel, tap it and count its action and the adverts asked for.
 */
#include <gtest/gtest.h>

#include "engine/action/CallFunction.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Language.h"
#include "engine/gfx/Sprite.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/NineSliceSprite.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CScorePanel.h"
#include "minigames/MiniGameFixture.h"

namespace minigame_test {
namespace {

class ScorePanelTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        scene = runScene();
        // The centre is shared and the callback captures this, so TearDown has to take the
        // observer away before the test object is gone.
        engine::NotificationCentre::getInstance().addObserver(
            &watcher, [this](engine::RefCounted*) { ++coinPosts; }, "coinNumChange");
    }
    void TearDown() override {
        engine::NotificationCentre::getInstance().removeAllObservers(&watcher);
        MiniGameFixture::TearDown();
    }

    // A panel as the host makes it, shown on the running scene.
    CScorePanel* makePanel() {
        auto* panel = new CScorePanel();
        engine::autoreleasedIfInitialised(panel, panel->init());
        return panel;
    }

    static int storedBest(int index) {
        // The fallback of -1 tells a best that was never stored from a stored 0.
        return engine::SettingsStore::getInstance()->getIntegerForKey(CScorePanel::bestScoreKey(index), -1);
    }

    engine::Scene* scene = nullptr;
    engine::RefCounted watcher;
    int coinPosts = 0;
};

TEST_F(ScorePanelTest, TheLayoutSitsOnThePanel) {
    CScorePanel* panel = makePanel();
    engine::NineSliceSprite* background = panel->getBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), kScorePanelSize);
    EXPECT_EQ(panel->getScoreLabel()->getParent(), background);
    EXPECT_EQ(panel->getScoreLabel()->getPosition(), engine::Point(375, 375));
    EXPECT_EQ(panel->getBestLabel()->getPosition(), engine::Point(375, 285));
    EXPECT_EQ(panel->getCoinLabel()->getPosition(), engine::Point(375, 195));
    // The digit picture is a row of ten, so a cell is a tenth of its width and its full height.
    EXPECT_EQ(cellOf(panel->getScoreLabel()), engine::Size(kPanelDigitsSize.width / 10, kPanelDigitsSize.height));
    for (engine::CharMapLabel* label : {panel->getScoreLabel(), panel->getBestLabel(), panel->getCoinLabel()})
        EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(panel->getTitleSprite()->getPosition(), engine::Point(kScorePanelSize.width / 2, 485));
    // The title has no picture until setScoreInfo names a game.
    EXPECT_EQ(panel->getTitleSprite()->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(panel->getCloseButton()->getPosition(), engine::Point(kScorePanelSize.width / 2, 73));
}

TEST_F(ScorePanelTest, TheFirstPlayKeepsItsScoreAsBestAndPaysFourCoinsAPoint) {
    const int coins = GameData::getInstance()->getCoinNum();
    CScorePanel* panel = makePanel();
    // The caller works out the coins, here 12 * 4 = 48; game 1 has no stored best yet, so 12
    // becomes it.
    panel->setScoreInfo(12, 48, 1);
    EXPECT_EQ(storedBest(1), 12);
    EXPECT_EQ(panel->getScoreLabel()->getString(), "12");
    EXPECT_EQ(panel->getBestLabel()->getString(), "12");
    EXPECT_EQ(panel->getCoinLabel()->getString(), "48");
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), coins + 48);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("m_coinNum", -1), coins + 48);
    EXPECT_EQ(coinPosts, 1);
}

// A best already stored, the score played against it, and the best expected both in the store and
// on the label.
struct BestCase {
    int stored;
    int score;
    int shownBest;
};

TEST_F(ScorePanelTest, OnlyAHigherScoreReplacesTheBest) {
    // A lower score of 7 leaves the 20 and 21 replaces it. On a tie the stored number is 20 either
    // way.
    for (const BestCase& c : {BestCase{20, 20, 20}, BestCase{20, 7, 20}, BestCase{20, 21, 21}}) {
        engine::SettingsStore::getInstance()->setIntegerForKey(CScorePanel::bestScoreKey(3), c.stored);
        CScorePanel* panel = makePanel();
        panel->setScoreInfo(c.score, c.score * 4, 3);
        EXPECT_EQ(storedBest(3), c.shownBest) << "score " << c.score;
        EXPECT_EQ(panel->getBestLabel()->getString(), std::to_string(c.shownBest)) << "score " << c.score;
        EXPECT_EQ(panel->getScoreLabel()->getString(), std::to_string(c.score));
    }
}

TEST_F(ScorePanelTest, NoPointsPayNothingYetTheCoinsAreWrittenBack) {
    const int coins = GameData::getInstance()->getCoinNum();
    CScorePanel* panel = makePanel();
    panel->setScoreInfo(0, 0, 0);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), coins);
    // With -1 as the fallback, the check fails unless the coins are in the store, even though
    // nothing was added.
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("m_coinNum", -1), coins);
    EXPECT_EQ(coinPosts, 1);
    EXPECT_EQ(panel->getBestLabel()->getString(), "0");
}

TEST_F(ScorePanelTest, EachGameShowsItsOwnTitleInTheDeviceLanguage) {
    for (bool chinese : {false, true}) {
        engine::setCurrentLanguage(chinese ? engine::Language::Chinese : engine::Language::English);
        for (int index = 0; index < 4; ++index) {
            // A new panel for each title, made after the language is set.
            CScorePanel* panel = makePanel();
            panel->setScoreInfo(1, 4, index);
            EXPECT_EQ(panel->getTitleSprite()->getContentSize().width, titleWidth(index, chinese))
                << "game " << index << (chinese ? " in Chinese" : "");
        }
    }
}

TEST_F(ScorePanelTest, AnUnknownGameShowsNoTitleAndKeepsItsOwnBest) {
    CScorePanel* panel = makePanel();
    // Index 7 is outside the four games: the title stays empty, yet its best is kept under a key
    // of its own.
    panel->setScoreInfo(5, 20, 7);
    EXPECT_EQ(panel->getTitleSprite()->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(storedBest(7), 5);
}

TEST_F(ScorePanelTest, TheCloseButtonHidesRunsItsActionAndAsksForAnAdvertOnce) {
    // Keeps the panel alive once closing has taken it off the scene.
    engine::Retained<CScorePanel> panel(makePanel());
    panel->setScoreInfo(1, 4, 0);
    int closes = 0;
    panel->setCloseBtnCall(engine::CallFunction::create([&closes] { ++closes; }));
    panel->show(scene);
    ticks(30);
    hostCalls();

    tapNode(panel->getCloseButton());
    // A second tap while the panel shrinks away does nothing more.
    tapNode(panel->getCloseButton());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(countAdverts(hostCalls()), 1);
    ticks(30);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(ScorePanelTest, WithoutACloseActionTheButtonOnlyHidesAndAsksForAnAdvert) {
    engine::Retained<CScorePanel> panel(makePanel());
    panel->show(scene);
    ticks(30);
    hostCalls();
    tapNode(panel->getCloseButton());
    ticks(30);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(countAdverts(hostCalls()), 1);
}

TEST_F(ScorePanelTest, TheShownPanelSwallowsEveryTouch) {
    addBackstop();
    CScorePanel* panel = makePanel();
    panel->show(scene);
    ticks(30);
    // A point near the corner, on no button: the panel has to catch the touch there too.
    tap({20, 20});
    EXPECT_EQ(backstopTouches, 0);
}

TEST_F(ScorePanelTest, TheCloseActionIsRetainedAndReplaced) {
    engine::Retained<CScorePanel> panel(makePanel());
    engine::Retained<engine::CallFunction> first(engine::CallFunction::create([] {}));
    // Counted before the panel has the action. Setting it twice must add one reference, not two,
    // and null must give that one back.
    const unsigned held = first->referenceCount();
    panel->setCloseBtnCall(first.get());
    panel->setCloseBtnCall(first.get());
    EXPECT_EQ(first->referenceCount(), held + 1);
    panel->setCloseBtnCall(nullptr);
    EXPECT_EQ(first->referenceCount(), held);
    EXPECT_EQ(panel->getCloseBtnCall(), nullptr);
}

}  // namespace
}  // namespace minigame_test
