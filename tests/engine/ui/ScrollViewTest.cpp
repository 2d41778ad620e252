/*
 * Drives a ScrollView through simulated touches and stepped frames, then checks its offset, its
 * state flags and what its delegate was told. The fixture puts one view with oversized content in
 * a running scene. Touch helpers move the content at once, while animated scrolls advance only
 * when a test ticks time. The offset is the content node's own position, so direct calls, drags
 * and actions run on the content all end in the same value. The later tests take the view off the
 * scene, stop its actions or timers, or destroy it in the middle of a scroll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/MoveTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Point;
using engine::ScrollView;
using engine::Size;

namespace {

// Records every notification with the offset or zoom the view had at that moment.
class RecordingDelegate : public engine::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView* view) override { zooms.push_back(view->getZoomScale()); }

    // The sizes of these two lists double as notification counts, so tests clear them or note the
    // size before the step they measure.
    std::vector<Point> offsets;
    std::vector<float> zooms;
};

// A 300 × 400 view at (100, 200) over 600 × 1000 of content: offsets run from (-300, -600) to (0, 0).
class ScrollViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        content = Node::create();
        content->setContentSize({600, 1000});
        view = ScrollView::create({300, 400}, content);
        view->setPosition(100, 200);
        view->setDelegate(&delegate);
        scene->addChild(view);
        // A frame of zero length runs the engine once without advancing any timed action.
        tick(0);
    }

    // A listener under the view that counts the touches reaching it.
    void listenBelow() {
        // The order of -1 puts this node beneath the view, so its listener is asked only after the
        // view has had its chance to claim the touch.
        Node* below = Node::create();
        scene->addChild(below, -1);
        auto* listener = engine::TouchOneByOneListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++belowBegan;
            // Refusing the touch after counting it keeps this listener out of the rest of the
            // gesture.
            return false;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    }

    engine::Scene* scene = nullptr;
    Node* content = nullptr;
    ScrollView* view = nullptr;
    RecordingDelegate delegate;
    int belowBegan = 0;
};

TEST_F(ScrollViewTest, DefaultsAndTheContainerPlacement) {
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::Both);
    EXPECT_TRUE(view->isBounceable());
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(view->isClippingEnabled());
    EXPECT_EQ(view->getViewSize(), Size(300, 400));
    EXPECT_EQ(view->getContainer(), content);
    EXPECT_EQ(content->getParent(), view);
    EXPECT_EQ(content->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    EXPECT_EQ(view->getMinContainerOffset(), Point(-300, -600));
    EXPECT_EQ(view->getMaxContainerOffset(), Point(0, 0));
}

// The finger travels (-50, -100) in four moves. A direction lets through only its own part of
// that, so Vertical ends at (0, -100), and None neither moves the content nor tells the delegate.
TEST_F(ScrollViewTest, DragMovesTheContentByTheFingerAlongTheAllowedDirections) {
    struct Case {
        ScrollView::Direction direction;
        Point expected;
        std::size_t notifications;
    };
    const Case cases[] = {
        {ScrollView::Direction::Both, {-50, -100}, 4},
        {ScrollView::Direction::Horizontal, {-50, 0}, 4},
        {ScrollView::Direction::Vertical, {0, -100}, 4},
        {ScrollView::Direction::None, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        view->setContentOffset({0, 0});
        // Clearing after the reset leaves only the notifications of the drag itself to be counted.
        delegate.offsets.clear();
        view->setDirection(c.direction);
        drag({250, 400}, {200, 300}, 4);
        // The extra frames show that nothing moves on or notifies after the finger is lifted.
        ticks(10);
        EXPECT_TRUE(view->getContentOffset().near(c.expected)) << static_cast<int>(c.direction);
        EXPECT_EQ(delegate.offsets.size(), c.notifications) << static_cast<int>(c.direction);
        EXPECT_FALSE(view->isDragging());
    }
}

// A press counts as dragging from the touch-down, but as moved only once it passes the slop. The
// first move is about 5.8 points long and is held back.
TEST_F(ScrollViewTest, MovesWithinTheSlopDoNotScroll) {
    touchDown({250, 400});
    touchMove({255, 403});
    EXPECT_TRUE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    touchMove({250, 380});
    EXPECT_TRUE(view->isTouchMoved());
    // The scroll is measured from where the finger went down: 380 - 400 = -20. Measured from the
    // held-back move at (255, 403), it would have been (-5, -23).
    EXPECT_TRUE(view->getContentOffset().near({0, -20}));
    touchUp({250, 380});
    EXPECT_FALSE(view->isDragging());
}

// An animated offset takes 0.15 seconds by default and runs evenly, so three frames of 0.05 each
// cover a third of the way. The call itself moves nothing.
TEST_F(ScrollViewTest, AnimatedOffsetReachesItsTargetOverSteppedTimeTellingTheDelegateEachFrame) {
    view->setContentOffset({-150, -300}, true);
    EXPECT_TRUE(view->isAnimatingScroll());
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    ticks(3, 0.05f);
    // A failed ASSERT ends the test here, before the lines below index three entries.
    ASSERT_EQ(delegate.offsets.size(), 3u);
    EXPECT_TRUE(delegate.offsets[0].near({-50, -100}, 0.01f));
    EXPECT_TRUE(delegate.offsets[1].near({-100, -200}, 0.01f));
    EXPECT_TRUE(delegate.offsets[2].near({-150, -300}, 0.01f));
    EXPECT_FALSE(view->isAnimatingScroll());
    // Once the target is reached, the per-frame notification has to stop, so the count stays at
    // three.
    ticks(5, 0.05f);
    EXPECT_EQ(delegate.offsets.size(), 3u);
    EXPECT_TRUE(view->getContentOffset().near({-150, -300}, 0.01f));
}

// After 0.75 of the 1 second the offset is at three quarters of -200, which is -150.
TEST_F(ScrollViewTest, OffsetInDurationTakesThatLong) {
    view->setContentOffsetInDuration({-200, 0}, 1.0f);
    ticks(3, 0.25f);
    EXPECT_TRUE(view->getContentOffset().near({-150, 0}, 0.01f));
    tick(0.25f);
    EXPECT_TRUE(view->getContentOffset().near({-200, 0}, 0.01f));
    EXPECT_EQ(delegate.offsets.size(), 4u);
}

// The direct offset must stop the running slide, or the later frames would carry the content on to
// (-150, -300). Five frames last longer than the slide would have.
TEST_F(ScrollViewTest, ADirectOffsetEndsAnAnimatedOne) {
    view->setContentOffset({-150, -300}, true);
    tick(0.05f);
    view->setContentOffset({-10, -10});
    ticks(5, 0.05f);
    EXPECT_EQ(view->getContentOffset(), Point(-10, -10));
    EXPECT_FALSE(view->isAnimatingScroll());
}

// Setting an offset takes any value, even with bounce off. Limits apply only through clampOffset,
// which returns the nearest allowed offset, and moveIntoBounds, which moves the content there;
// false makes it do so at once.
TEST_F(ScrollViewTest, OffsetsAreNotClampedUnlessAsked) {
    view->setContentOffset({500, -5000});
    EXPECT_EQ(view->getContentOffset(), Point(500, -5000));
    EXPECT_EQ(view->clampOffset({500, -5000}), Point(0, -600));
    view->setBounceable(false);
    view->setContentOffset({-900, 40});
    EXPECT_EQ(view->getContentOffset(), Point(-900, 40));
    view->moveIntoBounds(false);
    EXPECT_EQ(view->getContentOffset(), Point(-300, 0));
}

// View size less content size would be (200, 300) here, but the lower limit never rises above
// zero, so both limits meet at (0, 0).
TEST_F(ScrollViewTest, ContentSmallerThanTheViewHasOnlyTheZeroOffset) {
    content->setContentSize({100, 100});
    EXPECT_EQ(view->getMinContainerOffset(), Point(0, 0));
    EXPECT_EQ(view->clampOffset({-50, 70}), Point(0, 0));
}

// The content starts at its upper limit of 0 and the finger pulls it 100 further up. With bounce
// it follows to 100 and slides back after the release within 0.15 seconds; without bounce it stays
// at 0 and no slide starts.
TEST_F(ScrollViewTest, AnOverDragBouncesBackOnlyWhenBounceIsOn) {
    struct Case {
        bool bounce;
        float duringDrag;
        float afterSettling;
    };
    const Case cases[] = {{true, 100, 0}, {false, 0, 0}};
    for (const Case& c : cases) {
        view->setContentOffset({0, 0});
        view->setBounceable(c.bounce);
        view->setDirection(ScrollView::Direction::Vertical);
        touchDown({250, 300});
        for (int i = 1; i <= 4; ++i) touchMove({250, 300.0f + 25 * i});
        EXPECT_NEAR(view->getContentOffset().y, c.duringDrag, 0.01f) << c.bounce;
        touchUp({250, 400});
        EXPECT_EQ(view->isAnimatingScroll(), c.bounce);
        ticks(3, 0.05f);
        EXPECT_NEAR(view->getContentOffset().y, c.afterSettling, 0.01f) << c.bounce;
        EXPECT_FALSE(view->isAnimatingScroll());
    }
}

// A claimed touch shows in two ways: the listener below hears nothing and the offset changes. The
// view's corner at (100, 200) counts as inside, and a hidden parent shuts the view off as its own
// hiding does.
TEST_F(ScrollViewTest, ClaimsAndSwallowsOnlyTouchesThatBeginInsideWhileShownAndSwitchedOn) {
    listenBelow();
    struct Case {
        const char* name;
        bool touchEnabled;
        bool visible;
        bool parentVisible;
        Point at;
        bool claimed;
    };
    const Case cases[] = {
        {"inside", true, true, true, {250, 400}, true},   {"on the edge", true, true, true, {100, 200}, true},
        {"outside", true, true, true, {50, 400}, false},  {"touch switched off", false, true, true, {250, 400}, false},
        {"hidden", true, false, true, {250, 400}, false}, {"parent hidden", true, true, false, {250, 400}, false},
    };
    Node* holder = Node::create();
    holder->setAnchorPoint({0, 0});
    scene->addChild(holder);
    // The extra reference keeps the view alive between leaving the scene and joining the holder;
    // it is given back once the holder owns the view.
    view->retain();
    view->removeFromParentAndCleanup(false);
    holder->addChild(view);
    view->release();
    tick(0);
    for (const Case& c : cases) {
        belowBegan = 0;
        view->setContentOffset({0, 0});
        // These three switches are set anew for each case, so nothing carries over from the one
        // before.
        view->setTouchEnabled(c.touchEnabled);
        view->setVisible(c.visible);
        holder->setVisible(c.parentVisible);
        // Down and to the left is a way the content can go from offset (0, 0), so a claimed drag
        // is sure to show.
        drag(c.at, c.at + Point(-40, -40));
        EXPECT_EQ(belowBegan, c.claimed ? 0 : 1) << c.name;
        EXPECT_EQ(view->getContentOffset() != Point(0, 0), c.claimed) << c.name;
    }
}

// A removal with clean-up must not cost the view its touch handling for good: back in the scene,
// it scrolls again with no further set-up.
TEST_F(ScrollViewTest, TouchHandlingComesBackAfterACleanUp) {
    view->retain();
    view->removeFromParentAndCleanup(true);
    scene->addChild(view);
    view->release();
    tick(0);
    drag({250, 400}, {200, 400});
    EXPECT_TRUE(view->getContentOffset().near({-50, 0}));
}

TEST_F(ScrollViewTest, AViewTakenOffMidDragTakesTouchesAgainWhenBack) {
    // The end of a touch held while the view was off the scene never reaches it; the view
    // must not wait for it for ever.
    touchDown({250, 400});
    touchMove({200, 400});
    view->retain();
    view->removeFromParentAndCleanup(false);
    // The finger lifts while the view is off the scene, so the view gets no end for this touch.
    touchUp({200, 400});
    scene->addChild(view);
    view->release();
    tick(0);
    EXPECT_FALSE(view->isDragging());
    Point before = view->getContentOffset();
    drag({250, 400}, {250, 350});
    EXPECT_TRUE(view->getContentOffset().near(before + Point(0, -50)));
}

// One frame takes the slide a third of the way. The drag then ends the slide and goes on from the
// offset reached, not from the slide's start or target.
TEST_F(ScrollViewTest, AFingerTakesOverFromAnAnimatedScroll) {
    view->setContentOffset({-200, -400}, true);
    tick(0.05f);
    Point reached = view->getContentOffset();
    touchDown({250, 400});
    touchMove({230, 400});
    EXPECT_FALSE(view->isAnimatingScroll());
    EXPECT_TRUE(view->getContentOffset().near(reached + Point(-20, 0), 0.01f));
    touchUp({230, 400});
}

TEST_F(ScrollViewTest, StoppingTheContainersActionsEndsTheAnimatedScroll) {
    // An owner may stop its content's actions while it drives the content itself; the view's per-frame
    // notification must end with them instead of running on for ever.
    view->setContentOffset({-150, 0}, true);
    tick(0.05f);
    content->stopAllActions();
    // The view gets one frame to notice that the slide is gone before the count is taken.
    tick(0.05f);
    EXPECT_FALSE(view->isAnimatingScroll());
    std::size_t told = delegate.offsets.size();
    ticks(5, 0.05f);
    EXPECT_EQ(delegate.offsets.size(), told);
}

// The slide is an action on the content, while the per-frame notification is a timer of the view,
// so dropping the timers leaves the move to finish.
TEST_F(ScrollViewTest, CancellingTheViewsTimersStopsTheNotificationsButNotTheMove) {
    view->setContentOffset({-150, 0}, true);
    tick(0.05f);
    view->unscheduleAllCallbacks();
    std::size_t told = delegate.offsets.size();
    ticks(2, 0.05f);
    EXPECT_TRUE(view->getContentOffset().near({-150, 0}, 0.01f));
    // Only the slide's own end tells the delegate once more.
    EXPECT_EQ(delegate.offsets.size(), told + 1);
}

// The view keeps no separate offset: moving the content node by an action of its own changes what
// getContentOffset returns.
TEST_F(ScrollViewTest, ContainerMovedByItsOwnActionsIsTheOffset) {
    content->runAction(engine::MoveTo::create(0.2f, {-120, -30}));
    ticks(2, 0.1f);
    EXPECT_TRUE(view->getContentOffset().near({-120, -30}, 0.01f));
}

// The view's centre is (150, 200). At scale 2 the content point shown there lies at (300, 400), so
// the offset becomes (150 - 300, 200 - 400) = (-150, -200).
TEST_F(ScrollViewTest, ZoomKeepsThePointAtTheCentreAndTellsTheDelegate) {
    view->setZoomScale(2);
    EXPECT_EQ(view->getZoomScale(), 2);
    EXPECT_TRUE(view->getContentOffset().near({-150, -200}));
    EXPECT_EQ(delegate.zooms, std::vector<float>{2});
    EXPECT_EQ(delegate.offsets.size(), 1u);
    // The limits use the scaled content: 300 - 1200 = -900 and 400 - 2000 = -1600.
    EXPECT_EQ(view->getMinContainerOffset(), Point(-900, -1600));
    // A zoom of zero is refused and the last scale stays.
    view->setZoomScale(0);
    EXPECT_EQ(view->getZoomScale(), 2);
}

TEST_F(ScrollViewTest, ClipsToItsRectangleUnlessSwitchedOff) {
    tick();
    // The clip is read back from the frame just run, and ASSERT guards the access to the optional
    // below.
    ASSERT_TRUE(view->getLastClip().has_value());
    EXPECT_EQ(view->getLastClip()->bounds, engine::Rect(100, 200, 300, 400));
    EXPECT_EQ(view->getClippingRectInWorld(), engine::Rect(100, 200, 300, 400));
    view->setClippingEnabled(false);
    tick();
    EXPECT_FALSE(view->getLastClip().has_value());
}

TEST_F(ScrollViewTest, ANewContainerReplacesTheOld) {
    // This reference keeps the old content alive for the check after the view has let go of it.
    engine::Retained<Node> old(content);
    Node* other = Node::create();
    other->setContentSize({50, 50});
    view->setContainer(other);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), view);
    // A null container is ignored, so the view is not left without one.
    view->setContainer(nullptr);
    EXPECT_EQ(view->getContainer(), other);
}

// The first scroll notification takes the view out of its scene while the drag is still under way.
// The remaining moves and frames must cope with that; reaching the end is the whole check, and the
// view pointer must not be used after the drag.
TEST_F(ScrollViewTest, ADelegateMayDestroyTheViewWhileBeingTold) {
    struct Remover : engine::ScrollViewDelegate {
        void scrollViewDidScroll(ScrollView* v) override { v->removeFromParent(); }
    } remover;
    view->setDelegate(&remover);
    drag({250, 400}, {150, 400});
    ticks(3);
    SUCCEED();
}

}  // namespace
