/*
 * Drives a MySprite button through taps and single touch phases, and checks its tint, scale,
 * callback, click sound and hit rectangle. Most tests place a 100 by 60 button on the fixture's
 * scene at one fixed point. Results are read from the callback counter, from the recorded
 * startEffect calls, and from the backstop, which counts the touches that no button claimed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "foundation/Audio.h"
#include "foundation/MySprite.h"
#include "foundation/ScreenTestFixture.h"

namespace {

using engine::Colour3;
using engine::Point;

constexpr const char* kClickFile = "audio/click_sub.wav";

class MySpriteTest : public screen_test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The hit rectangles and rect() values expected below all rest on this size.
        writePicture("button.png", 100, 60);
        folder.write(kClickFile, "RIFF a click");
        // The backstop is a child of the scene, so it still counts there after a button has
        // removed itself.
        addBackstop();
    }

    // A 100 × 60 button centred on (360, 640) of the scene whose callback counts its firings.
    MySprite* addButton(engine::Node* parent = nullptr) {
        MySprite* button = MySprite::create("button.png", [this](engine::Node*) { ++fired; });
        button->setPosition(360, 640);
        (parent ? parent : scene)->addChild(button);
        return button;
    }

    // Looks for the click's name anywhere in the recorded path, so a folder in front of it does
    // not matter.
    std::size_t clicks() const {
        std::size_t count = 0;
        for (const engine::AudioCall& call : audio->callsOf("startEffect"))
            if (call.file.find(kClickFile) != std::string::npos) ++count;
        return count;
    }

    // Raised by the callback that addButton installs; a test that replaces that callback has to
    // raise it itself.
    int fired = 0;
};

const Point kCentre{360, 640};
const Point kOutside{360, 800};

// The limit is on the length of the whole name, so "a" is refused like a "#" with no frame name
// behind it.
TEST_F(MySpriteTest, NamesOfFewerThanTwoCharactersGiveNoButton) {
    EXPECT_EQ(MySprite::create("", nullptr), nullptr);
    EXPECT_EQ(MySprite::create("#", nullptr), nullptr);
    EXPECT_EQ(MySprite::create("a", nullptr), nullptr);
}

// The button has a listener but no area. Even a tap exactly on its position falls through to the
// backstop, although edges count as inside for a button with a size.
TEST_F(MySpriteTest, AMissingFrameGivesAnEmptyButtonThatStillListens) {
    MySprite* button = MySprite::create("#missing.png", [this](engine::Node*) { ++fired; });
    ASSERT_NE(button, nullptr);
    button->setPosition(kCentre);
    scene->addChild(button);
    EXPECT_EQ(button->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(director()->getEventDispatcher()->listenersForTarget(button).size(), 1u);
    tap(kCentre);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(backstopTouches, 1);
}

TEST_F(MySpriteTest, AButtonFromASheetFrame) {
    testing_support::writeSheet(folder.path(), "sheet", testing_support::framesInRow({{"ok.png", {40, 30}}}));
    // The sheet has to be loaded before the button is made. Its frame is called "ok.png"; the "#"
    // in the name given to create only marks it as a sheet frame.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    MySprite* button = MySprite::create("#ok.png", nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(button->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(MySpriteTest, ATapTintsGreyAndFiresOnceOnReleaseInsideWithTheClick) {
    MySprite* button = addButton();
    touchDown(kCentre);
    EXPECT_EQ(button->getColour(), Colour3(166, 166, 166));
    EXPECT_EQ(fired, 0);
    // 30 from the centre is still inside, as half the width is 50.
    touchMove({kCentre.x + 30, kCentre.y});
    EXPECT_EQ(button->getColour(), Colour3(166, 166, 166)) << "the tint stays while the finger moves";
    touchUp({kCentre.x + 30, kCentre.y});
    EXPECT_EQ(button->getColour(), Colour3::white);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(backstopTouches, 0) << "the button swallows what it claims";
}

TEST_F(MySpriteTest, ReleasingOutsideRestoresCallsTheReleaseCallbackAndDoesNotFire) {
    MySprite* button = addButton();
    int released = 0;
    button->setTouchReleaseCallBack([&released](engine::Node*) { ++released; });
    touchDown(kCentre);
    touchMove(kOutside);
    touchUp(kOutside);
    EXPECT_EQ(button->getColour(), Colour3::white);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(MySpriteTest, ACancelledTouchRestoresTheButtonWithoutFiring) {
    MySprite* button = addButton();
    button->setScale(2);
    button->setEnableChangeScale(true, 0.95f);
    // The press scale replaces the button's own scale and does not multiply it: 0.95 is expected,
    // not 2 × 0.95 = 1.9.
    touchDown(kCentre);
    ASSERT_EQ(button->getColour(), Colour3(166, 166, 166));
    ASSERT_FLOAT_EQ(button->getScale(), 0.95f);
    touchCancel(kCentre);
    EXPECT_EQ(button->getColour(), Colour3::white);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(MySpriteTest, WithCalledBeginItFiresOnTouchDownWhilePressedAndNotAgain) {
    MySprite* button = addButton();
    // Taken inside the callback, so it shows that the tint is applied before the callback runs.
    Colour3 colourWhenFired;
    button->setCallback([&](engine::Node* node) {
        ++fired;
        colourWhenFired = node->getColour();
    });
    button->setCalledBegin();
    touchDown(kCentre);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(colourWhenFired, Colour3(166, 166, 166));
    touchUp(kCentre);
    EXPECT_EQ(fired, 1);
}

TEST_F(MySpriteTest, PressScaleFollowsEverySetScale) {
    MySprite* button = addButton();
    button->setScale(2);
    button->setEnableChangeScale(true, 1.5f);
    touchDown(kCentre);
    EXPECT_FLOAT_EQ(button->getScale(), 1.5f);
    touchUp(kCentre);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
    // Changes only the scale shown. The value that a release restores is still the 2 from
    // setScale, so the next tap ends at 2 and not 3.
    button->changeScale(3);
    touchDown(kCentre);
    touchUp(kCentre);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f) << "changeScale leaves the restored scale alone";
}

TEST_F(MySpriteTest, ThePreColourIsWhatAReleaseRestores) {
    MySprite* button = addButton();
    button->setColour({10, 20, 30});
    // Differs from the colour just set, so the check after the tap tells which of the two is
    // restored.
    button->setPreColor({1, 2, 3});
    tap(kCentre);
    EXPECT_EQ(button->getColour(), Colour3(1, 2, 3));
    button->setEndableChangeColor(false);
    button->setColour({9, 9, 9});
    tap(kCentre);
    EXPECT_EQ(button->getColour(), Colour3(9, 9, 9));
    EXPECT_EQ(fired, 2);
}

TEST_F(MySpriteTest, VisibilitySetsTheEnabledFlag) {
    MySprite* button = addButton();
    button->setEnabled(false);
    tap(kCentre);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(backstopTouches, 1) << "a disabled button claims nothing";
    // Showing the button also enables it, which undoes the setEnabled(false) above.
    button->setVisible(true);
    EXPECT_TRUE(button->isEnabled());
    tap(kCentre);
    EXPECT_EQ(fired, 1);
    button->setVisible(false);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(MySpriteTest, AButtonUnderAHiddenParentLetsTheTapThrough) {
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    // The button itself stays visible and enabled; the hidden parent alone keeps it from claiming
    // the tap.
    addButton(parent);
    parent->setVisible(false);
    tap(kCentre);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(backstopTouches, 1);
}

TEST_F(MySpriteTest, TheSoundSwitchAndTheButtonsOwnFlagSilenceTheClick) {
    MySprite* button = addButton();
    button->setEndablePlayDefaultSound(false);
    tap(kCentre);
    EXPECT_EQ(clicks(), 0u);
    // The button's own flag goes back on first, so the second silence can come only from the
    // global switch. Neither switch stops the callback.
    button->setEndablePlayDefaultSound(true);
    Audio::getInstance()->setSoundCanPlay(false);
    tap(kCentre);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(fired, 2);
}

TEST_F(MySpriteTest, TheFrontMostOfTwoOverlappingButtonsGetsTheTap) {
    int backFired = 0;
    MySprite* back = MySprite::create("button.png", [&backFired](engine::Node*) { ++backFired; });
    back->setPosition(kCentre);
    scene->addChild(back);
    // Added after the other button at the same place, which puts it in front.
    addButton();
    tap(kCentre);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(backFired, 0);
}

TEST_F(MySpriteTest, TheResponseScaleSizesTheHitRectangleAboutTheCentre) {
    struct Case {
        float responseScale;
        Point offset;  // from the centre of the 100 × 60 button
        bool hits;
    };
    // The half size is 50 by 30 times the response scale, with the edges inside. At 1.2 it is 60
    // by 36, so (60, 36) hits and (61, 0) misses; at 0.5 it is 25 by 15, so (0, -16) misses.
    const Case cases[] = {
        {1.0f, {50, 30}, true}, {1.0f, {51, 0}, false}, {1.2f, {60, 36}, true},  {1.2f, {61, 0}, false},
        {0.5f, {25, 15}, true}, {0.5f, {26, 0}, false}, {0.5f, {0, -16}, false},
    };
    MySprite* button = addButton();
    for (const Case& c : cases) {
        fired = 0;
        button->setResponseScale(c.responseScale);
        tap(kCentre + c.offset);
        EXPECT_EQ(fired == 1, c.hits) << "scale " << c.responseScale << " at " << c.offset;
    }
}

TEST_F(MySpriteTest, ACallbackMayRemoveItsOwnButton) {
    MySprite* button = addButton();
    // Removing the node drops its last reference while the button is still handling the release,
    // so the button has to outlive its own callback.
    button->setCallback([this](engine::Node* node) {
        ++fired;
        node->removeFromParent();
    });
    tick(0);  // the scene holds the only reference now
    tap(kCentre);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the backstop
}

TEST_F(MySpriteTest, RectIgnoresTheScale) {
    MySprite* button = addButton();
    button->setScale(3);
    // The corner is 360 - 50 = 310 and 640 - 30 = 610. With the scale applied, the size would be
    // 300 by 180.
    EXPECT_EQ(button->rect(), engine::Rect(310, 610, 100, 60));
}

}  // namespace
