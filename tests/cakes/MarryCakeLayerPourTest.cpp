/*
 * Follows the wedding station from the hand-over of the batter bowl to the cake's return from the
 * oven. The bowl is poured twice: the first pour fills the upper tin and brings in the lower one,
 * the second fills the lower tin and sends both to the oven. The oven then gives back the lower
 * tin, rebuilt as a two-tier cake in the batter's colour. The tests stop the clock in the middle
 * of a pour to look at the stream, and run it on to see where everything comes to rest.
 */
#include <gtest/gtest.h>

#include "MarryStationTest.h"
#include "foundation/NodeFunctions.h"

namespace cakes_test {
namespace {

using engine::Point;

// The two colours differ only in alpha, 0.6 against 1, so a comparison with the second one shows
// that the pour makes the colour opaque and leaves the rest alone.
const engine::Colour4F kBatter{0.8f, 0.3f, 0.5f, 0.6f};
const engine::Colour4F kPoured{0.8f, 0.3f, 0.5f, 1};

class MarryCakeLayerPourTest : public MarryStationTest {
protected:
    // The child of a tin at z 20 while a stream falls into it; null when none is falling.
    static engine::Sprite* streamIn(const engine::Node* tin) {
        // z 20 lies between the batter at 1 and the front of the tin at 100, so the stream falls
        // in front of the batter and behind the front wall. A child at that z that is no sprite
        // also gives null.
        for (engine::Node* child : tin->getChildren())
            if (child->getLocalZOrder() == 20) return dynamic_cast<engine::Sprite*>(child);
        return nullptr;
    }
    // The batter hangs on the bowl until the second pour takes it out; from then on this is null.
    engine::Node* batterInBowl() const { return bowl()->getChildByName("niunaiSp"); }
};

TEST_F(MarryCakeLayerPourTest, TheHandOverSetsOutTheUpperTinAloneAtMinus33) {
    MarryCakeLayer* marry = handOverBowl();
    ASSERT_NE(marry, nullptr);
    EXPECT_EQ(marry->getLocalZOrder(), 21);
    EXPECT_EQ(marry->getCurStep(), MarryCakeLayer::stepPour);
    // The dough station has to be gone by now, since its bowl has moved to the new station.
    EXPECT_EQ(dough(), nullptr);
    EXPECT_EQ(bowl()->getParent(), marry);
    EXPECT_EQ(bowl()->getLocalZOrder(), 0);
    EXPECT_EQ(marry->getBowlNode()->getLocalZOrder(), 0);
    EXPECT_EQ(bowl()->getTag(), MarryCakeLayer::kindBowl);
    EXPECT_EQ(bowl()->getAimWorldPos(), offset(bowlAim));
    EXPECT_EQ(marry->getCupNode(), nullptr) << "the lower tin comes after the first pour";
    EXPECT_FALSE(marry->getIsUp());
    // Equal to a default-made record: nothing has been chosen or coloured before the first pour.
    EXPECT_EQ(marry->getCurTargetData(), MarryTargetData());
    EXPECT_EQ(marry->getCreamPoints(), GameData::getInstance()->lowerCreamPoints);
    EXPECT_EQ(marry->getUpCreamPoints(), GameData::getInstance()->upperCreamPoints);

    engine::Node* upper = upperTin();
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->getParent(), marry);
    EXPECT_EQ(upper->getLocalZOrder(), 0);
    EXPECT_EQ(upper->getPosition(), Point(-33, 0));
    struct Piece {
        const char* name;
        Point at;
        int z;
    };
    // The offsets are given from the centre and turned into positions by fromCentre. The front at
    // 100 leaves room for the batter and the stream behind it.
    for (const Piece& piece :
         {Piece{"dishSp", {-171, -91}, 0}, Piece{"cupShadowSp", {-215, -152}, 0}, Piece{"cupInsideSp", {-172, -44}, 0},
          Piece{"cakeSp", {-172, -68}, 1}, Piece{"cupOutsideSp", {-172, -44}, 100}}) {
        engine::Node* node = upper->getChildByName(piece.name);
        ASSERT_NE(node, nullptr) << piece.name;
        EXPECT_EQ(node->getPosition(), fromCentre(piece.at.x, piece.at.y)) << piece.name;
        EXPECT_EQ(node->getLocalZOrder(), piece.z) << piece.name;
    }
    EXPECT_EQ(upper->getChildByName("centerNode"), nullptr) << "only the lower tin has the centre";
    auto* batter = upper->getChildByName<ShaderSprite>("cakeSp");
    ASSERT_NE(batter, nullptr);
    // The batter waits hidden at half size; the pour shows it and grows it to full size.
    EXPECT_FALSE(batter->isVisible());
    EXPECT_FLOAT_EQ(batter->getScale(), 0.5f);
    EXPECT_EQ(batter->getBlendC4f(), (engine::Colour4F{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_NE(dynamic_cast<SelProp*>(upper->getChildByName("cupOutsideSp")), nullptr);
}

TEST_F(MarryCakeLayerPourTest, ABowlWithoutAParentIsNotTakenOver) {
    addWedding(false);
    // Retained because no parent holds the bowl, which is the very case under test.
    engine::Retained<engine::Node> bowlNode(engine::Node::create());
    engine::Retained<SelProp> bowlProp(SelProp::create("#changjing_3_1.png"));
    wedding->toPaperCup(bowlNode.get(), bowlProp.get());
    ASSERT_NE(station(), nullptr);
    EXPECT_EQ(upperTin(), nullptr);
    EXPECT_EQ(bowl(), nullptr);
    // Without a parent the hand-over stops early: no tin is set out, and the prop gets no callback
    // that could later start a pour.
    EXPECT_FALSE(bowlProp->getToAimPosCallBack());
}

TEST_F(MarryCakeLayerPourTest, TheFirstPourFillsTheUpperTinFromAPlainStreamAndKeepsTheBatter) {
    handOverBowl(false, kBatter);
    engine::Node* upper = upperTin();
    dragOnto(worldOf(bowl()), offset(bowlAim));
    // The flight, the tilt and a little of the fall.
    advance(0.8f);
    // Were the bowl marked as used here, the step would count as done with the lower tin still
    // empty.
    EXPECT_FALSE(station()->isPropUsed(MarryCakeLayer::kindBowl)) << "the first pour does not complete the step";
    engine::Sprite* stream = streamIn(upper);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(dynamic_cast<ShaderSprite*>(stream), nullptr) << "the first stream is a plain picture";
    EXPECT_TRUE(shows(stream, "zhibei_1_9_7.png"));
    // The plain stream is a stand-alone picture, so the batter can stay in the bowl and be poured
    // again.
    EXPECT_EQ(batterInBowl()->getParent(), bowl()) << "the batter stays for the second pour";
    EXPECT_EQ(station()->getCupNode(), nullptr);

    // Lifting the finger during the pour changes nothing.
    liftFinger();
    // Covers the rest of the pour, the flight home and the change of tins.
    advance(2.5f);
    EXPECT_EQ(streamIn(upper), nullptr);
    EXPECT_TRUE(worldOf(bowl()).near(offset({135, 26}), 0.01f)) << "the bowl is home";
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    // The batter moves and turns with the tilt, so both its place and its rotation must be
    // restored, or the second pour would start from a slanted surface.
    EXPECT_TRUE(batterInBowl()->getPosition().near(vec2Creater(-9, -44, bowl()), 0.01f));
    EXPECT_NEAR(batterInBowl()->getRotation(), 0, 0.01f);
    // This flag is false at the hand-over, true between the two pours and false again once the
    // tins go to the oven.
    EXPECT_TRUE(station()->getIsUp());
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    // With only one tin filled, the oven must not open yet.
    EXPECT_EQ(wedding->getOvenLayer(), nullptr);

    auto* filled = upper->getChildByName<ShaderSprite>("cakeSp");
    EXPECT_TRUE(filled->isVisible());
    EXPECT_FLOAT_EQ(filled->getScale(), 1);
    // The surface rises by 40, from -68 to -28, while the batter grows from half to full size.
    EXPECT_TRUE(filled->getPosition().near(fromCentre(-172, -28), 0.01f));
    EXPECT_EQ(filled->getBlendC4f(), kPoured) << "alpha 1 whatever the batter's";
    // The colour is also recorded in the target data, in its opaque form.
    EXPECT_EQ(station()->getCurTargetData().color, kPoured);

    // The lower tin has slid in under the upper one, which has risen and shrunk.
    engine::Node* lower = station()->getCupNode();
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->getParent(), station());
    EXPECT_EQ(lower->getLocalZOrder(), 0);
    EXPECT_TRUE(lower->getPosition().near({-33, 0}, 0.01f));
    ASSERT_NE(lower->getChildByName("centerNode"), nullptr);
    EXPECT_EQ(lower->getChildByName("centerNode")->getPosition(), fromCentre(0, 80));
    EXPECT_EQ(lower->getChildByName("centerNode")->getLocalZOrder(), 101);
    // At scale 0.8 the tin loses a fifth of its width, and the shift to the right is half of that
    // loss. If the front were 300 wide, the shift would be 30 and x would be -3.
    EXPECT_TRUE(upper->getPosition().near({-33 + 0.1f * kWeddingTinFrontSize.width, 400}, 0.01f));
    EXPECT_FLOAT_EQ(upper->getScale(), 0.8f);
    // The lower tin comes in empty, ready for the second pour.
    EXPECT_FALSE(lower->getChildByName("cakeSp")->isVisible());
}

TEST_F(MarryCakeLayerPourTest, TheSecondPourEmptiesTheBowlIntoTheLowerTinAndBothTinsGoToTheOven) {
    handOverBowl(false, kBatter);
    engine::Node* upper = upperTin();
    // Completes the whole first pour, so that the lower tin is there to be fetched on the next
    // line.
    pour();
    engine::Node* lower = station()->getCupNode();
    // Both tins change owner on their way to the oven; the handles keep the pointers usable
    // whatever happens to them there.
    engine::Retained<engine::Node> keptUpper(upper);
    engine::Retained<engine::Node> keptLower(lower);

    dragOnto(worldOf(bowl()), offset(bowlAim));
    advance(0.8f);
    EXPECT_TRUE(station()->isPropUsed(MarryCakeLayer::kindBowl));
    engine::Sprite* stream = streamIn(lower);
    ASSERT_NE(stream, nullptr) << "the second pour goes into the lower tin, under the risen upper one";
    // Unlike in the first pour, the bowl gives up its own batter as the stream, which is why the
    // bowl is empty right after.
    EXPECT_NE(dynamic_cast<ShaderSprite*>(stream), nullptr) << "the batter itself falls";
    EXPECT_EQ(batterInBowl(), nullptr);
    EXPECT_EQ(streamIn(upper), nullptr);
    // Moving on after the snap changes nothing either.
    moveFinger({-200, -300});
    advance(0.1f);
    // The oven must not open while the batter is still falling.
    EXPECT_EQ(wedding->getOvenLayer(), nullptr);

    liftFinger();
    advance(2.5f);
    EXPECT_EQ(lower->getChildByName<ShaderSprite>("cakeSp")->getBlendC4f(), kPoured);
    EXPECT_EQ(station()->getCurTargetData().color, kPoured);
    // Home empty, the bowl sends both tins to the oven by itself.
    OvenLayer* oven = wedding->getOvenLayer();
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(oven->getCupNode(), lower);
    EXPECT_EQ(oven->getupCupNode(), upper);
    EXPECT_FALSE(station()->isVisible());
    // The step has already moved on to the lower cream, although the station is hidden and the
    // cake still in the oven; the station only has to be shown again when the cake returns.
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepLowerCream);
    EXPECT_FALSE(station()->getIsUp());
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    EXPECT_EQ(bowl()->getParent(), station()) << "the bowl stays until the cake is back";
    EXPECT_TRUE(worldOf(bowl()).near(offset({135, 26}), 0.01f));
}

TEST_F(MarryCakeLayerPourTest, ATouchBesideTheBowlDragsNothing) {
    handOverBowl();
    // The finger starts far from the bowl, which rests at (135, 26), and ends on the pouring spot:
    // reaching the spot without holding the bowl must not pour.
    dragOnto(offset({-250, 300}), offset(bowlAim));
    liftFinger();
    advance(1.0f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    // Compared exactly, without a tolerance, because the bowl must not have moved at all.
    EXPECT_EQ(worldOf(bowl()), offset({135, 26}));
    EXPECT_FALSE(upperTin()->getChildByName("cakeSp")->isVisible());
}

TEST_F(MarryCakeLayerPourTest, TheOvenGivesBackTheLowerTinAsATwoTierCakeInOneColour) {
    handOverBowl(false, kBatter);
    engine::Node* upper = upperTin();
    // The station lets go of the upper tin during the walk, so this handle is needed to ask it for
    // its parent afterwards.
    engine::Retained<engine::Node> keptUpper(upper);
    walkToCreams();
    ASSERT_EQ(station()->getCurStep(), MarryCakeLayer::stepLowerCream);
    EXPECT_EQ(oven(), nullptr);
    EXPECT_TRUE(station()->isVisible());
    EXPECT_EQ(station()->getUpCupNode(), nullptr);
    EXPECT_EQ(upper->getParent(), nullptr) << "the upper tin went with the oven";

    engine::Node* cakeNode = cake();
    ASSERT_NE(cakeNode, nullptr);
    EXPECT_EQ(cakeNode->getParent(), station());
    // The tin stood 33 to the left; the finished cake is moved to the station's origin.
    EXPECT_EQ(cakeNode->getPosition(), Point(0, 0));
    EXPECT_FLOAT_EQ(cakeNode->getScale(), 1);
    // The parts of the tin are taken off, while the node itself and its centre stay and carry the
    // cake.
    for (const char* gone : {"dishSp", "cupShadowSp", "cupInsideSp", "cupOutsideSp"})
        EXPECT_EQ(cakeNode->getChildByName(gone), nullptr) << gone;
    engine::Node* base = cakeNode->getChildByName("baseSp");
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(shows(base, "shengri_4_1.png"));
    EXPECT_EQ(base->getPosition(), fromCentre(0, -78));
    // The lower tier keeps the name the batter had in the tin, but now shows the baked cake's
    // picture.
    auto* lowerTier = cakeNode->getChildByName<ShaderSprite>("cakeSp");
    ASSERT_NE(lowerTier, nullptr);
    EXPECT_TRUE(shows(lowerTier, "hunlidangao_1_1.png"));
    EXPECT_EQ(lowerTier->getPosition(), fromCentre(0, 16));
    EXPECT_EQ(lowerTier->getBlendC4f(), kPoured);
    auto* upperTier = cakeNode->getChildByName<ShaderSprite>("upCakeSp");
    ASSERT_NE(upperTier, nullptr);
    EXPECT_TRUE(shows(upperTier, "hunlidangao_1_2.png"));
    EXPECT_EQ(upperTier->getPosition(), fromCentre(0, 83));
    // z 3 leaves room for the lower cream at 1 beneath this tier and for the upper cream above it.
    EXPECT_EQ(upperTier->getLocalZOrder(), 3);
    EXPECT_EQ(upperTier->getBlendC4f(), lowerTier->getBlendC4f());
    EXPECT_NE(cakeNode->getChildByName("centerNode"), nullptr);

    // The tier hint points at the lower tier, the cream tray is there, the bowl has gone.
    engine::Node* hint = station()->getChildByName("cakeTipSp");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(shows(hint, "changjing_4.png"));
    ASSERT_NE(station()->getCreamLayer(), nullptr);
    EXPECT_EQ(station()->getCreamLayer()->getParent(), station());
    // The bowl was kept while the cake baked and goes only now that the creams take its place.
    EXPECT_EQ(station()->getBowlNode(), nullptr);
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    EXPECT_FALSE(station()->getPreBtn()->isVisible());
    // Decorating begins with the lower tier, so the flag must be false here.
    EXPECT_FALSE(station()->getIsUp());
    // The sheets stay loaded when the station goes.
    wedding->removeFromParent();
    // A frame passes after the removal, so that anything released late has gone before the frames
    // are looked up.
    tick(0);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("hunlidangao_2_1_3.png"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("shengri_2_1.png"), nullptr);
}

}  // namespace
}  // namespace cakes_test
