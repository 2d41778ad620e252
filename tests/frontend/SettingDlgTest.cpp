/*
 * Opens the settings dialog in a running scene, drives it by taps, and checks what each tap leaves
 * behind: stored settings, state pictures, knob places, clicks, calls to the host and requests to
 * the promotion server. Tests call openDialog() first, since it fills the scene and dialog
 * pointers that the helpers read; one that needs another language or audio state sets it before
 * that call. Taps take window points, mostly from onPanel(), while expected positions are given
 * relative to the panel through vec2Creater().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"
#include "foundation/Audio.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "frontend/SettingDlg.h"
#include "promotion/CAdMenuButton.h"

using engine::Node;
using engine::Point;

namespace frontend_test {
namespace {

// The panel lies 10 below the window's centre; controls are placed from its centre.
Point onPanel(float x, float y) { return {360 + x, 640 - 10 + y}; }

class SettingDlgTest : public FrontendFixture {
protected:
    SettingDlg* openDialog() {
        scene = runScene();
        dialog = new SettingDlg();
        dialog->init();
        // Hands the reference from new to the release pool. The scene holds the dialog from
        // addChild() on, so it has to be added before the ticks below.
        dialog->autorelease();
        scene->addChild(dialog, 200);
        // Past the pop-in.
        ticks(30);
        return dialog;
    }

    // Finds a switch's knob by exact position, given as an offset from the panel's centre, among
    // the MySprite children at z-order 1. The place tells the state: music is on at x -170 and off
    // at -47, sound is on at 47 and off at 170. Null means that no knob stands there.
    MySprite* knobAt(Point place) const {
        for (Node* child : dialog->getPanel()->getChildren()) {
            auto* button = dynamic_cast<MySprite*>(child);
            if (button && button->getLocalZOrder() == 1 &&
                button->getPosition() == vec2Creater(place.x, place.y, dialog->getPanel()))
                return button;
        }
        return nullptr;
    }
    // Compares the displayed frame with the cached one of that name; a missing child counts as not
    // showing it.
    bool stateShows(const char* name, const std::string& frame) const {
        auto* state = dialog->getPanel()->getChildByName<engine::Sprite>(name);
        return state && state->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
    // A key that was never written reads as true, the same as a switch that is on.
    static bool stored(const char* key) { return engine::SettingsStore::getInstance()->getBoolForKey(key, true); }
    // Counts the effects started so far, so a test compares it with an earlier count.
    std::size_t clicks() const { return audio->callsOf("startEffect").size(); }

    template <typename T>
    static T* findChild(Node* parent) {
        for (Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    engine::Scene* scene = nullptr;
    SettingDlg* dialog = nullptr;
};

TEST_F(SettingDlgTest, TheDialogDimsTheScreenAndLaysItsControlsOnThePanel) {
    openDialog();
    EXPECT_TRUE(dialog->getIsDialog());
    ASSERT_NE(dialog->getBackgroundLayer()->getColorLayer(), nullptr);
    EXPECT_EQ(dialog->getBackgroundLayer()->getColorLayer()->getOpacity(), 170);
    EXPECT_EQ(dialog->getPanel()->getPosition(), vec2Creater(0, -10));
    EXPECT_NE(knobAt({-170, 68}), nullptr) << "music is on by default";
    EXPECT_NE(knobAt({47, 68}), nullptr) << "sound is on by default";
    EXPECT_TRUE(stateShows(SettingDlg::musicStateName, "shezhi_1_5.png"));
    EXPECT_TRUE(stateShows(SettingDlg::soundStateName, "shezhi_1_5.png"));
    EXPECT_EQ(dialog->getPanel()->getChildByName(SettingDlg::musicStateName)->getPosition(),
              vec2Creater(-123, 68, dialog->getPanel()));
    EXPECT_EQ(dialog->getPanel()->getChildByName(SettingDlg::soundStateName)->getPosition(),
              vec2Creater(123, 68, dialog->getPanel()));
}

TEST_F(SettingDlgTest, ATapOnTheKnobOrThePictureFlipsTheMusicAndStoresIt) {
    Audio::getInstance()->setMusicCanPlay(false);
    openDialog();
    // Keep this pointer across the taps: knobAt() searches by place, and the checks below must
    // follow the same knob as it moves.
    MySprite* knob = knobAt({-47, 68});
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(stateShows(SettingDlg::musicStateName, "shezhi_1_4_.png"));

    tap(onPanel(-47, 68));
    EXPECT_TRUE(Audio::getInstance()->getMusicCanPlay());
    EXPECT_TRUE(stored("music"));
    EXPECT_TRUE(stateShows(SettingDlg::musicStateName, "shezhi_1_5.png"));
    EXPECT_EQ(knob->getPosition(), vec2Creater(-170, 68, dialog->getPanel()));

    // The picture flips the same switch and moves the same knob.
    tap(onPanel(-123 + 50, 68));
    // That tap was at x -73, 50 right of the picture's centre and 97 away from the knob, which
    // stood at -170.
    EXPECT_FALSE(stored("music"));
    EXPECT_TRUE(stateShows(SettingDlg::musicStateName, "shezhi_1_4_.png"));
    EXPECT_EQ(knob->getPosition(), vec2Creater(-47, 68, dialog->getPanel()));
    EXPECT_TRUE(stored("sound")) << "the switches are independent";
}

TEST_F(SettingDlgTest, TheSoundSwitchClicksWhenSwitchedOffButNotWhenSwitchedOn) {
    openDialog();
    const std::size_t before = clicks();
    tap(onPanel(47, 68));
    EXPECT_FALSE(stored("sound"));
    EXPECT_EQ(clicks(), before + 1);
    // Switching off moved the knob from 47 to 170, so the next tap has to aim there.
    MySprite* knob = knobAt({170, 68});
    ASSERT_NE(knob, nullptr);
    tap(onPanel(170, 68));
    EXPECT_TRUE(stored("sound"));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(knob->getPosition(), vec2Creater(47, 68, dialog->getPanel()));
    EXPECT_TRUE(stateShows(SettingDlg::soundStateName, "shezhi_1_5.png"));
}

TEST_F(SettingDlgTest, ChineseDevicesGetTheChineseStatePictures) {
    engine::setCurrentLanguage(engine::Language::Chinese);
    // Leaves one switch on and one off, so that both Chinese pictures are checked in a single
    // opening.
    Audio::getInstance()->setSoundCanPlay(false);
    openDialog();
    EXPECT_TRUE(stateShows(SettingDlg::musicStateName, "shezhi_1_5_1.png"));
    EXPECT_TRUE(stateShows(SettingDlg::soundStateName, "shezhi_1_4_1.png"));
}

TEST_F(SettingDlgTest, TheFeedbackButtonAsksTheHostForAnEmail) {
    openDialog();
    // The result is dropped on purpose: this clears earlier calls, so the next reading holds only
    // the tap's.
    hostCalls();
    tap(onPanel(0, -93));
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"doSendEmail"}));
}

TEST_F(SettingDlgTest, ThePromotionButtonAsksForRecommendationsAndLetsGoWhenTheDialogCloses) {
    openDialog();
    auto* button = findChild<CAdMenuButton>(dialog->getPanel());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), vec2Creater(0, -246, dialog->getPanel()));
    EXPECT_EQ(button->getContentSize(), engine::Size(260, 90));
    EXPECT_NE(ensureSingleton<CMyGamesManager>()->getDownFinishedCall(), nullptr) << "it receives the callback";

    // Nothing is ready yet: the tap opens nothing and asks the server for the list.
    tap(onPanel(0, -246));
    // The request arrives on the server's own time, hence the wait. It must be an ASSERT, as
    // front() on an empty list is undefined.
    ASSERT_TRUE(promotion.server.waitForRequests(1, std::chrono::seconds(10)));
    EXPECT_EQ(promotion.server.requests().front().target, "/api/Promotion?type=2&sn=");
    EXPECT_EQ(scene->getChildByTag(CAdMenuButton::kPopViewTag), nullptr);

    // The close button. The dialog may be gone after this tap, so only the games manager is asked
    // below.
    tap(onPanel(260, 366));
    tick();
    EXPECT_EQ(ensureSingleton<CMyGamesManager>()->getDownFinishedCall(), nullptr);
}

TEST_F(SettingDlgTest, OnlyTheCloseButtonClosesTheDialog) {
    openDialog();
    int reached = 0;
    // Sits behind the dialog, which has z-order 200, and counts the touches that get through to
    // it.
    auto* behind = MySprite::create("#shezhi_1_9.png", [&reached](Node*) { ++reached; });
    behind->setPosition(40, 40);
    scene->addChild(behind);
    tap({40, 40});
    tap({700, 1260});
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(dialog->getParent(), scene);
    // Closing takes the dialog out of the scene; this reference keeps it alive for the getParent()
    // check.
    engine::Retained<SettingDlg> held(dialog);
    tap(onPanel(260, 366));
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(stored("music"));
}

}  // namespace
}  // namespace frontend_test
