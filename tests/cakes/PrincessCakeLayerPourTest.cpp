#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrincessStationTest.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "foundation/LayoutFunctions.h"

namespace cakes_test {
namespace {

using engine::Point;

// The princess station's set-up, the pour into the dome tin and the dome after the oven.
class PrincessCakeLayerPourTest : public PrincessStationTest {
protected:
    ShaderSprite* batter() const { return cake()->getChildByName<ShaderSprite>(PrincessCakeLayer::batterCakeName); }
    // The colour the record and the dome take: the mixed batter at full strength.
    static engine::Colour4F pouredColour() {
        engine::Colour4F colour = mixedColour();
        colour.a = 1;
        return colour;
    }
};

TEST_F(PrincessCakeLayerPourTest, TheHandOverBuildsTheDomeTinBesideTheBowl) {
    PrincessCakeLayer* station = handOver();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->getParent(), princessCake);
    EXPECT_EQ(station->getLocalZOrder(), 21);
    EXPECT_EQ(station->getCurStep(), PrincessCakeLayer::stepPour);
    EXPECT_EQ(station->getAimTargetData(), PrincessTargetData()) << "free mode hands on the fresh record";
    EXPECT_EQ(station->getCurTargetData(), PrincessTargetData());
    EXPECT_EQ(station->getPrincessLayer(), nullptr);
    EXPECT_FALSE(station->getNextBtn()->isVisible());
    EXPECT_FALSE(station->getPreBtn()->isVisible());
    ASSERT_NE(station->getBowlProp(), nullptr);
    EXPECT_EQ(station->getBowlProp()->getParent(), station);
    EXPECT_EQ(station->getBowlNode()->getParent(), station);

    engine::Node* tin = cake();
    ASSERT_NE(tin, nullptr);
    EXPECT_EQ(tin->getParent(), station);
    EXPECT_EQ(tin->getLocalZOrder(), 0);
    EXPECT_EQ(tin->getPosition(), Point(-33, 0));
    EXPECT_GT(station->getBowlProp()->getLocalZOrder(), tin->getLocalZOrder()) << "the bowl lies above the tin";

