/*
 * Exercises the free functions that place, scale and query nodes against either a given parent or,
 * when that is null, the window. The fixture gives a window of 720 x 1280 unless a test calls
 * setScreen, which has to come before the call under test because the window size is read at that
 * moment. Expected positions are half of the area in question.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

class brxNodeFunctionsTest : public testing_support::FunctionsFixture {};

Node* nodeOfSize(Size size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

TEST_F(brxNodeFunctionsTest, CentresInTheParentOrTheWindow) {
    Node* node = Node::create();
    node->setPosition(7, 9);
    brx_ToNodeCenter(node, nullptr);
    EXPECT_EQ(node->getPosition(), Point(360, 640));

    Node* parent = nodeOfSize(Size(100, 40));
    brx_ToNodeCenter(node, parent);
    EXPECT_EQ(node->getPosition(), Point(50, 20));
    // It places the node, it does not add it.
    EXPECT_EQ(node->getParent(), nullptr);

    // The position is reset so that the untouched axis can be recognised: the width form gives x =
    // 100 / 2 = 50 and must keep y at 9.
    node->setPosition(7, 9);
    brx_ToNodeWidthCenter(node, parent);
    EXPECT_EQ(node->getPosition(), Point(50, 9));
    node->setPosition(7, 9);
    brx_ToNodeHeightCenter(node, nullptr);
    EXPECT_EQ(node->getPosition(), Point(7, 640));

    // A null node has to be accepted without effect; returning from the call is the whole check.
    brx_ToNodeCenter(nullptr, parent);
}

TEST_F(brxNodeFunctionsTest, CentresInTheWindowOfTheDesignWidth) {
    setScreen(Size(1080, 1920), Size(720, 1280), engine::ResolutionPolicy::FixedHeight);
    Node* node = Node::create();
    brx_ToNodeCenter(node, nullptr);
    EXPECT_EQ(node->getPosition(), Point(360, 640));
    // With the height fixed, the scale is 1280 / 1280 = 1 and the window is 960 wide, so the
    // centre moves to 480. The screen before it scales by 1920 / 1280 = 1.5, and 1080 / 1.5 gives
    // 720 and a centre of 360.
    setScreen(Size(960, 1280), Size(720, 1280), engine::ResolutionPolicy::FixedHeight);
    brx_ToNodeCenter(node, nullptr);
    EXPECT_EQ(node->getPosition(), Point(480, 640));
}

TEST_F(brxNodeFunctionsTest, StretchesToTheWindowInPixels) {
    setScreen(Size(1440, 2560), Size(720, 1280), engine::ResolutionPolicy::ShowAll);
    Node* node = nodeOfSize(Size(720, 640));
    brx_ToWinSize(node);
    // The target is the screen in pixels, not the design size: 1440 / 720 = 2 and 2560 / 640 = 4.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 4.0f);

    // A side of zero cannot be scaled to a length, so its factor stays 1 while the other side
    // still gets 1440 / 360 = 4.
    Node* flat = nodeOfSize(Size(360, 0));
    brx_ToWinSize(flat);
    EXPECT_FLOAT_EQ(flat->getScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(flat->getScaleY(), 1.0f);
}

TEST_F(brxNodeFunctionsTest, PointAngleLosesTheDirectionAlongX) {
    struct Case {
        Point a, b;
        float degrees;
    };
    // Opposite directions share an angle because only the slope counts: (1, 1) and (-1, -1) both
    // give 45. A vertical line gives 90 in spite of its zero run, and a rise of 1 over 1.7320508
    // gives 30.
    const Case cases[] = {
        {{0, 0}, {1, 1}, 45},
        {{0, 0}, {-1, -1}, 45},
        {{0, 0}, {1, -1}, -45},
        {{0, 0}, {-1, 1}, -45},
        {{2, 3}, {5, 3}, 0},
        {{0, 0}, {0, 5}, 90},
        {{10, 10}, {10 + 1.7320508f, 11}, 30},
    };
    for (const Case& c : cases) EXPECT_NEAR(brx_GetPointAngle(c.a, c.b), c.degrees, 1e-3) << c.a << " " << c.b;
}

TEST_F(brxNodeFunctionsTest, VisibleInSceneOnlyWithEveryAncestorVisible) {
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);

    EXPECT_TRUE(isVisibleInScene(child));
    parent->setVisible(false);
    EXPECT_FALSE(isVisibleInScene(child));
    EXPECT_FALSE(isVisibleInScene(parent));
    EXPECT_TRUE(isVisibleInScene(root));
    parent->setVisible(true);
    root->setVisible(false);
    EXPECT_FALSE(isVisibleInScene(child));
    // Now the child alone is hidden, with both of its ancestors visible again.
    child->setVisible(false);
    root->setVisible(true);
    EXPECT_FALSE(isVisibleInScene(child));
    EXPECT_FALSE(isVisibleInScene(nullptr));
}

TEST_F(brxNodeFunctionsTest, AreaIsTheNodesContentOrTheWindow) {
    EXPECT_EQ(brx_GetAreaSize(nullptr), Size(720, 1280));
    EXPECT_EQ(brx_GetAreaSize(nodeOfSize(Size(3, 4))), Size(3, 4));
}

}  // namespace
