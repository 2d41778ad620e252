/*
 * Checks the helpers that turn offsets and fractions into positions. vec2Creater measures from the
 * middle of an area when the reference node is centred or absent, and otherwise returns the offset
 * unchanged; perVec2 multiplies an area's size. Both use the window when no area is given, which
 * the expected values take as 720 × 1280 unless a test sets another screen. The remaining tests
 * cover window locations, design scales and rectangle containment.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "foundation/LayoutFunctions.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

class LayoutFunctionsTest : public testing_support::EngineFixture {};

Node* anchoredAt(Point anchor) {
    Node* node = Node::create();
    node->setAnchorPoint(anchor);
    return node;
}

Node* ofSize(Size size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

TEST_F(LayoutFunctionsTest, OffsetFromTheWindowCentreForCentredReferences) {
    struct Case {
        const char* what;
        Point offset;
        // Only the anchor matters here: it decides whether the offset counts from the middle or is
        // the result itself.
        Node* ref;
        Point expected;
    };
    // The middle is (360, 640), so an offset of (0, -200) gives (360, 440). The two rows close to
    // 0.5 place the limit for a centred anchor between 0.005 and 0.02, and one axis beyond it is
    // enough to count as off-centre.
    const Case cases[] = {
        {"no reference", {0, 0}, nullptr, {360, 640}},
        {"centred reference", {0, -200}, anchoredAt({0.5f, 0.5f}), {360, 440}},
        {"0.005 off the centre counts as centred", {0, 0}, anchoredAt({0.505f, 0.5f}), {360, 640}},
        {"0.02 off the centre is a corner position", {0, 0}, anchoredAt({0.5f, 0.52f}), {0, 0}},
        {"lower-left anchor", {20, 30}, anchoredAt({0, 0}), {20, 30}},
        {"bottom-centre anchor is off-centre", {100, 50}, anchoredAt({0.5f, 0}), {100, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(vec2Creater(c.offset.x, c.offset.y, nullptr, c.ref), c.expected) << c.what;
    EXPECT_EQ(vec2Creater(-100, 25), Point(260, 665));
}

TEST_F(LayoutFunctionsTest, OffsetFromTheCentreOfAnAreaNodeOrSize) {
    // Its middle is (100, 50), so the offset (10, -10) gives (110, 40).
    Node* parent = ofSize(Size(200, 100));
    EXPECT_EQ(vec2Creater(10, -10, parent), Point(110, 40));
    EXPECT_EQ(vec2Creater(10, -10, parent, anchoredAt({0.5f, 0.5f})), Point(110, 40));
    EXPECT_EQ(vec2Creater(20, 30, parent, anchoredAt({0, 0})), Point(20, 30));
    EXPECT_EQ(vec2Creater(10, -10, Size(200, 100)), Point(110, 40));
    // An upper-right anchor does not make the offset count from the far corner; it comes back as
    // it is.
    EXPECT_EQ(vec2Creater(20, 30, Size(200, 100), anchoredAt({1, 1})), Point(20, 30));
}

TEST_F(LayoutFunctionsTest, AreaWithoutSizeGivesTheOffsetItselfForEveryReference) {
    // A size of zero still counts as an area. Were it taken for a missing one, the window's middle
    // would be added and (12, -7) would become (372, 633).
    Node* empty = ofSize(Size(0, 0));
    for (Node* ref : {static_cast<Node*>(nullptr), anchoredAt({0.5f, 0.5f}), anchoredAt({0, 0}), anchoredAt({1, 0})})
        EXPECT_EQ(vec2Creater(12, -7, empty, ref), Point(12, -7));
}

TEST_F(LayoutFunctionsTest, WindowWidthFollowsTheDevicesAspectRatio) {
    // With the height fixed at 1280 the scale is 1280 / 1280 = 1, so the window becomes 960 wide
    // instead of 720 and its middle moves to x = 480.
    setScreen(Size(960, 1280), Size(720, 1280), engine::ResolutionPolicy::FixedHeight);
    EXPECT_EQ(vec2Creater(0, 0), Point(480, 640));
    EXPECT_EQ(perVec2(0.25f, 0.5f), Point(240, 640));
}

TEST_F(LayoutFunctionsTest, FractionsOfAnAreaOrTheWindow) {
    EXPECT_EQ(perVec2(0.5f, 0.25f), Point(360, 320));
    EXPECT_EQ(perVec2(0.5f, 0.25f, ofSize(Size(100, 40))), Point(50, 10));
    // Fractions above 1 are not cut off: 2 × 40 = 80.
    EXPECT_EQ(perVec2(1, 2, Size(30, 40)), Point(30, 80));
    EXPECT_EQ(perVec2Center(ofSize(Size(30, 40))), Point(15, 20));
    EXPECT_EQ(perVec2Center(nullptr), Point(360, 640));
}

TEST_F(LayoutFunctionsTest, LocationInWindowAddsTheAncestorsPositionsLessTheirAnchors) {
    Node* root = ofSize(Size(100, 100));
    root->setPosition(300, 400);
    Node* parent = ofSize(Size(40, 20));
    parent->setPosition(10, 10);
    // With this anchor the parent's size takes nothing off its child: 260 + 5 = 265 and 360 + 6 =
    // 366.
    parent->setAnchorPoint({0, 0});
    Node* child = Node::create();
    child->setPosition(5, 6);
    root->addChild(parent);
    parent->addChild(child);

    EXPECT_EQ(getLocationInWindow(nullptr), Point(0, 0));
    // A node's own anchor is not subtracted, only those of its ancestors, so root stays at its
    // position despite its size.
    EXPECT_EQ(getLocationInWindow(root), Point(300, 400));
    // root's anchor (0.5, 0.5) of 100 × 100 takes off (50, 50).
    EXPECT_EQ(getLocationInWindow(parent), Point(260, 360));
    EXPECT_EQ(getLocationInWindow(child), Point(265, 366));
}

TEST_F(LayoutFunctionsTest, ScalesOfTheDesignSpaceAreOne) {
    EXPECT_EQ(g_getPosScale(), 1.0f);
    EXPECT_EQ(g_getDesignPix(37.5f), 37.5f);
}

TEST_F(LayoutFunctionsTest, ContainsRectCountsTheEdgesAsInside) {
    struct Case {
        Rect outer, inner;
        bool contains;
    };
    // The edges are sums of origin and size: 8 + 3 = 11 passes the right or top edge at 10. An
    // empty rectangle on the outer corner still counts as inside.
    const Case cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, true}, {{0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {{0, 0, 10, 10}, {-1, 2, 3, 3}, false}, {{0, 0, 10, 10}, {8, 8, 3, 1}, false},
        {{0, 0, 10, 10}, {2, 8, 1, 3}, false},  {{2, 2, 3, 3}, {0, 0, 10, 10}, false},
        {{0, 0, 10, 10}, {10, 10, 0, 0}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(isContainsRect(c.outer, c.inner), c.contains) << c.outer << " " << c.inner;
}

}  // namespace
