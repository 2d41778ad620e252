/*
 * Drives buttons and image views with simulated touches and checks the phases they report, the
 * picture they show and whether the touch goes on to what lies behind. Widgets are usually placed
 * at `centre` with a callback that appends phase names to `phases`, and the backstop's counter
 * tells how many touches got past them. Both records add up over a whole test and are not reset
 * between taps, so an expected value covers everything since setup. The image view tests reuse the
 * button fixture for its pictures and its listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/WidgetButton.h"
#include "engine/ui/WidgetImageView.h"
#include "support/PictureFixtures.h"

namespace ui_test {
namespace {

using engine::NineSliceSprite;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::TextureType;
using engine::TouchWidget;
using engine::WidgetButton;
using engine::WidgetImageView;
using Phase = TouchWidget::TouchEventType;

const char* nameOf(Phase phase) {
    switch (phase) {
        case Phase::Began:
            return "began";
        case Phase::Moved:
            return "moved";
        case Phase::Ended:
            return "ended";
        case Phase::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the four phases above; it shows up as a mismatch in the
    // expected lists.
    return "?";
}

// The widgets stand at the window's centre; at 80 × 40 they cover x 320..400, y 620..660.
const Point centre(360, 640);
// 30 right of and 10 above the centre, so still within x 320..400 and y 620..660.
const Point inside(390, 650);
// 50 beyond the right edge at x 400, at the height of the centre.
const Point outside(450, 640);

// Supplies three pictures and a recording callback. The fixture keeps no pointer to the widgets; a
// test holds the raw pointer, and the scene keeps the widget alive once it is added.
class WidgetButtonTest : public UiFixture {
protected:
    // The base setup comes first because it clears the caches and sets the search path that the
    // picture names are resolved against. The pressed picture is half as wide and half as high as
    // the other two, so that fitting it to the button has a visible effect.
    void SetUp() override {
        UiFixture::SetUp();
        writePicture("normal.png", 80, 40);
        writePicture("pressed.png", 40, 20);
        writePicture("disabled.png", 80, 40);
    }

    // Places a button at `centre`, hooks it up to `phases` and adds it to the scene with the
    // default order, so of two buttons added this way the later one lies in front.
    WidgetButton* addButton(const std::string& normal, const std::string& pressed, const std::string& disabled,
                            TextureType type = TextureType::LocalFile) {
        WidgetButton* button = WidgetButton::create(normal, pressed, disabled, type);
        button->setPosition(centre);
        listenTo(button);
        scene->addChild(button);
        return button;
    }

    void listenTo(TouchWidget* widget) {
        // Besides recording the phase, the callback checks that the sender is the widget it was
        // registered on. It holds the fixture and the widget as plain pointers, so both must
        // outlive the touches.
        widget->setTouchEventCallback([this, widget](engine::Node* sender, Phase phase) {
            EXPECT_EQ(sender, widget);
            phases.push_back(nameOf(phase));
        });
    }

    std::vector<std::string> phases;
};

// The button takes 80 × 40 from the normal picture. The pressed renderer keeps its own size of 40
// × 20 and is scaled by 80 / 40 = 2 and 40 / 20 = 2 to cover the button, and it sits at half the
// button's size, (40, 20).
TEST_F(WidgetButtonTest, TakesTheNormalPicturesSizeAndScalesTheOthersToIt) {
    WidgetButton* button = addButton("normal.png", "pressed.png", "disabled.png");
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    NineSliceSprite* pressed = button->getRendererPressed();
    EXPECT_EQ(pressed->getContentSize(), Size(40, 20));
    EXPECT_EQ(pressed->getScaleX(), 2.0f);
    EXPECT_EQ(pressed->getScaleY(), 2.0f);
    EXPECT_EQ(pressed->getPosition(), Point(40, 20));
}

// The two null checks are assertions because the lines after them dereference the renderer and its
// sprite. The sprite and the nine-slice must give the same texture, not just equal-looking ones.
TEST_F(WidgetButtonTest, RenderersAreReachableNineSlicesWithTheirInnerSprite) {
    WidgetButton* button = addButton("normal.png", "", "");
    NineSliceSprite* normal = button->getRendererNormal();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(normal->getSprite(), nullptr);
    EXPECT_NE(normal->getSprite()->getTexture(), nullptr);
    EXPECT_EQ(normal->getSprite()->getTexture(), normal->getTexture());
    EXPECT_EQ(normal->getParent(), button);
}

// The backstop lies below the button and would count any touch that got past it, so a count of 0
// shows that the button kept the touch to itself.
TEST_F(WidgetButtonTest, TapReportsBeganThenEndedAndSwallows) {
    addBackstop();
    addButton("normal.png", "pressed.png", "");
    tap(centre);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(backstopTouches, 0);
}

// The second move is outside the button but is still reported, since the button follows the touch
// it claimed at `touchDown`. Only the place of the lift decides the last phase: at x 450 it gives
// "cancelled" instead of "ended".
TEST_F(WidgetButtonTest, DragReportsEveryMoveAndALiftOutsideAsCancelled) {
    addButton("normal.png", "pressed.png", "");
    touchDown(centre);
    touchMove(inside);
    touchMove(outside);
    touchUp(outside);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "moved", "cancelled"}));
}

// The cancel comes at the centre, inside the button, so the phase follows from the kind of event
// and not from the position.
TEST_F(WidgetButtonTest, SystemCancelIsReportedAsCancelled) {
    addButton("normal.png", "", "");
    touchDown(centre);
    touchCancel(centre);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "cancelled"}));
}

// The current renderer follows the finger within a single touch: pressed on the way down, normal
// once it leaves, pressed again when it returns and normal after the lift. The visibility checks
// make sure that the two renderers swap rather than being drawn on top of each other.
TEST_F(WidgetButtonTest, PressedPictureShowsWhileTheFingerIsInside) {
    WidgetButton* button = addButton("normal.png", "pressed.png", "disabled.png");
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererNormal());
    EXPECT_FALSE(button->getRendererPressed()->isVisible());

    touchDown(centre);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererPressed());
    EXPECT_TRUE(button->getRendererPressed()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());

    touchMove(outside);
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererNormal());
    touchMove(centre);
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererPressed());
    touchUp(centre);
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererNormal());
}

// The finger is lifted before the button is disabled, so the pressed and the disabled state are
// each checked alone.
TEST_F(WidgetButtonTest, LooksWithoutAPictureShowTheNormalOne) {
    WidgetButton* button = addButton("normal.png", "", "");
    touchDown(centre);
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererNormal());
    touchUp(centre);
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererNormal());
}

// The first tap passes through to the backstop and leaves `phases` empty. As `phases` is not
// cleared, the last expectation also shows that the second tap is the only one ever reported.
TEST_F(WidgetButtonTest, DisabledButtonShowsItsDisabledPictureAndClaimsNothing) {
    addBackstop();
    WidgetButton* button = addButton("normal.png", "pressed.png", "disabled.png");
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererDisabled());
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());

    tap(centre);
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(backstopTouches, 1);

    button->setEnabled(true);
    tap(centre);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

// The button goes under a holder instead of straight into the scene, so that each of the two can
// be hidden while the other is visible. Each tap reaches the backstop once, 1 + 1 = 2.
TEST_F(WidgetButtonTest, HiddenButtonOrAHiddenAncestorClaimsNothing) {
    addBackstop();
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    WidgetButton* button = WidgetButton::create("normal.png");
    button->setPosition(centre);
    listenTo(button);
    holder->addChild(button);

    button->setVisible(false);
    tap(centre);
    button->setVisible(true);
    holder->setVisible(false);
    tap(centre);
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(backstopTouches, 2);
}

// Unlike a disabled button, this one stays enabled and visible; the touch switch alone lets the
// tap through.
TEST_F(WidgetButtonTest, TouchesSwitchedOffClaimNothing) {
    addBackstop();
    WidgetButton* button = addButton("normal.png", "", "");
    button->setTouchEnabled(false);
    tap(centre);
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(backstopTouches, 1);
}

// The button still handles the whole tap, while the backstop counts the same touch once.
TEST_F(WidgetButtonTest, WithoutSwallowingTheTouchAlsoReachesWhatLiesBehind) {
    addBackstop();
    WidgetButton* button = addButton("normal.png", "", "");
    button->setSwallowTouches(false);
    tap(centre);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(backstopTouches, 1);
}

// The first move finds the knob enabled and disables it from within the callback; the second is
// still delivered and finds it disabled, hence {true, false}. The enabled state is consulted when
// a touch begins, not for the moves that follow.
TEST_F(WidgetButtonTest, MovesStillReachAButtonDisabledDuringTheTouch) {
    WidgetButton* knob = addButton("normal.png", "", "");
    std::vector<bool> enabledAtMove;
    knob->setTouchEventCallback([&](engine::Node*, Phase phase) {
        if (phase != Phase::Moved) return;
        enabledAtMove.push_back(knob->isEnabled());
        knob->setEnabled(false);
    });
    touchDown(centre);
    touchMove(inside);
    touchMove(centre);
    touchUp(centre);
    EXPECT_EQ(enabledAtMove, (std::vector<bool>{true, false}));

    // Once disabled, the next touch is not claimed at all.
    enabledAtMove.clear();
    drag(centre, inside, 2);
    EXPECT_TRUE(enabledAtMove.empty());
}

// Each tap tells the turned shape from the unturned one. (360, 675) lies above the unturned top
// edge at 660 but below the turned one at 680, so it hits. (395, 640) lies within the unturned
// 320..400 but beyond the turned edge at 380, so it misses. One pair of phases is left.
TEST_F(WidgetButtonTest, RotatedButtonIsHitInsideItsTurnedPicture) {
    WidgetButton* knob = addButton("normal.png", "", "");
    knob->setRotation(90);
    // Turned a quarter, the 80 × 40 picture spans x 340..380 and y 600..680.
    tap({360, 675});
    tap({395, 640});
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(WidgetButtonTest, FramesServeAsPictures) {
    // The second frame starts at x 31, one pixel after the first one ends at 30. The sheet has to
    // be in the frame cache before the button is created, because the button looks its frames up
    // by name.
    testing_support::writeSheet(folder(), "oven",
                                {{"knob.png", Rect(0, 0, 30, 30)}, {"knob_on.png", Rect(31, 0, 30, 30)}});
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("oven.plist"));
    WidgetButton* knob = addButton("knob.png", "knob_on.png", "knob.png", TextureType::Frame);
    EXPECT_EQ(knob->getContentSize(), Size(30, 30));
    EXPECT_TRUE(knob->getRendererPressed()->hasPicture());
    EXPECT_TRUE(knob->getRendererDisabled()->hasPicture());

    tap(centre);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

// With no picture the content size is zero, so a tap exactly on the button's position finds no
// area to hit. The missing file is logged once, and a later load that fails returns false and
// leaves the button usable.
TEST_F(WidgetButtonTest, MissingPicturesGiveAnEmptyButtonThatNothingHits) {
    WidgetButton* button = addButton("gone.png", "", "", TextureType::LocalFile);
    EXPECT_FALSE(button->getRendererNormal()->hasPicture());
    EXPECT_EQ(button->getContentSize(), Size());
    EXPECT_EQ(logLinesWith("gone.png").size(), 1u);
    EXPECT_FALSE(button->loadTexturePressed("nope.png", TextureType::Frame));
    tap(centre);
    EXPECT_TRUE(phases.empty());
}

TEST_F(WidgetButtonTest, ButtonAddedAgainAfterACleanUpStillTakesTouches) {
    WidgetButton* button = addButton("normal.png", "", "");
    // The extra reference keeps the button alive while it has no parent. It is given back only
    // after the scene holds the button again.
    button->retain();
    button->removeFromParentAndCleanup(true);
    scene->addChild(button);
    button->release();
    tap(centre);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

// The button leaves the scene between touch down and touch up, so it must drop its pressed look at
// once, as no lift will reset it later. The reference is held until after `touchUp`, so the button
// still exists when the touch it had claimed ends.
TEST_F(WidgetButtonTest, ButtonThatLeavesMidTouchIsNoLongerPressed) {
    WidgetButton* button = addButton("normal.png", "pressed.png", "");
    touchDown(centre);
    button->retain();
    button->removeFromParentAndCleanup(false);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentRenderer(), button->getRendererNormal());
    touchUp(centre);
    button->release();
}

// The callback takes the button out of the scene while the button is still reporting the touch.
// Afterwards only the scene is examined, since the scene may have held the last reference to the
// button.
TEST_F(WidgetButtonTest, ACallbackMayRemoveItsButton) {
    WidgetButton* button = addButton("normal.png", "", "");
    button->setTouchEventCallback([](engine::Node* sender, Phase phase) {
        if (phase == Phase::Ended) sender->removeFromParent();
    });
    tap(centre);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Both buttons cover the same area with the same order, so the one added later is in front. It
// records into a list of its own, which leaves `phases` to the button behind and shows that it
// heard nothing.
TEST_F(WidgetButtonTest, FrontMostOfTwoOverlappingButtonsGetsTheTap) {
    WidgetButton* back = addButton("normal.png", "", "");
    WidgetButton* front = WidgetButton::create("normal.png");
    front->setPosition(centre);
    std::vector<std::string> frontPhases;
    front->setTouchEventCallback([&](engine::Node*, Phase phase) { frontPhases.push_back(nameOf(phase)); });
    scene->addChild(front);
    tap(centre);
    EXPECT_EQ(frontPhases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(phases.empty());
    EXPECT_NE(back, front);
}

// Inherits the pictures, `phases` and `listenTo` without adding anything; the separate name only
// groups the tests.
class WidgetImageViewTest : public WidgetButtonTest {};

TEST_F(WidgetImageViewTest, ShowsItsPictureThroughAReachableRenderer) {
    WidgetImageView* view = WidgetImageView::create("normal.png");
    EXPECT_EQ(view->getContentSize(), Size(80, 40));
    ASSERT_NE(view->getRenderer(), nullptr);
    EXPECT_TRUE(view->getRenderer()->hasPicture());
    EXPECT_NE(view->getRenderer()->getSprite(), nullptr);
}

// The first tap falls through to the backstop, the second is taken by the view. The count staying
// at 1 shows that a view with touches switched on also swallows them.
TEST_F(WidgetImageViewTest, TakesNoTouchesUntilAskedTo) {
    addBackstop();
    WidgetImageView* view = WidgetImageView::create("normal.png");
    view->setPosition(centre);
    listenTo(view);
    scene->addChild(view);

    tap(centre);
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(backstopTouches, 1);

    view->setTouchEnabled(true);
    tap(centre);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(backstopTouches, 1);
}

// A missing picture does not make `create` fail: the view exists with zero size, and the problem
// is seen only in the log and in `hasPicture`.
TEST_F(WidgetImageViewTest, MissingPictureGivesAnEmptyView) {
    WidgetImageView* view = WidgetImageView::create("missing.png", TextureType::Frame);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->getRenderer()->hasPicture());
    EXPECT_EQ(view->getContentSize(), Size());
    EXPECT_EQ(logLinesWith("missing.png").size(), 1u);
}

// The view shrinks from 80 × 40 to 40 × 20, and its renderer moves to the new middle, (20, 10).
TEST_F(WidgetImageViewTest, NewPictureResizesTheView) {
    WidgetImageView* view = WidgetImageView::create("normal.png");
    EXPECT_TRUE(view->loadTexture("pressed.png"));
    EXPECT_EQ(view->getContentSize(), Size(40, 20));
    EXPECT_EQ(view->getRenderer()->getPosition(), Point(20, 10));
}

}  // namespace
}  // namespace ui_test