    struct Picture {
        const char* name;
        const char* frame;
        Point offset;
        int z;
    };
    const Picture pictures[] = {
        {"dishSp", "shengri_1_1.png", {-171, -91}, 0},          {"cupShadowSp", "zhibei_3_3_1.png", {-215, -152}, 0},
        {"cupInsideSp", "gongzhu_16_2.png", {-172, -44}, 0},    {"cakeSp", "shengri_3_1.png", {-172, -68}, 1},
        {"cupOutsideSp", "gongzhu_16_1.png", {-172, -44}, 100},
    };
    const std::vector<engine::Node*>& children = tin->getChildren();
    ASSERT_EQ(children.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(pictures[i].name);
        EXPECT_EQ(children[i]->getName(), pictures[i].name) << "in this order";
        EXPECT_TRUE(shows(children[i], pictures[i].frame));
        EXPECT_EQ(children[i]->getPosition(), fromCentre(pictures[i].offset.x, pictures[i].offset.y));
        EXPECT_EQ(children[i]->getLocalZOrder(), pictures[i].z);
    }
    EXPECT_NE(dynamic_cast<SelProp*>(tin->getChildByName("cupOutsideSp")), nullptr);
    engine::Node* marker = tin->getChildByName("centerNode");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), fromCentre(0, 60));
    EXPECT_EQ(marker->getLocalZOrder(), 101);

    ShaderSprite* unpoured = batter();
    ASSERT_NE(unpoured, nullptr);
    EXPECT_FALSE(unpoured->isVisible());
    EXPECT_FLOAT_EQ(unpoured->getScale(), 0.5f);
    EXPECT_EQ(unpoured->getBlendC4f(), engine::Colour4F(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(unpoured->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
}

TEST_F(PrincessCakeLayerPourTest, OnePourTintsTheTinAndTheEmptyBowlsReturnSendsItToTheOvenByItself) {
    PrincessCakeLayer* station = handOver();
    SelProp* bowl = station->getBowlProp();
    engine::Node* shadow = bowl->getBindedNode();
    ASSERT_NE(shadow, nullptr);
    engine::Node* tin = cake();

    // The bowl already lies within 200 of the snap point: the first move starts its flight.
    touchDown(worldOf(bowl));
    EXPECT_EQ(station->getCurrentProp(), bowl);
    EXPECT_FALSE(shadow->isVisible()) << "the shadow stays behind while the bowl is out";
    touchMove(worldOf(bowl) + Point(0, 2));
    EXPECT_TRUE(bowl->getIsMoving());
    // Lifting the finger and moving on change nothing: the bowl pours and comes home by itself.
    touchMove(worldOf(bowl) + Point(40, 40));
    touchUp(worldOf(bowl) + Point(40, 40));
    advance(0.5f);
    EXPECT_TRUE(station->isPropUsed(PrincessCakeLayer::kindBowl));
    advance(0.3f);
    // The flight and the tilt over, the batter has become the stream falling into the tin; the
    // bowl is empty.
    EXPECT_EQ(bowl->getChildByName("niunaiSp"), nullptr);
    engine::Node* stream = tin->getChildByName("niunaiSp");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getLocalZOrder(), 20);
    EXPECT_TRUE(shows(stream, "zhibei_1_9_7.png"));
    EXPECT_EQ(princessCake->getOvenLayer(), nullptr);
    EXPECT_EQ(batter()->getBlendC4f(), pouredColour());
    EXPECT_EQ(station->getCurTargetData().color, pouredColour()) << "alpha 1 whatever the batter's";
    advance(3.0f);

    // Home and empty, the bowl has sent the tin to the oven: once, with the arrow hidden.
    EXPECT_EQ(station->getCurrentProp(), nullptr);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(station->getCurStep(), PrincessCakeLayer::stepHead);
    EXPECT_FALSE(station->isVisible());
    EXPECT_FALSE(station->getNextBtn()->isVisible());
    ASSERT_NE(oven(), nullptr);
    EXPECT_EQ(oven()->getCupNode(), tin);
}

TEST_F(PrincessCakeLayerPourTest, AfterTheOvenTheTinIsTheDomeOnItsBaseInTheBatterColourAtFullSize) {
    toHeadStep();
    PrincessCakeLayer* station = princess();
    EXPECT_TRUE(station->isVisible());
    EXPECT_EQ(oven(), nullptr);
    engine::Node* dome = cake();
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(dome->getParent(), station);
    EXPECT_EQ(dome->getPosition(), Point(0, 0));
    EXPECT_FLOAT_EQ(dome->getScale(), 1.0f);
    for (const char* gone : {"dishSp", "cupShadowSp", "cupInsideSp", "cupOutsideSp"})
        EXPECT_EQ(dome->getChildByName(gone), nullptr) << gone;
    engine::Node* base = dome->getChildByName(PrincessCakeLayer::baseName);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(shows(base, "shengri_4_1.png"));
    EXPECT_EQ(base->getPosition(), fromCentre(0, -78));
    EXPECT_EQ(base->getLocalZOrder(), 0);

    ShaderSprite* cakeSp = batter();
    ASSERT_NE(cakeSp, nullptr);
    EXPECT_TRUE(shows(cakeSp, "gongzhu_15.png"));
    EXPECT_EQ(cakeSp->getPosition(), fromCentre(0, 23));
    EXPECT_EQ(cakeSp->getLocalZOrder(), 1);
    EXPECT_TRUE(cakeSp->isVisible());
    EXPECT_FLOAT_EQ(cakeSp->getScale(), 1.0f) << "the pour's growth ends in the oven";
    EXPECT_EQ(cakeSp->getBlendC4f(), pouredColour());
    EXPECT_NE(dome->getChildByName("centerNode"), nullptr);

    // The bowl has gone; the head tray has come; the arrows wait for a head.
    EXPECT_EQ(station->getBowlProp(), nullptr);
    EXPECT_EQ(station->getBowlNode(), nullptr);
    for (engine::Node* child : station->getChildren())
        EXPECT_NE(child->getTag(), PrincessCakeLayer::kindBowl) << "no bowl is left on the station";
    ASSERT_NE(station->getPrincessLayer(), nullptr);
    EXPECT_EQ(station->getPrincessLayer()->getParent(), station);
    EXPECT_EQ(station->getPrincessLayer()->getLocalZOrder(), 0);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("gongzhu_1.png"), nullptr);
    EXPECT_EQ(station->getCreamLayer(), nullptr);
    EXPECT_EQ(station->getDecorateLayer(), nullptr);
    EXPECT_FALSE(station->getNextBtn()->isVisible());
    EXPECT_FALSE(station->getPreBtn()->isVisible());
}

