/*
 * Tests the invitation dialog that leads to the game menu: its layout, that its play button pushes
 * the menu with a fade, and that its close button only hides it. SetUp shows a dialog on the home
 * scene and waits until it has opened; tests tap and then look at the director's running scene and
 * scene count.
 */
#include <gtest/gtest.h>

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/FadeTransition.h"
#include "engine/ui/NineSliceSprite.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiNiGameSelectView.h"
#include "minigames/CPlayMiNiGameDialog.h"
#include "minigames/MiniGameFixture.h"

namespace minigame_test {
namespace {

class PlayMiNiGameDialogTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        home = runScene();
        auto* made = new CPlayMiNiGameDialog();
        dialog = engine::autoreleasedIfInitialised(made, made->init());
        dialog->show(nullptr);
        ticks(30);
    }

    engine::Scene* home = nullptr;
    // Held by reference because the tests ask for its parent after it has left the scene.
    engine::Retained<CPlayMiNiGameDialog> dialog;
};

TEST_F(PlayMiNiGameDialogTest, ThePanelHoldsThePictureItsCaptionAndTwoButtons) {
    const engine::Node* panel = dialog->getBackground();
    EXPECT_EQ(panel->getContentSize(), kInvitationSize);
    const float middle = kInvitationSize.width / 2;
    const std::vector<engine::Node*>& children = panel->getChildren();
    ASSERT_GE(children.size(), 4u);
    EXPECT_EQ(children[0]->getPosition(), engine::Point(middle, 240));
    EXPECT_EQ(children[0]->getContentSize().width, 300);
    // The caption is found through the search paths and lies above the picture.
    EXPECT_EQ(children[1]->getPosition(), engine::Point(middle, 240));
    EXPECT_EQ(children[1]->getContentSize().width, 280);
    EXPECT_EQ(dialog->getCloseButton()->getPosition(), engine::Point(570, 310));
    EXPECT_EQ(dialog->getPlayButton()->getPosition(), engine::Point(middle, 90));
    EXPECT_EQ(dialog->getPlayButton()->getChildren().front()->getContentSize().width, 110);
}

TEST_F(PlayMiNiGameDialogTest, PlayPushesANewMenuWithAFadeOnce) {
    tapNode(dialog->getPlayButton());
    tapNode(dialog->getPlayButton());
    // Gives the director a chance to change scenes without letting time pass, so the fade is still
    // the running scene.
    tick(0);
    EXPECT_NE(dynamic_cast<engine::FadeTransition*>(director()->getRunningScene()), nullptr);
    // The home scene and one menu; a second push from the double tap would make it 3.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    ticks(70);
    EXPECT_NE(dynamic_cast<CMiNiGameSelectView*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(PlayMiNiGameDialogTest, CloseOnlyHides) {
    tapNode(dialog->getCloseButton());
    // Comes while the dialog is closing, so it must push nothing: the count stays at 1.
    tapNode(dialog->getPlayButton());
    ticks(30);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

}  // namespace
}  // namespace minigame_test
