/*
 * Builds buttons through the various create forms and drives them with simulated touches in a
 * running scene, checking pictures, titles, clicks, sounds and object lifetimes. A press switches
 * the inner control button to its pressed node, and a lift inside runs the end action with the
 * button, or its chosen sender, as target. Buttons made from picture names belong to the release
 * pool, whereas the forms with a title text leave one reference for the caller to release. The
 * touch sound and the log sink are shared by the whole program, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxUIButton.h"

namespace {

using engine::ControlButton;
using engine::Point;
using engine::Size;

const Point kCentre{360, 640};
// The 120 × 60 button centred on kCentre spans x 300 to 420 and y 610 to 670.
const Point kOutside{360, 800};

// One line received by the Android log sink, kept whole so that its priority and tag can be
// checked along with its text.
struct AndroidLine {
    engine::LogPriority priority;
    std::string tag;
    std::string line;
};

class brxUIButtonTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        picture("normal.png", 120, 60);
        picture("down.png", 130, 70);
        picture("title.png", 40, 20);
        picture("downTitle.png", 44, 22);
        // The sink captures the fixture, so TearDown must take it out before the fixture goes
        // away.
        engine::setAndroidLogSink(
            [this](engine::LogPriority priority, const std::string& tag, const std::string& line) {
                androidLines.push_back({priority, tag, line});
            });
        scene = runScene();
    }

    void TearDown() override {
        // The sound belongs to the class rather than to a button, so a value left here would be
        // heard in later tests.
        brxUIButton::setTouchMusic("");
        engine::setAndroidLogSink({});
        FunctionsFixture::TearDown();
    }

    // Places the button on kCentre of the scene and records the targets of its clicks.
    brxUIButton* place(brxUIButton* button) {
        button->setPosition(kCentre);
        // The action stores the node it is run with, which lets tests tell the button from another
        // sender.
        button->setEndTouchCallback(
            engine::CallFunctionN::create([this](engine::Node* target) { clickTargets.push_back(target); }));
        scene->addChild(button);
        return button;
    }

    brxUIButton* addButton() { return place(brxUIButton::create("normal.png", "down.png", nullptr, nullptr)); }

    // Relies on sprites bearing the name of their picture. A null node gives the same placeholder
    // as a node that is not a sprite.
    static std::string spriteName(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite ? sprite->getName() : std::string("<no sprite>");
    }

    engine::Scene* scene = nullptr;
    std::vector<engine::Node*> clickTargets;
    std::vector<AndroidLine> androidLines;
};

TEST_F(brxUIButtonTest, NullPressedPictureShowsTheNormalOneAndNoTitles) {
    brxUIButton* button = brxUIButton::create("normal.png", nullptr, nullptr, nullptr);
    EXPECT_EQ(spriteName(button->getNormalNode()), "normal.png");
    EXPECT_EQ(spriteName(button->getDownNode()), "normal.png");
    EXPECT_EQ(button->getNormalTitle(), nullptr);
    EXPECT_EQ(button->getDownTitle(), nullptr);
    EXPECT_EQ(button->getNormalTitleLabel(), nullptr);
    EXPECT_EQ(button->getContentSize(), Size(120, 60));
    // Leaving out the pressed picture is allowed, so no argument check line is written for it.
    EXPECT_TRUE(androidLines.empty());
}

TEST_F(brxUIButtonTest, ControlButtonShowsTheTwoNodesAndSitsInTheMiddle) {
    brxUIButton* button = brxUIButton::create("normal.png", "down.png", "title.png", "downTitle.png");
    ControlButton* control = button->getControlButton();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getParent(), button);
    // Half of the normal picture's 120 x 60.
    EXPECT_EQ(control->getPosition(), Point(60, 30));
    // The control button shows the two nodes as its titles for the normal and highlighted states,
    // which is how a press swaps the pictures.
    EXPECT_EQ(control->getTitleLabelForState(ControlButton::State::Normal), button->getNormalNode());
    EXPECT_EQ(control->getTitleLabelForState(ControlButton::State::Highlighted), button->getDownNode());
    EXPECT_EQ(spriteName(button->getNormalTitle()), "title.png");
    EXPECT_EQ(spriteName(button->getDownTitle()), "downTitle.png");
    EXPECT_EQ(button->getNormalTitle()->getParent(), button->getNormalNode());
    EXPECT_EQ(button->getNormalTitle()->getPosition(), Point(60, 30));
    // Each title is centred in its own picture: half of 130 x 70 is 65, 35, while the normal one
    // sits at 60, 30.
    EXPECT_EQ(button->getDownTitle()->getPosition(), Point(65, 35));
    EXPECT_EQ(button->getNormalTitleLabel(), nullptr);
}

TEST_F(brxUIButtonTest, TapInsideClicksOnceWithTheButtonAsTarget) {
    brxUIButton* button = addButton();
    touchDown(kCentre);
    EXPECT_TRUE(button->getControlButton()->isHighlighted());
    EXPECT_TRUE(button->getDownNode()->isVisible());
    EXPECT_FALSE(button->getNormalNode()->isVisible());
    // Pressing alone is no click; the end action waits for the lift.
    EXPECT_TRUE(clickTargets.empty());
    touchUp(kCentre);
    EXPECT_EQ(clickTargets, std::vector<engine::Node*>{button});
}

TEST_F(brxUIButtonTest, NoClickWhenLiftedOutsideHiddenOrDisabled) {
    struct Case {
        const char* what;
        std::function<void(brxUIButton*)> beforePress;
        std::function<void(brxUIButton*)> whilePressed;
        Point liftAt;
    };
    const auto nothing = [](brxUIButton*) {};
    // Visibility has to hold up to the lift, as the third case hides the button only after the
    // press has begun.
    const Case cases[] = {
        {"lifted outside", nothing, nothing, kOutside},
        {"hidden", [](brxUIButton* b) { b->setVisible(false); }, nothing, kCentre},
        {"hidden while pressed", nothing, [](brxUIButton* b) { b->setVisible(false); }, kCentre},
        {"disabled", [](brxUIButton* b) { b->setEnable(false); }, nothing, kCentre},
    };
    for (const Case& c : cases) {
        brxUIButton* button = addButton();
        clickTargets.clear();
        c.beforePress(button);
        touchDown(kCentre);
        c.whilePressed(button);
        touchUp(c.liftAt);
        EXPECT_TRUE(clickTargets.empty()) << c.what;
        // The old button would still lie under the next case's touch and could add clicks of its
        // own.
        scene->removeChild(button);
    }
}

TEST_F(brxUIButtonTest, ButtonRemovedWhileHeldComesBackUnpressed) {
    brxUIButton* button = addButton();
    // Removing the button drops the scene's reference, so the test needs its own to add the same
    // object again.
    button->retain();
    touchDown(kCentre);
    // The zoom takes time, so the clock is moved on before the scale is expected to have reached
    // 1.1.
    tick(0.05f);
    EXPECT_TRUE(button->getControlButton()->isHighlighted());
    EXPECT_FLOAT_EQ(button->getControlButton()->getScale(), 1.1f);
    scene->removeChild(button, false);
    scene->addChild(button);
    // The lift never reaches the removed button, so the pressed look and the zoom have to be
    // undone by the removal or the return.
    EXPECT_FALSE(button->getControlButton()->isHighlighted());
    EXPECT_FLOAT_EQ(button->getControlButton()->getScale(), 1.0f);
    button->release();
}

TEST_F(brxUIButtonTest, ZoomOnTouchDownCanBeSwitchedOff) {
    brxUIButton* button = addButton();
    button->setZoomOnTouchDown(false);
    touchDown(kCentre);
    tick(0.05f);
    EXPECT_FLOAT_EQ(button->getControlButton()->getScale(), 1.0f);
    touchUp(kCentre);
    // Switching off the zoom affects the look alone, and the tap still clicks.
    EXPECT_EQ(clickTargets.size(), 1u);
}

TEST_F(brxUIButtonTest, ClickIsSilentUntilAClassWideSoundIsSet) {
    folder.write("click.wav", "sound bytes");
    brxUIButton* button = addButton();
    tap(kCentre);
    EXPECT_TRUE(audio->callsOf("startEffect").empty());
    // The name has no dot, so the sound suffix is added and click.wav is played.
    brxUIButton::setTouchMusic("click");
    tap(kCentre);
    ASSERT_EQ(audio->callsOf("startEffect").size(), 1u);
    EXPECT_EQ(audio->callsOf("startEffect")[0].file, "click.wav");
    // This flag silences one button and leaves the class-wide sound set: the third tap adds a
    // click but no further start.
    button->playTouchMusic = false;
    tap(kCentre);
    EXPECT_EQ(audio->callsOf("startEffect").size(), 1u);
    EXPECT_EQ(clickTargets.size(), 3u);
}

TEST_F(brxUIButtonTest, TitleTextFormsGiveLabelsAndAreOwnedByTheCaller) {
    // The label colour is taken from the global data; it has no alpha there, so the label is
    // expected to be opaque at 255.
    brxUiGlobalData::getInstance()->textColor = {10, 20, 30};
    struct Case {
        const char* what;
        std::function<brxUIButton*()> make;
        Size size;
    };
    const Case cases[] = {
        {"nodes and a title",
         [] {
             return brxUIButton::create(engine::Sprite::create("normal.png"), engine::Sprite::create("down.png"), "OK");
         },
         Size(120, 60)},
        {"colours and a title",
         [] {
             return brxUIButton::create(engine::Colour4(255, 0, 0, 200), engine::Colour4(0, 255, 0, 100), Size(90, 40),
                                        "OK");
         },
         Size(90, 40)},
        {"pictures and a font",
         [] { return brxUIButton::createWithFntTitle("normal.png", "down.png", "OK", "fonts/other.ttf"); },
         Size(120, 60)},
    };
    // One case passes a font of its own, and the shared font name must be the same afterwards or
    // later labels would change.
    const std::string fontBefore = brxUiGlobalData::getInstance()->fontName;
    for (const Case& c : cases) {
        brxUIButton* button = c.make();
        // Draining removes any reference the pool holds, so the remaining count of 1 is the
        // caller's.
        engine::ReleasePool::instance().drain();
        EXPECT_EQ(button->referenceCount(), 1u) << c.what;
        EXPECT_EQ(button->getContentSize(), c.size) << c.what;
        engine::Label* normalLabel = button->getNormalTitleLabel();
        engine::Label* downLabel = button->getDownTitleLabel();
        ASSERT_NE(normalLabel, nullptr) << c.what;
        ASSERT_NE(downLabel, nullptr) << c.what;
        EXPECT_EQ(normalLabel->getString(), "OK") << c.what;
        EXPECT_EQ(normalLabel->getTextColour(), engine::Colour4(10, 20, 30, 255)) << c.what;
        // A text title is reached through the label getter, while this getter stays null.
        EXPECT_EQ(button->getNormalTitle(), nullptr) << c.what;
        EXPECT_EQ(brxUiGlobalData::getInstance()->fontName, fontBefore) << c.what;
        // Without this release the button would leak, as nothing else owns it.
        button->release();
    }
}

TEST_F(brxUIButtonTest, WrappedNodesAreCentredInAnEmptyNodeOfTheNormalSize) {
    engine::Sprite* normal = engine::Sprite::create("normal.png");
    engine::Sprite* down = engine::Sprite::create("down.png");
    brxUIButton* button = brxUIButton::create(normal, down, "OK");
    EXPECT_EQ(normal->getParent(), button->getNormalNode());
    EXPECT_EQ(button->getNormalNode()->getContentSize(), Size(120, 60));
    // The pressed wrapper takes the normal size, not the 130 x 70 of its sprite. Centred at 60,
    // 30, that sprite reaches 5 beyond the wrapper on each side.
    EXPECT_EQ(button->getDownNode()->getContentSize(), Size(120, 60));
    EXPECT_EQ(normal->getPosition(), Point(60, 30));
    EXPECT_EQ(down->getPosition(), Point(60, 30));
    // The label hangs on the caller's node inside the wrapper, so it follows that node when it
    // moves.
    EXPECT_EQ(button->getNormalTitleLabel()->getParent(), normal);
    EXPECT_EQ(button->getNormalTitleLabel()->getPosition(), Point(60, 30));
    button->release();
}

TEST_F(brxUIButtonTest, ColourLayersTakeTheColoursAndTheirAlphaAsOpacity) {
    brxUIButton* button =
        brxUIButton::create(engine::Colour4(255, 0, 0, 200), engine::Colour4(0, 255, 0, 100), Size(90, 40), "OK");
    // The layer made for each colour is the first child of the wrapper node.
    auto* normal = dynamic_cast<engine::ColourLayer*>(button->getNormalNode()->getChildren().front());
    auto* down = dynamic_cast<engine::ColourLayer*>(button->getDownNode()->getChildren().front());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(normal->getColour(), engine::Colour3(255, 0, 0));
    // The colour itself has three parts; the fourth, 200, becomes the layer's opacity.
    EXPECT_EQ(normal->getOpacity(), 200);
    EXPECT_EQ(down->getColour(), engine::Colour3(0, 255, 0));
    EXPECT_EQ(down->getOpacity(), 100);
    EXPECT_EQ(normal->getContentSize(), Size(90, 40));
    // The layer fills its wrapper.
    EXPECT_EQ(normal->getBoundingBox(), engine::Rect(0, 0, 90, 40));
    button->release();
}

TEST_F(brxUIButtonTest, MissingPictureNameOrNodeWritesTheArgumentCheckLine) {
    struct Case {
        const char* what;
        std::function<brxUIButton*()> make;
        const char* line;
    };
    // The cast on the last null selects the form that takes a title node, since a bare nullptr
    // could also stand for a text.
    const Case cases[] = {
        {"no normal picture", [] { return brxUIButton::create(nullptr, "down.png", nullptr, nullptr); },
         "guilib/Classes/gui/brxUIButton function:init line:19"},
        {"no normal node",
         [] { return brxUIButton::create(nullptr, engine::Node::create(), static_cast<engine::Node*>(nullptr)); },
         "guilib/Classes/gui/brxUIButton function:init line:90"},
        {"no pressed node",
         [] { return brxUIButton::create(engine::Node::create(), nullptr, static_cast<engine::Node*>(nullptr)); },
         "guilib/Classes/gui/brxUIButton function:init line:90"},
    };
    for (const Case& c : cases) {
        // Each case must write exactly one line, so the lines of the case before are dropped.
        androidLines.clear();
        brxUIButton* button = c.make();
        ASSERT_EQ(androidLines.size(), 1u) << c.what;
        EXPECT_EQ(androidLines[0].priority, engine::LogPriority::Error) << c.what;
        EXPECT_EQ(androidLines[0].tag, "brxAssert") << c.what;
        // The whole text is compared, including the number at its end, so that number is part of
        // the expected output and does not follow edits to the source.
        EXPECT_EQ(androidLines[0].line, c.line) << c.what;
        // The button carries on, showing nothing where a picture or node is missing.
        ASSERT_NE(button, nullptr) << c.what;
        EXPECT_NE(button->getNormalNode(), nullptr) << c.what;
        EXPECT_NE(button->getDownNode(), nullptr) << c.what;
    }
}

TEST_F(brxUIButtonTest, ClickCallbackSetterRetainsTheNewActionAndReleasesTheOld) {
    engine::CallFunction* first = engine::CallFunction::create([] {});
    engine::CallFunction* second = engine::CallFunction::create([] {});
    // With these references the actions outlive the drain below, which leaves each at a count of 1
    // for the test alone.
    first->retain();
    second->retain();
    brxUIButton* button = brxUIButton::create("normal.png", "down.png", nullptr, nullptr);
    // The picture form hands its button to the pool, so without this reference the drain would
    // destroy it.
    button->retain();
    engine::ReleasePool::instance().drain();
    button->setEndTouchCallback(first);
    // Setting the same action again must neither add a reference nor free it: the count stays at
    // 2, one for the test and one for the button.
    button->setEndTouchCallback(first);
    EXPECT_EQ(first->referenceCount(), 2u);
    // Both setter names fill the same slot, so this call replaces the action set through the other
    // one.
    button->setTouchEndCallback(second);
    EXPECT_EQ(button->getEndTouchCallback(), second);
    EXPECT_EQ(first->referenceCount(), 1u);
    EXPECT_EQ(second->referenceCount(), 2u);
    // The last reference to the button goes here, and the button gives up its action with it.
    button->release();
    EXPECT_EQ(second->referenceCount(), 1u);
    first->release();
    second->release();
}

TEST_F(brxUIButtonTest, SenderCanBeAnotherNode) {
    brxUIButton* button = addButton();
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    // The sender replaces the button as target of the end action, though the touch still lands on
    // the button.
    button->sender = other;
    tap(kCentre);
    EXPECT_EQ(clickTargets, std::vector<engine::Node*>{other});
}

}  // namespace