// The two-tier form of the after-oven rebuild, which no step of the run reaches: the lower tier in
// the tin's batter, an upper tier in its colour rising away, and the cream tray.
TEST_F(PrincessCakeLayerPourTest, TheTwoTierRebuildShowsBothTiersAndTheCreamTray) {
    PrincessCakeLayer* station = handOver();
    pourBatter();
    bake();
    engine::Node* dome = cake();
    dome->removeChildByName(PrincessCakeLayer::baseName);
    station->toCreamLayer();

    EXPECT_EQ(childrenNamed(dome, PrincessCakeLayer::baseName), 1);
    ShaderSprite* lower = batter();
    ASSERT_NE(lower, nullptr);
    EXPECT_TRUE(shows(lower, "hunlidangao_1_1.png"));
    EXPECT_EQ(lower->getPosition(), fromCentre(0, 16));
    auto* upper = dome->getChildByName<ShaderSprite>(PrincessCakeLayer::upperTierName);
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(shows(upper, "hunlidangao_1_2.png"));
    EXPECT_EQ(upper->getLocalZOrder(), 3);
    EXPECT_EQ(upper->getPosition(), fromCentre(0, 83));
    EXPECT_EQ(upper->getBlendC4f(), pouredColour());
    EXPECT_EQ(upper->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
    advance(0.5f);
    EXPECT_EQ(upper->getPosition(), fromCentre(0, 500));
    ASSERT_NE(station->getCreamLayer(), nullptr);
    EXPECT_EQ(station->getCreamLayer()->getParent(), station);
}

// A tap on the full bowl used to send it home and start the oven with an empty tin: the cake then
// stayed invisible for the rest of the run. Now only a bowl that has poured starts the oven.
TEST_F(PrincessCakeLayerPourTest, ATapOnTheFullBowlOnlySendsItHomeAndTheLaterPourBakesAColouredDome) {
    PrincessCakeLayer* station = handOver();
    SelProp* bowl = station->getBowlProp();
    const Point home = worldOf(bowl);
    tap(home);
    advance(0.5f);
    EXPECT_EQ(station->getCurrentProp(), nullptr);
    EXPECT_EQ(worldOf(bowl), home);
    EXPECT_NE(bowl->getChildByName("niunaiSp"), nullptr) << "still full";
    EXPECT_TRUE(bowl->getBindedNode()->isVisible());
    EXPECT_EQ(station->getCurStep(), PrincessCakeLayer::stepPour);
    EXPECT_EQ(oven(), nullptr);
    EXPECT_TRUE(station->isVisible());
    EXPECT_FALSE(station->getNextBtn()->isVisible());
    EXPECT_FALSE(batter()->isVisible());

    // Every return of a full bowl is alike.
    tap(home);
    advance(0.5f);
    EXPECT_EQ(oven(), nullptr);

    pourBatter();
    ASSERT_NE(oven(), nullptr);
    bake();
    ASSERT_EQ(station->getCurStep(), PrincessCakeLayer::stepHead);
    ShaderSprite* dome = batter();
    ASSERT_NE(dome, nullptr);
    EXPECT_TRUE(dome->isVisible());
    EXPECT_FLOAT_EQ(dome->getScale(), 1.0f);
    EXPECT_EQ(dome->getBlendC4f(), pouredColour());
    EXPECT_EQ(station->getCurTargetData().color, pouredColour());
}

}  // namespace
}  // namespace cakes_test
