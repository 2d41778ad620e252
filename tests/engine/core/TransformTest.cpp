/*
 * Checks how position, anchor, scale, rotation and nesting turn a point of a node into a point of
 * the world and back. A local point is measured from the anchor, which is a fraction of the
 * content size, then scaled, turned and moved to the position; a parent's transform follows in the
 * same way. Most nodes here have no parent, so for them the world is simply the space they are
 * placed in.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Point;

namespace {

class TransformTest : public testing_support::EngineFixture {};

// Allows 0.001 of difference, because sines and cosines in floats do not give exact coordinates. A
// failure prints the whole point, not just the coordinate that was off.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << actual;
}

TEST_F(TransformTest, PositionAnchorScaleAndRotationCompose) {
    struct Case {
        const char* what;
        Point position;
        Point anchor;
        float scaleX, scaleY, rotation;
        Point local;
        Point world;
    };
    // The scaled case, traced: (100,100) less the anchor point (50,50) is (50,50), times (2,3) is
    // (100,150), plus the position is (200,250). For the half turn, (50,50) becomes (-50,-50) and
    // lands on (50,50). A positive rotation is clockwise with y pointing up, so (10,0) goes to
    // (0,-10).
    const Case cases[] = {
        {"anchor centre", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {50, 50}},
        {"anchor corner", {100, 100}, {0, 0}, 1, 1, 0, {0, 0}, {100, 100}},
        {"scaled from the anchor", {100, 100}, {0.5f, 0.5f}, 2, 3, 0, {100, 100}, {200, 250}},
        {"90 degrees clockwise", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},
        {"rotated about the anchor", {100, 100}, {0.5f, 0.5f}, 1, 1, 180, {100, 100}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize({100, 100});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        // Runs the same case backwards, so the inverse has to undo the scale and the rotation as
        // well as the offset.
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

TEST_F(TransformTest, NestedNodesConvertThroughEveryAncestor) {
    Node* outer = Node::create();
    outer->setContentSize({200, 200});
    outer->setAnchorPoint({0, 0});
    outer->setPosition(50, 60);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setPosition(20, 30);
    outer->addChild(inner);
    // inner's lower-left (0,0) is at (15,25) in outer, (80,110) in the world.
    expectNear(inner->convertToWorldSpace({0, 0}), {80, 110});
    expectNear(inner->convertToNodeSpace({80, 110}), {0, 0});
    // The AR versions measure from the anchor, not from the lower-left corner. The anchor of inner
    // sits at (20,30) in outer, doubled to (40,60), plus (50,60) gives (90,120).
    expectNear(inner->convertToWorldSpaceAR({0, 0}), {90, 120});
    expectNear(inner->convertToNodeSpaceAR({90, 120}), {0, 0});
}

TEST_F(TransformTest, BoundingBoxIsInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 100);
    // The anchor is at the centre, so the box starts half a size below and left of the position:
    // 100 - 20 = 80 and 100 - 10 = 90.
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(80, 90, 40, 20));
    node->setRotation(90);
    engine::Rect rotated = node->getBoundingBox();
    // A quarter turn swaps width and height. The turn is about the centre, so the middle of the
    // box stays at x = 100.
    EXPECT_NEAR(rotated.size.width, 20, 1e-3f);
    EXPECT_NEAR(rotated.size.height, 40, 1e-3f);
    EXPECT_NEAR(rotated.midX(), 100, 1e-3f);
}

TEST_F(TransformTest, IgnoringTheAnchorPlacesTheCornerAtThePosition) {
    Node* node = Node::create();
    node->setContentSize({100, 100});
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(10, 10);
    // With the centred anchor in force the corner would be at (-40,-40) instead.
    expectNear(node->convertToWorldSpace({0, 0}), {10, 10});
}

TEST(AffineTransformTest, InverseUndoesAndSingularGivesZero) {
    engine::AffineTransform t = engine::AffineTransform::translation(5, 7)
                                    .after(engine::AffineTransform::rotation(0.3f))
                                    .after(engine::AffineTransform::scaling(2, 4));
    Point p{3, -2};
    expectNear(t.inverse().apply(t.apply(p)), p);
    engine::AffineTransform singular = engine::AffineTransform::scaling(0, 1);
    // Scaling x by zero loses a coordinate and cannot be undone. The inverse then sends points to
    // zero and does not divide by a zero determinant.
    EXPECT_EQ(singular.inverse().apply({1, 1}), Point(0, 0));
}

}  // namespace
