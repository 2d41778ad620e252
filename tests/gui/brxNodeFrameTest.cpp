/*
 * Builds frame nodes from a size and one or two picture names, then checks that the pictures
 * stretch to that size and enclose the content in drawing order. The fixture provides two small
 * pictures first, and each test reads the outcome from the getters, the child count and the visit
 * order. A picture that is not given or not found leaves its getter null and adds no child.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/NineSliceSprite.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxNodeFrame.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

class brxNodeFrameTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        picture("panel.png", 30, 30);
        picture("gloss.png", 24, 24);
    }
};

TEST_F(brxNodeFrameTest, StretchesBothPicturesToItsSizeAroundTheContent) {
    brxNodeFrame* frame = brxNodeFrame::create(Size(300, 200), "panel.png", "gloss.png");
    Node* content = Node::create();
    frame->addChild(content);

    EXPECT_EQ(frame->getContentSize(), Size(300, 200));
    ASSERT_NE(frame->getFrameBackground(), nullptr);
    ASSERT_NE(frame->getFrameForeground(), nullptr);
    // The pictures are 30 x 30 and 24 x 24, so a preferred size of 300 x 200 can only come from
    // the frame.
    for (engine::NineSliceSprite* panel : {frame->getFrameBackground(), frame->getFrameForeground()}) {
        EXPECT_EQ(panel->getParent(), frame);
        EXPECT_EQ(panel->getPreferredSize(), Size(300, 200));
        EXPECT_EQ(panel->getPosition(), Point(0, 0));
    }
    EXPECT_EQ(frame->getFrameBackground()->getLocalZOrder(), -10);
    EXPECT_EQ(frame->getFrameForeground()->getLocalZOrder(), 100);

    // Content added at the default z lies between the two pictures.
    std::vector<Node*> order;
    frame->walkInVisitOrder([&](Node* node) {
        // The frame itself is left out so that just its descendants are compared.
        if (node != frame) order.push_back(node);
    });
    EXPECT_EQ(order, (std::vector<Node*>{frame->getFrameBackground(), content, frame->getFrameForeground()}));
}

TEST_F(brxNodeFrameTest, TheForegroundIsOptionalAndAMissingPictureAddsNothing) {
    brxNodeFrame* plain = brxNodeFrame::create(Size(100, 50), "panel.png");
    EXPECT_NE(plain->getFrameBackground(), nullptr);
    EXPECT_EQ(plain->getFrameForeground(), nullptr);
    EXPECT_EQ(plain->getChildrenCount(), 1u);

    brxNodeFrame* missing = brxNodeFrame::create(Size(100, 50), "missing.png", "missing-too.png");
    EXPECT_EQ(missing->getFrameBackground(), nullptr);
    EXPECT_EQ(missing->getFrameForeground(), nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    // The size comes from the argument, so it holds even when no picture loads.
    EXPECT_EQ(missing->getContentSize(), Size(100, 50));
}

}  // namespace
