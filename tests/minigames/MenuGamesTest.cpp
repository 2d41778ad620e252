/*
 * Plays the mini-games the way a player reaches them: from the menu, through the how-to-play
 * dialog, into the host scene. One test starts the four games in turn and goes back to the menu
 * after each; the other plays card memory to its end and checks the payment. Both call pushMenu
 * first, since play taps the buttons of the menu it stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/FadeTransition.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiNiGameSelectView.h"
#include "minigames/CMiniGameFind.h"
#include "minigames/CMiniGameFlyBird.h"
#include "minigames/CMiniGameMatchCards.h"
#include "minigames/CMiniGamePlayTipDlg.h"
#include "minigames/CMiniGameSort.h"
#include "minigames/HostedGameFixture.h"
#include "minigames/MiniGameFactory.h"

namespace minigame_test {
namespace {

class MenuGamesTest : public HostedGameFixture {
protected:
    // The real menu, pushed with its fade, which has ended on return.
    CMiNiGameSelectView* pushMenu() {
        auto* made = new CMiNiGameSelectView();
        menu = engine::autoreleasedIfInitialised(made, made->init());
        director()->pushScene(engine::FadeTransition::create(menu));
        // 1.1 seconds make 22 steps of 0.05.
        runFor(1.1f);
        return menu;
    }

    // The game button, its how-to-play dialog's play button and the fade to the host scene.
    CLittleGameScene* play(int index) {
        tapNode(menu->getGameButton(index));
        runFor(0.3f);
        CMiniGamePlayTipDlg* dialog = menu->getOpenPlayTip();
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and null goes back for the caller to assert on.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        tapNode(dialog->getPlayButton());
        runFor(1.1f);
        // The cast gives null when some other scene is running, for example when the tap did not
        // start the game.
        return dynamic_cast<CLittleGameScene*>(director()->getRunningScene());
    }

    // Null until pushMenu has run.
    CMiNiGameSelectView* menu = nullptr;
};

TEST_F(MenuGamesTest, EachMenuButtonStartsItsGameInTheHost) {
    pushMenu();
    for (int index = 0; index < 4; ++index) {
        CLittleGameScene* scene = play(index);
        ASSERT_NE(scene, nullptr) << "game " << index;
        CMiniGame* game = scene->getGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getTag(), index);
        EXPECT_EQ(scene->getGameTag(), index);
        // Listed in the order of the menu buttons, because the button index is also the game's
        // tag.
        const std::string names[] = {"CMiniGameFind", "CMiniGameMatchCards", "CMiniGameSort", "CMiniGameFlyBird"};
        EXPECT_EQ(game->typeName(), names[index]);
        // Only the games with a time limit get a clock.
        EXPECT_EQ(scene->getClockLabel() != nullptr, index != 1);
        scene->onkeyBack();
        runFor(0.1f);
        // This has to be an ASSERT: the next round taps this menu's buttons, which makes sense
        // only if it is the running scene again.
        ASSERT_EQ(director()->getRunningScene(), menu);
    }
}

TEST_F(MenuGamesTest, ACardMemoryPlayFromTheMenuPaysItsScoreAndComesBack) {
    pushMenu();
    // Read before the play, so that the payment can be checked as a difference.
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    CLittleGameScene* scene = play(1);
    ASSERT_NE(scene, nullptr);
    auto* cards = dynamic_cast<CMiniGameMatchCards*>(scene->getGame());
    ASSERT_NE(cards, nullptr);
    finishCountdown();
    // Cards of a pair share a tag from 0 to 7, so tapping by tag finds each pair without a wrong
    // guess.
    for (int pair = 0; pair < 8; ++pair) {
        for (brxUISpriteEx* card : cards->getDeck()) {
            if (card->getTag() != pair) continue;
            tapNode(card);
        }
        // Gives the game seven steps to deal with this pair before the next one is tapped.
        runFor(0.35f);
    }
    runFor(0.25f);
    expectPaid(scene, 60, coinsBefore);
}

}  // namespace
}  // namespace minigame_test
