/*
 * Checks the progress bar node from outside: a bar timer drawn above an optional background timer,
 * both children of one node. The tests set a percentage, direction, anchor or picture and then
 * read the two inner timers, using the box around a timer's vertices to see which part of its
 * picture shows. Animations advance by ticks of chosen length, so values in mid-flight can be
 * worked out beforehand. A recorder action collects the nodes passed to done callbacks, which
 * shows both whether done ran and which node it was given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/ui/ProgressTimer.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxUIProgressBar.h"

namespace {

using engine::Point;
using engine::ProgressTimer;
using engine::Rect;
using engine::Size;

class brxUIProgressBarTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        // The two pictures differ in width and height, so a size read back tells which of them it
        // came from.
        picture("bar.png", 200, 20);
        picture("bg.png", 220, 30);
        scene = runScene();
    }

    // A 200 × 20 bar over a 220 × 30 background, on the scene.
    brxUIProgressBar* addBar() {
        brxUIProgressBar* bar = brxUIProgressBar::create("bar.png", "bg.png");
        scene->addChild(bar);
        return bar;
    }

    // The part of the timer's picture that shows, in the timer's own space.
    static Rect shownPart(const ProgressTimer* timer) {
        // The result is the box around the fan's vertices. That matches the visible area of a
        // bar-type timer or of a full picture, but a partly filled radial timer can have a box
        // larger than its visible sector.
        const std::vector<engine::SpriteVertex> fan = timer->getFanVertices();
        // A timer without vertices shows nothing, and returning here keeps fan[0] below from
        // reading an empty vector.
        if (fan.empty()) return Rect();
        float minX = fan[0].position.x, maxX = minX, minY = fan[0].position.y, maxY = minY;
        for (const engine::SpriteVertex& vertex : fan) {
            minX = std::min(minX, vertex.position.x);
            maxX = std::max(maxX, vertex.position.x);
            minY = std::min(minY, vertex.position.y);
            maxY = std::max(maxY, vertex.position.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    // True when the rectangles agree within a small tolerance, as floating-point fractions do.
    static bool near(const Rect& a, const Rect& b) {
        // The sizes are wrapped in points so that they get the same tolerance check as the
        // origins.
        return a.origin.near(b.origin, 1e-3f) &&
               Point(a.size.width, a.size.height).near(Point(b.size.width, b.size.height), 1e-3f);
    }

    // A node-taking action that records the nodes it is given.
    engine::CallFunctionN* recorder() {
        // The lambda holds the fixture's this pointer, so the action must not run once the fixture
        // is gone.
        return engine::CallFunctionN::create([this](engine::Node* node) { doneNodes.push_back(node); });
    }

    engine::Scene* scene = nullptr;
    std::vector<engine::Node*> doneNodes;
};

// At 40 % the 200 wide bar shows 200 × 0.4 = 80 units from its left edge. The percentage goes to
// the bar timer alone: the background stays at 100 and shows its full 220 × 30, which is also the
// node's content size.
TEST_F(brxUIProgressBarTest, BarShowsItsLeftShareOverTheWholeBackground) {
    brxUIProgressBar* bar = addBar();
    bar->setPercentage(40);
    ProgressTimer* barTimer = bar->getBarTimer();
    ProgressTimer* bgTimer = bar->getBgTimer();
    ASSERT_NE(barTimer, nullptr);
    ASSERT_NE(bgTimer, nullptr);
    EXPECT_EQ(barTimer->getType(), ProgressTimer::Type::Bar);
    EXPECT_EQ(bgTimer->getType(), ProgressTimer::Type::Radial);
    EXPECT_EQ(barTimer->getLocalZOrder(), 1);
    EXPECT_EQ(bgTimer->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    EXPECT_FLOAT_EQ(bgTimer->getPercentage(), 100);
    EXPECT_PRED2(near, shownPart(barTimer), Rect(0, 0, 80, 20));
    EXPECT_PRED2(near, shownPart(bgTimer), Rect(0, 0, 220, 30));
    EXPECT_EQ(bar->getContentSize(), Size(220, 30));
}

// The content size comes from the background and not from the bar, so without a background it
// stays 0 × 0 although the 200 × 20 bar is there as the one child.
TEST_F(brxUIProgressBarTest, WithoutBackgroundTheBarStandsAloneAndTheNodeHasNoSize) {
    brxUIProgressBar* bar = brxUIProgressBar::create("bar.png", nullptr);
    EXPECT_EQ(bar->getBgTimer(), nullptr);
    ASSERT_NE(bar->getBarTimer(), nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(0, 0));
    EXPECT_EQ(bar->getChildrenCount(), 1u);
}

TEST_F(brxUIProgressBarTest, DirectionSetsWhereBothTimersGrowFromAndShowsAtOnce) {
    struct Case {
        int direction;
        Point midpoint;
        Point rate;
        Rect shown;  // at 25 % of the 200 × 20 bar
    };
    // The midpoint is the edge that stays fixed and the rate picks the axis that shrinks. At 25 %
    // a horizontal bar shows 50 of 200 units, so growing from the right it starts at x = 150. A
    // vertical one shows 5 of 20 units, so growing from the top it starts at y = 15, with y
    // pointing up.
    const Case cases[] = {
        {brxUIProgressBar::kLeftToRight, {0, 0}, {1, 0}, {0, 0, 50, 20}},
        {brxUIProgressBar::kRightToLeft, {1, 0}, {1, 0}, {150, 0, 50, 20}},
        {brxUIProgressBar::kTopToBottom, {0, 1}, {0, 1}, {0, 15, 200, 5}},
        {brxUIProgressBar::kBottomToTop, {0, 0}, {0, 1}, {0, 0, 200, 5}},
    };
    brxUIProgressBar* bar = addBar();
    bar->setPercentage(25);
    // One bar runs through the cases in turn, so each direction has to replace the midpoint and
    // rate left by the one before. The last case, bottom to top, is the direction that the check
    // after the loop expects a new picture to take over.
    for (const Case& c : cases) {
        bar->setDirection(c.direction);
        EXPECT_EQ(bar->getDirection(), c.direction);
        EXPECT_EQ(bar->getBarTimer()->getMidpoint(), c.midpoint) << c.direction;
        EXPECT_EQ(bar->getBarTimer()->getBarChangeRate(), c.rate) << c.direction;
        EXPECT_EQ(bar->getBgTimer()->getMidpoint(), c.midpoint) << c.direction;
        EXPECT_EQ(bar->getBgTimer()->getBarChangeRate(), c.rate) << c.direction;
        EXPECT_PRED2(near, shownPart(bar->getBarTimer()), c.shown) << c.direction;
    }
    // A new bar picture keeps the direction.
    bar->setProgress("bar.png");
    EXPECT_EQ(bar->getBarTimer()->getMidpoint(), Point(0, 0));
    EXPECT_EQ(bar->getBarTimer()->getBarChangeRate(), Point(0, 1));
}

TEST_F(brxUIProgressBarTest, AnimationMovesTheBarOnSteppedTimeThenRunsDoneWithTheBar) {
    brxUIProgressBar* bar = addBar();
    bar->setPercentage(40);
    bar->animToVal(1.0f, 80, recorder());
    // Half of the one second has passed, so the bar is halfway from 40 to 80, at 60.
    tick(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 60, 1e-3);
    EXPECT_TRUE(doneNodes.empty());
    tick(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
    // The done list is read after one more frame of zero length, so the test does not demand that
    // done runs in the very tick that reaches 80.
    tick(0);
    // The done callback learns of the progress bar, not of its inner timer.
    EXPECT_EQ(doneNodes, std::vector<engine::Node*>{bar});
    // Further frames must not run the done action a second time.
    ticks(5, 0.1f);
    EXPECT_EQ(doneNodes.size(), 1u);
}

TEST_F(brxUIProgressBarTest, AnimationFromAStartValueAndWithAPlainDoneAction) {
    brxUIProgressBar* bar = addBar();
    int done = 0;
    bar->animFromValToVal(2.0f, 10, 90, engine::CallFunction::create([&done] { ++done; }));
    // A quarter of the two seconds covers a quarter of the way: 10 + 80 × 0.25 = 30. The two ticks
    // of 0.75 below complete the two seconds.
    tick(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 30, 1e-3);
    ticks(2, 0.75f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 90);
    tick(0);
    EXPECT_EQ(done, 1);

    // The same call also runs downwards. Three ticks of 0.5 cover the one second and leave a frame
    // for the done action.
    bar->animFromValToVal(1.0f, 90, 20, recorder());
    ticks(3, 0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20);
    EXPECT_EQ(doneNodes, std::vector<engine::Node*>{bar});
}

TEST_F(brxUIProgressBarTest, ASecondAnimationStopsTheFirstWithoutItsDone) {
    brxUIProgressBar* bar = addBar();
    // The first animation records into its own list, so a done call can be traced to the animation
    // it belongs to.
    std::vector<engine::Node*> firstDone;
    bar->animToVal(1.0f, 100,
                   engine::CallFunctionN::create([&firstDone](engine::Node* node) { firstDone.push_back(node); }));
    tick(0.5f);
    bar->animToVal(1.0f, 0, recorder());
    // Two seconds go well past the moment when the first animation would have ended, so its done
    // action had every chance to run if it were still alive.
    ticks(4, 0.5f);
    EXPECT_TRUE(firstDone.empty());
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(doneNodes, std::vector<engine::Node*>{bar});
}

TEST_F(brxUIProgressBarTest, StopAllActionsFreezesTheBar) {
    brxUIProgressBar* bar = addBar();
    bar->animToVal(1.0f, 100, recorder());
    tick(0.25f);
    // The call is made on the bar node, yet it has to stop the actions of the inner bar timer too,
    // as the count at the end of the test checks.
    bar->stopAllActions();
    const float frozen = bar->getPercentage();
    // The animation had 0.75 seconds left and these ticks add 1.5, so a bar that was still moving
    // would have reached 100.
    ticks(3, 0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), frozen);
    EXPECT_TRUE(doneNodes.empty());
    EXPECT_EQ(bar->getBarTimer()->getNumberOfRunningActions(), 0u);
}

TEST_F(brxUIProgressBarTest, AnchorPointMovesBothPicturesButNotTheNode) {
    brxUIProgressBar* bar = addBar();
    // With centred pictures the 220 × 30 background starts at (300 - 110, 400 - 15) = (190, 385).
    bar->setPosition(300, 400);
    EXPECT_EQ(bar->getAnchorPoint(), Point(0, 0));
    // By default the pictures are centred on the node's position.
    EXPECT_EQ(bar->convertToWorldSpace(bar->getBgTimer()->getBoundingBox().origin), Point(190, 385));
    bar->setAnchorPoint({0, 0});
    EXPECT_EQ(bar->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(bar->getBarTimer()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(bar->getBgTimer()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(bar->convertToWorldSpace(bar->getBgTimer()->getBoundingBox().origin), Point(300, 400));
    EXPECT_EQ(bar->convertToWorldSpace(bar->getBarTimer()->getBoundingBox().origin), Point(300, 400));
    // Anchored at its upper-right corner, the 200 × 20 bar starts at (300 - 200, 400 - 20) = (100,
    // 380). The node itself still reports the anchor (0, 0).
    bar->setAnchorPoint({1, 1});
    EXPECT_EQ(bar->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(bar->convertToWorldSpace(bar->getBarTimer()->getBoundingBox().origin), Point(100, 380));
}

TEST_F(brxUIProgressBarTest, PicturesCanBeReplacedOrRemoved) {
    brxUIProgressBar* bar = addBar();
    picture("wide.png", 300, 40);
    ProgressTimer* oldBg = bar->getBgTimer();
    // The extra reference keeps the old timer alive after the bar lets go of it, so that its
    // parent can still be read below. It is given back once the checks are done.
    oldBg->retain();
    bar->setProgressBg("wide.png");
    EXPECT_EQ(oldBg->getParent(), nullptr);
    EXPECT_NE(bar->getBgTimer(), oldBg);
    EXPECT_EQ(bar->getContentSize(), Size(300, 40));
    oldBg->release();

    bar->setProgressBg(nullptr);
    EXPECT_EQ(bar->getBgTimer(), nullptr);
    bar->setProgress(nullptr);
    EXPECT_EQ(bar->getBarTimer(), nullptr);
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    // Without a bar there is nothing to show or animate.
    bar->setPercentage(50);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    // With no bar timer the request is dropped as a whole: the done action does not run either, so
    // a caller must not wait for it.
    bar->animToVal(0.5f, 80, recorder());
    ticks(2, 0.5f);
    EXPECT_TRUE(doneNodes.empty());
}

TEST_F(brxUIProgressBarTest, TypeAndColourGoToTheBar) {
    brxUIProgressBar* bar = addBar();
    bar->setProgressType(ProgressTimer::Type::Radial);
    EXPECT_EQ(bar->getBarTimer()->getType(), ProgressTimer::Type::Radial);
    // The tint is applied to the bar timer and the background keeps its white.
    bar->setProgressColor({255, 128, 0});
    EXPECT_EQ(bar->getBarTimer()->getColour(), engine::Colour3(255, 128, 0));
    EXPECT_EQ(bar->getBgTimer()->getColour(), engine::Colour3::white);
}

}  // namespace
