/*
 * Checks which region a clipping node cuts its children to, when it opens and closes that clip,
 * and how it treats its stencil. A tick draws the scene, and the clip worked out on the way can be
 * read back from the node or caught by a painter that writes to a journal. Spy nodes write to the
 * same journal, so one list shows the order of clipping and drawing. Other tests ask without
 * drawing whether a world point shows through the clipping ancestors of a node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/MoveBy.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ClippingNode.h"
#include "support/EngineFixture.h"

using engine::AffineTransform;
using engine::ClippingNode;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using testing_support::SpyNode;

namespace {

// A painter that writes its calls into the same journal the spy nodes write their drawing to.
class RecordingPainter : public ClippingNode::Painter {
public:
    // The painter is a static setting of ClippingNode, so it applies to all clipping nodes while
    // this object lives. The destructor clears it again, which keeps later tests from calling a
    // dead object. The journal is borrowed and must outlive the painter.
    explicit RecordingPainter(std::vector<std::string>* journal) : journal_(journal) { ClippingNode::setPainter(this); }
    ~RecordingPainter() override { ClippingNode::setPainter(nullptr); }

    void beginClip(engine::Renderer*, const ClippingNode::Clip& clip) override {
        journal_->push_back("begin");
        // Stores a copy, so the clip can still be checked after the frame is over.
        clips.push_back(clip);
    }
    void endClip(engine::Renderer*, const ClippingNode::Clip&) override { journal_->push_back("end"); }

    std::vector<ClippingNode::Clip> clips;

private:
    std::vector<std::string>* journal_;
};

class ClippingNodeTest : public testing_support::EngineFixture {
protected:
    // The base set-up has to come first, because the scene is started on top of what it prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }

    // A 200 × 100 clipping node anchored at its lower-left corner.
    ClippingNode* makeClipper(Point position) {
        ClippingNode* clipper = ClippingNode::create();
        clipper->setAnchorPoint({0, 0});
        clipper->setContentSize({200, 100});
        clipper->setPosition(position);
        scene->addChild(clipper);
        return clipper;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ClippingNodeTest, WithoutAStencilItClipsToItsContentRectangle) {
    struct Case {
        const char* name;
        float scale;
        float rotation;
        Rect bounds;
        bool axisAligned;
    };
    // The quarter turn is clockwise about the lower-left corner at (50, 60). The 200 wide side
    // then points down and the 100 high side to the right, which gives x 50..150 and y -140..60. A
    // turned clip is reported as not axis-aligned even at 90 degrees.
    const Case cases[] = {
        {"plain", 1, 0, {50, 60, 200, 100}, true},
        {"scaled", 2, 0, {50, 60, 400, 200}, true},
        {"quarter turn", 1, 90, {50, -140, 100, 200}, false},
    };
    for (const Case& c : cases) {
        ClippingNode* clipper = makeClipper({50, 60});
        clipper->setScale(c.scale);
        clipper->setRotation(c.rotation);
        // The last clip is set by drawing, so a frame has to run before it is read.
        tick();
        ASSERT_TRUE(clipper->getLastClip().has_value()) << c.name;
        const ClippingNode::Clip& clip = *clipper->getLastClip();
        EXPECT_EQ(clip.stencil, nullptr) << c.name;
        EXPECT_TRUE(clip.bounds.origin.near(c.bounds.origin, 1e-3f)) << c.name << " " << clip.bounds;
        EXPECT_NEAR(clip.bounds.size.width, c.bounds.size.width, 1e-3f) << c.name;
        EXPECT_NEAR(clip.bounds.size.height, c.bounds.size.height, 1e-3f) << c.name;
        EXPECT_EQ(clip.axisAligned, c.axisAligned) << c.name;
        // Takes the node out again so that the next case draws with its own clipper alone.
        clipper->removeFromParent();
    }
}

TEST_F(ClippingNodeTest, WithAStencilItClipsToWhereTheStencilDraws) {
    Node* stencil = Node::create();
    stencil->setAnchorPoint({0, 0});
    stencil->setContentSize({40, 30});
    stencil->setPosition(10, 20);
    Node* stencilPart = Node::create();
    stencilPart->setAnchorPoint({0, 0});
    stencilPart->setContentSize({10, 10});
    stencilPart->setPosition(60, 0);
    stencil->addChild(stencilPart);
    ClippingNode* clipper = makeClipper({100, 100});
    clipper->setStencil(stencil);
    clipper->setAlphaThreshold(0.5f);
    clipper->setInverted(true);
    tick();
    ASSERT_TRUE(clipper->getLastClip().has_value());
    const ClippingNode::Clip& clip = *clipper->getLastClip();
    EXPECT_EQ(clip.stencil, stencil);
    // The stencil covers x 10..50 and y 20..50 in the clipper, and its child, shifted by (60, 0),
    // covers x 70..80 and y 20..30. Their union is 70 by 30 at (10, 20), and the clipper's
    // position adds (100, 100). The clipper's own 200 by 100 plays no part.
    EXPECT_EQ(clip.bounds, Rect(110, 120, 70, 30));
    EXPECT_EQ(clip.alphaThreshold, 0.5f);
    EXPECT_TRUE(clip.inverted);
    EXPECT_EQ(clip.transform, AffineTransform::translation(100, 100));
}

TEST_F(ClippingNodeTest, ThePainterWrapsTheDrawingOfTheChildren) {
    RecordingPainter painter(&journal);
    ClippingNode* clipper = makeClipper({0, 0});
    clipper->addChild(SpyNode::create("back", &journal), -1);
    clipper->addChild(SpyNode::create("front", &journal), 1);
    // Drops whatever was noted while the tree was being built, so the journal holds one frame.
    journal.clear();
    tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "back.draw", "front.draw", "end"}));
    ASSERT_EQ(painter.clips.size(), 1u);
    EXPECT_EQ(painter.clips[0].bounds, Rect(0, 0, 200, 100));

    journal.clear();
    clipper->setClippingEnabled(false);
    tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"back.draw", "front.draw"}));
    // Drawing with clipping switched off clears the last clip rather than keeping the one from the
    // frame before.
    EXPECT_FALSE(clipper->getLastClip().has_value());
}

TEST_F(ClippingNodeTest, AnInvisibleClippingNodeClipsNothing) {
    RecordingPainter painter(&journal);
    ClippingNode* clipper = makeClipper({0, 0});
    clipper->setVisible(false);
    tick();
    // The journal also has no "begin" or "end", so the painter is not called for a hidden node.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(clipper->getLastClip().has_value());
}

TEST_F(ClippingNodeTest, TheClipFollowsTheTargetBeingDrawn) {
    // A render texture visits with its own transform: the clip is in the texture's space.
    ClippingNode* clipper = makeClipper({50, 60});
    // The transform scales first and moves second: the origin (50, 60) becomes (25, 30) and then
    // (-25, -30), and the size halves to 100 by 50. The world rectangle checked below ignores this
    // transform.
    clipper->visit(nullptr, AffineTransform::translation(-50, -60).after(AffineTransform::scaling(0.5f, 0.5f)));
    ASSERT_TRUE(clipper->getLastClip().has_value());
    EXPECT_EQ(clipper->getLastClip()->bounds, Rect(-25, -30, 100, 50));
    EXPECT_EQ(clipper->getClippingRectInWorld(), Rect(50, 60, 200, 100));
}

TEST_F(ClippingNodeTest, PointsAreShownOnlyThroughEveryClippingAncestor) {
    ClippingNode* outer = makeClipper({0, 0});
    ClippingNode* inner = ClippingNode::create();
    inner->setAnchorPoint({0, 0});
    inner->setContentSize({200, 100});
    inner->setPosition(150, 0);
    outer->addChild(inner);
    Node* item = Node::create();
    inner->addChild(item);
    struct Case {
        Point at;
        bool shown;
    };
    // The outer node covers x 0..200 and the inner one x 150..350, both with y 0..100, so points
    // show just in x 150..200. The second point misses the inner node, the third misses the outer
    // one and the fourth lies above both.
    const Case cases[] = {{{160, 50}, true}, {{100, 50}, false}, {{250, 50}, false}, {{160, 150}, false}};
    for (const Case& c : cases) EXPECT_EQ(ClippingNode::isWorldPointShown(item, c.at), c.shown) << c.at;

    // Inverting swaps inside and outside for the inner node alone; the outer one still has to
    // contain the point.
    inner->setInverted(true);
    EXPECT_TRUE(ClippingNode::isWorldPointShown(item, {100, 50}));
    EXPECT_FALSE(ClippingNode::isWorldPointShown(item, {160, 50}));
    outer->setClippingEnabled(false);
    // With the outer node switched off, x 400 needs only to lie outside the inverted inner node,
    // which ends at 350.
    EXPECT_TRUE(ClippingNode::isWorldPointShown(item, {400, 50}));
}

TEST_F(ClippingNodeTest, TheStencilEntersAndLeavesWithTheClippingNodeAndItsActionsRun) {
    SpyNode* stencil = SpyNode::create("stencil", &journal);
    ClippingNode* clipper = ClippingNode::create(stencil);
    EXPECT_FALSE(stencil->isRunning());
    scene->addChild(clipper);
    EXPECT_TRUE(stencil->isRunning());
    stencil->runAction(engine::MoveBy::create(0.5f, {40, 0}));
    // Two steps of 0.25 seconds run the half-second move to its end. The stencil is no ordinary
    // child, so this shows that its actions are still driven.
    ticks(2, 0.25f);
    EXPECT_TRUE(stencil->getPosition().near({40, 0}, 0.01f));

    // Keeps the old stencil alive after the clipper lets go of it, so that it can still be asked
    // whether it runs.
    engine::Retained<SpyNode> old(stencil);
    SpyNode* replacement = SpyNode::create("replacement", &journal);
    clipper->setStencil(replacement);
    EXPECT_FALSE(old->isRunning());
    EXPECT_TRUE(replacement->isRunning());
    journal.clear();
    clipper->removeFromParent();
    // The stencil gets the full leaving sequence when its clipper is removed. The old stencil
    // appears nowhere, so the clipper no longer passes anything on to it.
    EXPECT_EQ(journal, (std::vector<std::string>{"replacement.exitStart", "replacement.exit", "replacement.cleanup"}));
}

}  // namespace
