/*
 * Drives a button with simulated touches and checks the events it reports, the look it shows for
 * its state, its zoom and its size. The fixture puts a button with a normal and a highlighted
 * picture title into the scene and adds a handler that writes the events it hears to a list by
 * name. Tests send touches, sometimes let time pass so that the zoom can finish, and compare the
 * list. A backstop counts the touches the button leaves unclaimed. Several tests change, disable
 * or remove the button in the middle of a press, where leftover press state would show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/NineSliceSprite.h"

namespace ui_test {
namespace {

using engine::ControlButton;
using engine::NineSliceSprite;
using engine::Point;
using engine::Size;
using Event = ControlButton::EventType;
using State = ControlButton::State;

// Event types are flags that can be joined, so one handler can listen to several. This mask covers
// the eight types that nameOf knows.
constexpr Event everyEvent = Event::TouchDown | Event::DragInside | Event::DragOutside | Event::DragEnter |
                             Event::DragExit | Event::TouchUpInside | Event::TouchUpOutside | Event::TouchCancel;

// Expects a single event, as a handler receives it. A joined mask matches no case and yields "?".
const char* nameOf(Event event) {
    switch (event) {
        case Event::TouchDown:
            return "down";
        case Event::DragInside:
            return "dragInside";
        case Event::DragOutside:
            return "dragOutside";
        case Event::DragEnter:
            return "dragEnter";
        case Event::DragExit:
            return "dragExit";
        case Event::TouchUpInside:
            return "upInside";
        case Event::TouchUpOutside:
            return "upOutside";
        case Event::TouchCancel:
            return "cancel";
    }
    return "?";
}

// The button's centre and points inside and outside it (it covers x 310..410, y 615..665).
const Point centre(360, 640);
const Point inside(400, 660);
const Point outside(500, 640);
// Lies outside the button like the point before it, so a move between the two crosses no edge.
const Point farOutside(520, 300);

class ControlButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writePicture("up.png", 100, 50);
        writePicture("down.png", 100, 50);
        normalNode = engine::Sprite::create("up.png");
        downNode = engine::Sprite::create("down.png");
        // The first argument is the title node and the second the background, which is left out
        // here. The button therefore takes its size from the 100 by 50 picture.
        button = ControlButton::create(normalNode, nullptr);
        button->setTitleLabelForState(downNode, State::Highlighted);
        button->setPosition(centre);
        // The handler captures the fixture and writes to its list, so the button must not fire
        // after the fixture is gone.
        button->addHandler(everyEvent, [this](engine::Node* sender, Event event) {
            EXPECT_EQ(sender, button);
            events.push_back(nameOf(event));
        });
        scene->addChild(button);
    }

    // Plain pointers that hold no reference of their own. A test that uses the button while it has
    // no parent has to retain it for that time.
    engine::Sprite* normalNode = nullptr;
    engine::Sprite* downNode = nullptr;
    ControlButton* button = nullptr;
    std::vector<std::string> events;
};

TEST_F(ControlButtonTest, TakesTheSizeOfItsTitle) { EXPECT_EQ(button->getContentSize(), Size(100, 50)); }

TEST_F(ControlButtonTest, TapInsideReportsDownThenUpInsideAndSwallowsTheTouch) {
    addBackstop();
    tap(centre);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_EQ(backstopTouches, 0);
}

TEST_F(ControlButtonTest, TouchOutsideIsNotClaimed) {
    addBackstop();
    tap(outside);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backstopTouches, 1);
}

// One row of the gesture table: a touch sequence and the events it must give, in order. The
// function takes the base fixture because the parameterised one is declared below and needs this
// type first.
struct Gesture {
    // Becomes part of the test name, so it must be unique in the table and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(ControlButtonTest&)> perform;
    std::vector<std::string> expected;
};

// Makes the touch helpers callable from the lambdas in the table, which are not members and cannot
// reach protected ones.
class ControlButtonGestureTest : public ControlButtonTest, public ::testing::WithParamInterface<Gesture> {
public:
    void down(Point p) { touchDown(p); }
    void move(Point p) { touchMove(p); }
    void up(Point p) { touchUp(p); }
    void cancel(Point p) { touchCancel(p); }
};

TEST_P(ControlButtonGestureTest, ReportsTheEventsInTheOrderTheFingerMakesThem) {
    GetParam().perform(*this);
    EXPECT_EQ(events, GetParam().expected);
    // However the gesture ended, by lifting inside, lifting outside or being cancelled, no press
    // state may remain.
    EXPECT_FALSE(button->isPushed());
    EXPECT_FALSE(button->isHighlighted());
}

INSTANTIATE_TEST_SUITE_P(Gestures, ControlButtonGestureTest,
                         ::testing::Values(Gesture{"leaveAndComeBack",
                                                   [](ControlButtonTest& t) {
                                                       // The cast down is valid because the table is run by
                                                       // the parameterised fixture alone.
                                                       auto& g = static_cast<ControlButtonGestureTest&>(t);
                                                       g.down(centre);
                                                       // Each move gives one event. Staying inside gives
                                                       // dragInside, crossing the edge gives dragExit,
                                                       // staying outside gives dragOutside and crossing
                                                       // back gives dragEnter. A crossing is not reported
                                                       // as a plain drag as well.
                                                       g.move(inside);
                                                       g.move(outside);
                                                       g.move(farOutside);
                                                       g.move(centre);
                                                       g.up(centre);
                                                   },
                                                   {"down", "dragInside", "dragExit", "dragOutside", "dragEnter",
                                                    "upInside"}},
                                           Gesture{"liftOutside",
                                                   [](ControlButtonTest& t) {
                                                       auto& g = static_cast<ControlButtonGestureTest&>(t);
                                                       g.down(centre);
                                                       // No further move follows the crossing, so dragExit
                                                       // is the last event before the finger lifts and
                                                       // dragOutside does not occur.
                                                       g.move(outside);
                                                       g.up(outside);
                                                   },
                                                   {"down", "dragExit", "upOutside"}},
                                           Gesture{"systemCancel",
                                                   [](ControlButtonTest& t) {
                                                       auto& g = static_cast<ControlButtonGestureTest&>(t);
                                                       g.down(centre);
                                                       g.cancel(centre);
                                                   },
                                                   {"down", "cancel"}}),
                         [](const ::testing::TestParamInfo<Gesture>& info) { return info.param.name; });

TEST_F(ControlButtonTest, PressedShowsTheHighlightedTitleWhileTheFingerIsInside) {
    EXPECT_TRUE(normalNode->isVisible());
    EXPECT_FALSE(downNode->isVisible());

    touchDown(centre);
    EXPECT_EQ(button->getState(), State::Highlighted);
    EXPECT_TRUE(downNode->isVisible());
    EXPECT_FALSE(normalNode->isVisible());

    // The touch still belongs to the button here, but the highlight follows the finger: it goes
    // off on leaving and comes back on return.
    touchMove(outside);
    EXPECT_EQ(button->getState(), State::Normal);
    EXPECT_TRUE(normalNode->isVisible());

    touchMove(centre);
    EXPECT_TRUE(downNode->isVisible());
    touchUp(centre);
    EXPECT_TRUE(normalNode->isVisible());
    EXPECT_FALSE(downNode->isVisible());
}

TEST_F(ControlButtonTest, DisabledButtonClaimsNothingAndShowsItsDisabledState) {
    addBackstop();
    // A disabled button must let the touch through to what lies behind it, which the backstop
    // count proves.
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), State::Disabled);
    // No disabled title of its own: the normal one shows.
    EXPECT_TRUE(normalNode->isVisible());

    tap(centre);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backstopTouches, 1);
}

TEST_F(ControlButtonTest, ButtonUnderAHiddenAncestorClaimsNothing) {
    addBackstop();
    engine::Node* holder = engine::Node::create();
    // The holder is given no position, so the button stays at the same place in the scene and the
    // same tap reaches it.
    scene->addChild(holder);
    button->removeFromParentAndCleanup(false);
    holder->addChild(button);
    // The button's own visible flag stays true; hit testing has to look at its ancestors too.
    holder->setVisible(false);

    tap(centre);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backstopTouches, 1);

    holder->setVisible(true);
    tap(centre);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
}

TEST_F(ControlButtonTest, ZoomsUpWhilePressedAndBackOnRelease) {
    touchDown(centre);
    // One step as long as the whole zoom brings it to its end, so the scale can be compared with
    // the final value.
    tick(ControlButton::zoomDuration);
    EXPECT_NEAR(button->getScale(), 1.1f, 1e-5);
    touchUp(centre);
    tick(ControlButton::zoomDuration);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-5);
}

TEST_F(ControlButtonTest, WithoutZoomTheScaleStays) {
    button->setZoomOnTouchDown(false);
    touchDown(centre);
    tick(ControlButton::zoomDuration);
    EXPECT_EQ(button->getScale(), 1.0f);
    touchUp(centre);
}

TEST_F(ControlButtonTest, ZoomReturnsToTheRestingScaleNotToOne) {
    button->setScale(0.5f);
    touchDown(centre);
    tick(ControlButton::zoomDuration);
    // The zoom multiplies the resting scale: 0.5 times 1.1 is 0.55.
    EXPECT_NEAR(button->getScale(), 0.55f, 1e-5);
    touchUp(centre);
    // Pressed again while the zoom back is still on its way.
    tick(ControlButton::zoomDuration / 2);
    // The scale is still above 0.5 at this moment. If the button took it as the new resting scale,
    // it would settle too large, so the resting scale has to be remembered across presses.
    touchDown(centre);
    touchUp(centre);
    tick(ControlButton::zoomDuration);
    EXPECT_NEAR(button->getScale(), 0.5f, 1e-5);
}

TEST_F(ControlButtonTest, RemovedWhilePressedComesBackUnpressedAtItsRestingScale) {
    touchDown(centre);
    tick(ControlButton::zoomDuration);
    // Removal drops the parent's reference. This one keeps the button alive until the scene holds
    // it again.
    button->retain();
    button->removeFromParentAndCleanup(false);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(button->isPushed());
    // The scale is back at once, without a tick, because a button outside the scene cannot play a
    // zoom back.
    EXPECT_EQ(button->getScale(), 1.0f);
    touchUp(centre);

    scene->addChild(button);
    button->release();
    // Gives a zoom left over from the first press the chance to run on, which would move the scale
    // away from 1.
    tick(0.1f);
    EXPECT_EQ(button->getScale(), 1.0f);
    EXPECT_TRUE(normalNode->isVisible());
    events.clear();
    tap(centre);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
}

TEST_F(ControlButtonTest, ButtonAddedAgainAfterACleanUpStillTakesTouches) {
    button->retain();
    // Removal with clean-up ends what was running on the button, yet adding it again must bring
    // its touch handling back. The handler added in the set-up has to survive as well, since the
    // events are heard through it.
    button->removeFromParentAndCleanup(true);
    scene->addChild(button);
    button->release();

    tap(centre);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
}

TEST_F(ControlButtonTest, ButtonDisabledWhilePressedDoesNotFireOnRelease) {
    touchDown(centre);
    // Disabling during a press ends it with a cancel straight away, so the move and the lift that
    // follow report nothing.
    button->setEnabled(false);
    touchMove(inside);
    touchUp(centre);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "cancel"}));
}

TEST_F(ControlButtonTest, HandlersHearOnlyTheirEventsAndCanBeRemoved) {
    std::vector<std::string> clicks;
    button->addHandler(Event::TouchUpInside | Event::TouchUpOutside,
                       [&clicks](engine::Node*, Event event) { clicks.push_back(nameOf(event)); });
    tap(centre);
    // The drag ends outside the button, so the click handler hears upOutside and none of the drag
    // events on the way.
    drag(centre, outside, 2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"upInside", "upOutside"}));

    // A handler is removed as a whole if its mask contains the event. The click handler goes
    // although it also listens to TouchUpOutside, and the list below is empty even of "down".
    button->removeHandlers(Event::TouchUpInside);
    events.clear();
    clicks.clear();
    tap(centre);
    EXPECT_TRUE(clicks.empty());
    // The catch-all handler listened to touch-up-inside too, so it went as well.
    EXPECT_EQ(events, (std::vector<std::string>{}));
}

TEST_F(ControlButtonTest, AHandlerMayRemoveTheButton) {
    // The button leaves the tree while it is still reporting its own event, so it must get through
    // the rest of the release without a parent.
    button->addHandler(Event::TouchUpInside, [this](engine::Node* sender, Event) { sender->removeFromParent(); });
    tap(centre);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ControlButtonTest, FrontMostOfTwoOverlappingButtonsGetsTheTap) {
    std::vector<std::string> front;
    ControlButton* other = ControlButton::create(engine::Sprite::create("up.png"), nullptr);
    other->setPosition(centre);
    other->addHandler(Event::TouchDown, [&front](engine::Node*, Event) { front.push_back("down"); });
    // Both buttons cover the same place. The one added later lies in front and claims the touch,
    // so the first hears nothing.
    scene->addChild(other);

    tap(centre);
    EXPECT_EQ(front, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlButtonTest, BackgroundStretchesToTheButtonAndWidensIt) {
    writePicture("panel.png", 140, 30);
    NineSliceSprite* background = NineSliceSprite::create("panel.png");
    button->setBackgroundSpriteForState(background, State::Normal);
    // The button takes the larger value on each axis: 140 from the background's width and 50 from
    // the title's height. The background is then stretched to that size and centred at (70, 25).
    EXPECT_EQ(button->getContentSize(), Size(140, 50));
    EXPECT_EQ(background->getPreferredSize(), Size(140, 50));
    EXPECT_EQ(background->getPosition(), Point(70, 25));

    button->setMargins(30, 5);
    // Margins count on both sides of the title: 100 + 2 × 30 is 160 and 50 + 2 × 5 is 60. Both
    // exceed the 140 by 30 background, and the title moves to the new centre at (80, 30).
    EXPECT_EQ(button->getContentSize(), Size(160, 60));
    EXPECT_EQ(normalNode->getPosition(), Point(80, 30));
}

TEST_F(ControlButtonTest, DefaultLookIsAnEmptyBackgroundAndNoTitle) {
    ControlButton* plain = ControlButton::create();
    ASSERT_NE(plain->getBackgroundSpriteForState(State::Normal), nullptr);
    // A background node exists but has no picture, so it adds nothing to the size, which stays
    // zero without a title.
    EXPECT_FALSE(plain->getBackgroundSpriteForState(State::Highlighted)->hasPicture());
    EXPECT_EQ(plain->getTitleLabelForState(State::Normal), nullptr);
    EXPECT_EQ(plain->getContentSize(), Size());
}

TEST_F(ControlButtonTest, TextTitlesPerStateFallBackToTheNormalOne) {
    ControlButton* labelled = ControlButton::create("OK", "Arial", 30);
    labelled->setTitleForState("Go", State::Highlighted);

    EXPECT_EQ(labelled->getTitleForState(State::Normal), "OK");
    EXPECT_EQ(labelled->getTitleForState(State::Highlighted), "Go");
    // No title was set for the disabled state, so the lookup answers with the normal one.
    EXPECT_EQ(labelled->getTitleForState(State::Disabled), "OK");
    // Setting a text for another state creates a label of its own instead of changing the shared
    // normal one.
    EXPECT_NE(labelled->getTitleLabelForState(State::Normal), labelled->getTitleLabelForState(State::Highlighted));
    EXPECT_GT(labelled->getContentSize().width, 0);

    labelled->setTitleForState("Fine", State::Normal);
    // A title can be any node, such as the sprites of this fixture, so the label has to be cast
    // before its text can be read.
    EXPECT_EQ(dynamic_cast<engine::Label*>(labelled->getTitleLabelForState(State::Normal))->getString(), "Fine");
}

TEST_F(ControlButtonTest, TitleColoursFollowTheState) {
    button->setTitleColourForState({255, 0, 0}, State::Normal);
    button->setTitleColourForState({0, 0, 255}, State::Highlighted);
    EXPECT_EQ(normalNode->getColour(), engine::Colour3(255, 0, 0));

    touchDown(centre);
    // The highlighted colour goes to the title shown in that state, which here is a separate node
    // from the normal title.
    EXPECT_EQ(downNode->getColour(), engine::Colour3(0, 0, 255));
    touchUp(centre);
    // Reading the colour of a state that has none gives the normal one, in the same way as the
    // title texts.
    EXPECT_EQ(button->getTitleColourForState(State::Disabled), engine::Colour3(255, 0, 0));
}

TEST_F(ControlButtonTest, HitTestTakesScaleAndRotationIntoAccount) {
    // Keeps the scale at 1 during the taps, so the spans given below stay exact.
    button->setZoomOnTouchDown(false);
    button->setRotation(90);
    // Turned upright, the 100 × 50 button spans y 590..690 and x 335..385.
    tap({360, 685});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
    events.clear();
    // Each of the two points would give the opposite answer without the rotation. The height 685
    // lies above the unturned button, which ends at y 665, while x 400 lies within its 310..410.
    tap({400, 640});
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace ui_test
