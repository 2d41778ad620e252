/*
 * Checks a scroll view as a window onto an inner container: children added to the view end up in
 * that container, and scrolling means moving it. The fixture puts one view under a holder in a
 * running scene; tests then drag, run actions or resize, and read the container's position.
 * Vertical positions run from view height minus container height, where the top is shown, up to 0,
 * where the bottom is shown. Touch tests attach listeners that claim nothing and read from
 * `journal` how far a touch got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetScrollView.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::WidgetScrollView;

namespace {

// A paged window: 610 × 250, anchored at its centre at (360, 300), so it covers
// (55, 175) to (665, 425).
class WidgetScrollViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        holder = Node::create();
        holder->setAnchorPoint({0, 0});
        // Order 1 leaves order 0 free for nodes that a test wants behind the window.
        scene->addChild(holder, 1);
        view = WidgetScrollView::create();
        view->setContentSize({610, 250});
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(360, 300);
        holder->addChild(view);
        tick(0);
    }

    // A listener that logs "<label>" for every touch that begins, claiming none.
    void listen(Node* node, const std::string& label) {
        // Returning false makes the dispatcher offer the touch to the next listener, so `journal`
        // ends where something else swallowed it.
        auto* listener = engine::TouchOneByOneListener::create();
        listener->onTouchBegan = [this, label](engine::Touch*, engine::Event*) {
            journal.push_back(label);
            return false;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    engine::Scene* scene = nullptr;
    Node* holder = nullptr;
    WidgetScrollView* view = nullptr;
    // Labels in the order in which the listeners were offered a touch.
    std::vector<std::string> journal;
};

// Until it is given a size of its own, the inner container is exactly as large as the view, so
// there is nothing to scroll and it sits at (0, 0).
TEST_F(WidgetScrollViewTest, DefaultsSuitAClippedVerticalWindow) {
    EXPECT_EQ(view->getDirection(), WidgetScrollView::Direction::Vertical);
    EXPECT_FALSE(view->isBounceable());
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(view->isClippingEnabled());
    EXPECT_EQ(view->getInnerContainerSize(), Size(610, 250));
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Point(0, 0));
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

// Adding, finding, listing and removing through the view all act on the inner container's
// children, so code that uses the view need not know the container is there. Removal is tried by
// tag, by the child itself and by pointer, and the container must stay attached after the last
// child has gone.
TEST_F(WidgetScrollViewTest, ChildrenLiveInTheInnerContainer) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* third = Node::create();
    view->addChild(first);
    view->addChild(second, 1, 4);
    view->addChild(third, 0, std::string("plate"));
    Node* inner = view->getInnerContainer();
    EXPECT_EQ(first->getParent(), inner);
    EXPECT_EQ(second->getParent(), inner);
    EXPECT_EQ(view->getChildByTag(4), second);
    EXPECT_EQ(view->getChildByTag<Node>(4), second);
    EXPECT_EQ(view->getChildByTag(8), nullptr);
    EXPECT_EQ(view->getChildByName("plate"), third);
    // `second` was added with order 1 and `third` with order 0, yet the list still gives them in
    // the order they were added.
    EXPECT_EQ(view->getChildren(), (std::vector<Node*>{first, second, third}));
    EXPECT_EQ(view->getChildrenCount(), 3u);
    // Through a plain node the lookups still reach the inner container's children; the view's
    // one real child is the inner container.
    const Node* plain = view;
    EXPECT_EQ(plain->getChildren(), (std::vector<Node*>{first, second, third}));
    EXPECT_EQ(plain->getChildByTag(4), second);
    // `getOwnChildren` is the one call here that is not redirected, and so the way to see the
    // container as a child.
    EXPECT_EQ(plain->getOwnChildren(), std::vector<Node*>{inner});

    view->removeChildByTag(4);
    EXPECT_EQ(second->getParent(), nullptr);
    first->removeFromParent();
    EXPECT_EQ(view->getChildren(), std::vector<Node*>{third});
    view->removeChild(third);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(inner->getParent(), view);
}

// The inner container is itself a child of the view, so clearing the view must empty the container
// and not detach it; later children would have nowhere to go.
TEST_F(WidgetScrollViewTest, RemovingAllChildrenKeepsTheInnerContainer) {
    view->addChild(Node::create());
    view->addChild(Node::create());
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    ASSERT_NE(view->getInnerContainer(), nullptr);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

// A touch is swallowed when "below" is absent from the journal. The corner (55, 175) still counts
// as inside, while (360, 500) lies above the top edge at 425. A hidden window, or one under a
// hidden holder, lets the touch through even at its centre.
TEST_F(WidgetScrollViewTest, ClaimsAndSwallowsOnlyTouchesThatBeginInsideWhileShown) {
    Node* below = Node::create();
    scene->addChild(below, 0);
    listen(below, "below");
    Node* item = Node::create();
    view->addChild(item);
    listen(item, "item");
    struct Case {
        const char* name;
        bool visible;
        bool holderVisible;
        Point at;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"inside", true, true, {360, 300}, {"item"}},
        {"edge", true, true, {55, 175}, {"item"}},
        {"outside", true, true, {360, 500}, {"item", "below"}},
        {"hidden", false, true, {360, 300}, {"item", "below"}},
        {"holder hidden", true, false, {360, 300}, {"item", "below"}},
    };
    // Each case clears the journal and sets both visibility flags, so none depends on the case
    // before it.
    for (const Case& c : cases) {
        journal.clear();
        view->setVisible(c.visible);
        holder->setVisible(c.holderVisible);
        tap(c.at);
        // The item lies above the window in touch order: it always sees the touch first.
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

// The container is 2440 wide, four times the view's 610, so there is plenty of room to scroll. A
// drag of 500 to the left must still leave it at 0.
TEST_F(WidgetScrollViewTest, WithoutADirectionItClaimsButNeverScrolls) {
    view->setDirection(WidgetScrollView::Direction::None);
    view->setInnerContainerSize({2440, 250});
    drag({600, 300}, {100, 300});
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Point(0, 0));
}

TEST_F(WidgetScrollViewTest, TheInnerContainerMovesByActionsAndDirectly) {
    // A page turn: a move by one width, then a step that re-enables the page buttons.
    view->setDirection(WidgetScrollView::Direction::None);
    bool arrowsEnabled = false;
    Node* inner = view->getInnerContainer();
    // Four ticks of 0.125 make up the 0.5 seconds of the move, so the sequence gets through to its
    // second step. The container goes from 0 to -610, and the next move takes it to -1220.
    // Positions are compared with a tolerance because they are added up in fractions.
    inner->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, {-view->getContentSize().width, 0}),
                                              engine::CallFunction::create([&] { arrowsEnabled = true; })));
    ticks(4, 0.125f);
    EXPECT_TRUE(inner->getPosition().near({-610, 0}, 0.01f));
    EXPECT_TRUE(arrowsEnabled);
    inner->runAction(engine::MoveBy::create(0.5f, {-610, 0}));
    ticks(4, 0.125f);
    EXPECT_TRUE(inner->getPosition().near({-1220, 0}, 0.01f));
    // Setting the position directly is seen by `getContentOffset` as well, so the view holds no
    // separate offset that could fall out of step.
    inner->setPositionX(0);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
}

// The container may move between 250 - 850 = -600 and 0. The steps build on each other: +200 gives
// -400, +240 gives -160, and another +240 would give 80 but stops at 0. The sideways drag changes
// nothing, and -240 then gives -240.
TEST_F(WidgetScrollViewTest, DraggingScrollsWithinTheInnerContainersBounds) {
    view->setInnerContainerSize({610, 850});
    // The top of the inner container starts at the top of the window.
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Point(0, -600));
    struct Step {
        Point from, to;
        Point expected;
    };
    const Step steps[] = {
        {{300, 200}, {300, 400}, {0, -400}},                                    // finger up: the content follows
        {{300, 180}, {300, 420}, {0, -160}}, {{300, 180}, {300, 420}, {0, 0}},  // stops at the bottom end
        {{300, 400}, {100, 400}, {0, 0}},                                       // sideways: not this direction
        {{300, 420}, {300, 180}, {0, -240}},
    };
    for (const Step& s : steps) {
        drag(s.from, s.to);
        // Frames run on after each lift, so the check sees where the content comes to rest.
        ticks(10);
        EXPECT_TRUE(view->getInnerContainer()->getPosition().near(s.expected)) << s.expected;
    }
}

// A size below the view's is raised to it, so 100 × 100 becomes 610 × 250. At 700 × 400 the top
// stays aligned, with y = 250 - 400 = -150. Growing the view to 800 × 300 raises only the width,
// as 400 is still higher than 300, and y becomes 300 - 400 = -100.
TEST_F(WidgetScrollViewTest, TheInnerContainerIsNeverSmallerThanTheView) {
    view->setInnerContainerSize({100, 100});
    EXPECT_EQ(view->getInnerContainerSize(), Size(610, 250));
    view->setInnerContainerSize({700, 400});
    EXPECT_EQ(view->getInnerContainerSize(), Size(700, 400));
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Point(0, -150));
    view->setContentSize({800, 300});
    EXPECT_EQ(view->getInnerContainerSize(), Size(800, 400));
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Point(0, -100));
}

// No container size was set here, so the width goes down with the view from 610 to 570. Just
// raising the container to the view's size would leave it at 610, and the window could then be
// scrolled sideways with nothing to show.
TEST_F(WidgetScrollViewTest, ShrinkingTheViewShrinksAnInnerContainerThatFollowedIt) {
    // An owner may narrow the window after setting it up.
    view->setContentSize({570, 250});
    EXPECT_EQ(view->getInnerContainerSize(), Size(570, 250));
}

TEST_F(WidgetScrollViewTest, ClippingHoldsInsideARenderTexture) {
    // A render texture draws a subtree with a transform of its own: the window's clip must
    // follow into the texture's space rather than stay where it is on screen.
    tick();
    // The clip is optional and is recorded by drawing, which is why a frame is run first and why
    // it is asserted before use.
    ASSERT_TRUE(view->getLastClip().has_value());
    EXPECT_EQ(view->getLastClip()->bounds, Rect(55, 175, 610, 250));
    // Shifting by (-55, -175) takes the window's lower left corner to (0, 0). The recorded clip
    // follows the transform passed to `visit`, while `getClippingRectInWorld` still gives the
    // place on screen.
    auto intoTexture = engine::AffineTransform::translation(-55, -175);
    holder->visit(nullptr, intoTexture);
    ASSERT_TRUE(view->getLastClip().has_value());
    EXPECT_EQ(view->getLastClip()->bounds, Rect(0, 0, 610, 250));
    EXPECT_TRUE(view->getLastClip()->axisAligned);
    EXPECT_EQ(view->getClippingRectInWorld(), Rect(55, 175, 610, 250));
}

// The extra reference bridges the time without a parent, and passing false leaves the view's
// cleanup undone. The panel is anchored at its origin like the old holder, so (360, 300) is still
// the window's centre. An empty journal means that the view swallowed the tap before `below` was
// offered it.
TEST_F(WidgetScrollViewTest, AWindowMovedToAnotherParentKeepsTakingTouches) {
    // An owner may move the window to another parent, keeping it alive across the move.
    Node* panel = Node::create();
    panel->setAnchorPoint({0, 0});
    scene->addChild(panel, 2);
    view->retain();
    view->removeFromParentAndCleanup(false);
    panel->addChild(view);
    view->release();
    tick(0);
    Node* below = Node::create();
    scene->addChild(below, 0);
    listen(below, "below");
    tap({360, 300});
    EXPECT_TRUE(journal.empty());
}

}  // namespace
