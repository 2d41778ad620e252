/*
 * Exercises the play tip dialog on a running scene: where its panel puts the pictures and buttons,
 * which caption a language gives, and what the two buttons do with the play action. A dialog from
 * showDialog carries an action that counts into plays and has already popped in. Tests then tap a
 * button and compare plays, but let more ticks pass before they expect the dialog off the scene,
 * since hiding is animated.
 */
#include <gtest/gtest.h>

#include "engine/action/CallFunction.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Language.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/NineSliceSprite.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiniGamePlayTipDlg.h"
#include "minigames/MiniGameFixture.h"

namespace minigame_test {
namespace {

class PlayTipDlgTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        scene = runScene();
    }

    // A dialog as the menu makes it, with a play action that counts, shown and popped in.
    CMiniGamePlayTipDlg* showDialog() {
        auto* dialog = new CMiniGamePlayTipDlg();
        engine::autoreleasedIfInitialised(dialog, dialog->init());
        dialog->setContentFile("minigame/english/x_t_22.png", "minigame/english/x_t_24.png",
                               "minigame/common/x_pic_7.png");
        dialog->setPlayCall(engine::CallFunction::create([this] { ++plays; }));
        dialog->show(nullptr);
        // Thirty ticks carry the dialog past its opening animation, so the taps that follow meet
        // it at rest.
        ticks(30);
        return dialog;
    }

    // The panel's children that are plain pictures, in order.
    static std::vector<engine::Node*> contentOf(CMiniGamePlayTipDlg* dialog) {
        std::vector<engine::Node*> pictures;
        // The brxUISpriteEx children are left out, so the count covers the pictures that
        // setContentFile adds: 3 after one call, 6 after two.
        for (engine::Node* child : dialog->getBackground()->getChildren())
            if (!dynamic_cast<brxUISpriteEx*>(child)) pictures.push_back(child);
        return pictures;
    }

    engine::Scene* scene = nullptr;
    int plays = 0;
};

TEST_F(PlayTipDlgTest, TheContentIsCentredOnThePanel) {
    CMiniGamePlayTipDlg* dialog = showDialog();
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getBackground()->getContentSize(), kPlayTipSize);
    const std::vector<engine::Node*> content = contentOf(dialog);
    ASSERT_EQ(content.size(), 3u);
    const float middle = kPlayTipSize.width / 2;
    EXPECT_EQ(content[0]->getPosition(), engine::Point(middle, 590));
    EXPECT_EQ(content[0]->getContentSize().width, titleWidth(1, false));
    EXPECT_EQ(content[1]->getPosition(), engine::Point(middle, 490));
    EXPECT_EQ(content[2]->getPosition(), engine::Point(middle, 290));
    EXPECT_EQ(dialog->getCloseButton()->getPosition(), engine::Point(485, 605));
    EXPECT_EQ(dialog->getPlayButton()->getPosition(), engine::Point(middle, 70));

    // A second call adds three more pictures over the first.
    dialog->setContentFile("minigame/english/x_t_16.png", "minigame/english/x_t_18.png", "minigame/common/x_pic_6.png");
    EXPECT_EQ(contentOf(dialog).size(), 6u);
}

TEST_F(PlayTipDlgTest, ThePlayCaptionFollowsTheDeviceLanguage) {
    for (bool chinese : {false, true}) {
        // Set before showDialog, and with a new dialog in each pass, so the test covers a language
        // known when the dialog is built, not a change while it is shown.
        engine::setCurrentLanguage(chinese ? engine::Language::Chinese : engine::Language::English);
        CMiniGamePlayTipDlg* dialog = showDialog();
        const engine::Node* caption = dialog->getPlayButton()->getChildren().front();
        EXPECT_EQ(caption->getContentSize().width, chinese ? 130 : 131);
    }
}

TEST_F(PlayTipDlgTest, ThePlayButtonRunsThePlayActionThenHides) {
    CMiniGamePlayTipDlg* dialog = showDialog();
    // Leaving the scene drops the scene's hold on the dialog; this reference keeps it alive for
    // the getParent check after the ticks.
    engine::Retained<CMiniGamePlayTipDlg> keep(dialog);
    tapNode(dialog->getPlayButton());
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(dialog->isClosing());
    ticks(30);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(PlayTipDlgTest, TheCloseButtonNeverRunsThePlayAction) {
    CMiniGamePlayTipDlg* dialog = showDialog();
    engine::Retained<CMiniGamePlayTipDlg> keep(dialog);
    tapNode(dialog->getCloseButton());
    // The play button under a shrinking dialog does nothing any more.
    tapNode(dialog->getPlayButton());
    ticks(30);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// Regression: a second tap on the play button while the dialog shrinks away runs nothing.
TEST_F(PlayTipDlgTest, ThePlayButtonActsOncePerShowing) {
    CMiniGamePlayTipDlg* dialog = showDialog();
    engine::Retained<CMiniGamePlayTipDlg> keep(dialog);
    tapNode(dialog->getPlayButton());
    tapNode(dialog->getPlayButton());
    EXPECT_EQ(plays, 1);

    // Shown again, it acts again.
    ticks(30);
    // The same dialog is shown a second time, which the reference in keep makes possible after its
    // removal; plays goes on from 1 to 2.
    dialog->show(nullptr);
    ticks(30);
    tapNode(dialog->getPlayButton());
    EXPECT_EQ(plays, 2);
}

TEST_F(PlayTipDlgTest, WithoutAPlayActionThePlayButtonOnlyHides) {
    CMiniGamePlayTipDlg* dialog = showDialog();
    engine::Retained<CMiniGamePlayTipDlg> keep(dialog);
    // Replaces the counting action from showDialog, so the tap has nothing to run and plays has to
    // stay 0.
    dialog->setPlayCall(nullptr);
    tapNode(dialog->getPlayButton());
    ticks(30);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(plays, 0);
}

TEST_F(PlayTipDlgTest, ThePlayActionIsRetainedAndReplaced) {
    engine::Retained<CMiniGamePlayTipDlg> dialog(showDialog());
    engine::CallFunction* first = dialog->getPlayCall();
    engine::Retained<engine::CallFunction> keep(first);
    // The count already includes the dialog's reference and the one in keep. Setting the same
    // action again must leave it as it is; clearing it must give back exactly the dialog's one,
    // while keep lets the count still be read.
    const unsigned held = first->referenceCount();
    dialog->setPlayCall(first);
    EXPECT_EQ(first->referenceCount(), held);
    dialog->setPlayCall(nullptr);
    EXPECT_EQ(first->referenceCount(), held - 1);
    EXPECT_EQ(dialog->getPlayCall(), nullptr);
}

}  // namespace
}  // namespace minigame_test
