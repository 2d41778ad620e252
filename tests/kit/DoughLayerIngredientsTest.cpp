/*
 * Plays the first shelf of the batter station with simulated touches and stepped time, and checks
 * what flour, butter, eggs and milk leave in the bowl. A test carries an icon to the bowl, lifts
 * the finger or keeps holding, advances the time and then reads the current prop, the finished
 * steps, the bowl's named children and the number of sound starts. The waits are chosen to land
 * inside or just after an animation, so changing a duration in the station can shift what a test
 * sees. A prop stays current until its trip is over, and the change of shelves waits for that.
 */
#include <gtest/gtest.h>

#include <string>

#include "BatterFixture.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Layer.h"
#include "foundation/ShaderSprite.h"
#include "kit/SelSprite.h"

namespace kit_test {
namespace {

using engine::Point;

class DoughLayerIngredientsTest : public BatterFixture {
protected:
    void SetUp() override {
        BatterFixture::SetUp();
        addController();
    }

    // Tags 0 to 3 stand for flour, butter, eggs and milk, the order in which the first test
    // compares the icons' positions.
    SelSprite* shelfIcon(int tag) const { return station()->getMaterialLayer()->getChildByTag<SelSprite>(tag); }
};

TEST_F(DoughLayerIngredientsTest, StationStartsWithTheBowlTheFirstShelfAndHiddenArrows) {
    DoughLayer* dough = station();
    ASSERT_NE(dough, nullptr);
    EXPECT_EQ(dough->getParent(), controller);
    EXPECT_EQ(dough->getStage(), 0);
    EXPECT_EQ(dough->getCurProp(), nullptr);
    // Kinds 101 to 104 are flour, butter, eggs and milk; 105 to 108 are sugar, colour, hand whisk
    // and electric whisk, which belong to the second shelf.
    for (int kind = 101; kind <= 108; ++kind) EXPECT_FALSE(dough->isStepDone(kind)) << kind;

    engine::Node* bowl = dough->getBowlNode();
    EXPECT_TRUE(inBowl("dishSp")->getPosition().near(fromCentre(0, -125)));
    EXPECT_TRUE(inBowl("shadowSp")->getPosition().near(fromCentre(-4, -231)));
    EXPECT_TRUE(inBowl("bowlInsideSp")->getPosition().near(fromCentre(0, 11)));
    EXPECT_EQ(bowl->getChildByName("niunaiSp"), nullptr);

    SelProp* bowlProp = dough->getBowlProp();
    EXPECT_EQ(bowlProp->getParent(), dough);
    EXPECT_EQ(bowlProp->getTag(), 109);
    EXPECT_EQ(bowlProp->getLocalZOrder(), 20);
    EXPECT_EQ(bowlProp->getEffectRadius(), 200);
    EXPECT_EQ(bowlProp->getBindedNode(), inBowl("shadowSp"));
    EXPECT_FALSE(bowlProp->getNeedRemoveSelf());
    EXPECT_TRUE(bowlProp->getPosition().near(fromCentre(0, 11)));
    // The bowl's aim is not where it stands: from (0, 11) it lies 61 to the left and 200 higher.
    EXPECT_TRUE(bowlProp->getAimWorldPos().near(fromCentre(-61, 211)));
    EXPECT_TRUE(shows(bowlProp, "changjing_3_1.png"));

    MySprite* next = dough->getNextBtn();
    EXPECT_FALSE(next->isVisible());
    EXPECT_TRUE(next->isFlippedX());
    EXPECT_TRUE(next->getPosition().near(nextArrow));

    const Point icons[] = {flourIcon(), butterIcon(), eggsIcon(), milkIcon()};
    for (int tag = 0; tag < 4; ++tag) EXPECT_TRUE(shelfIcon(tag)->getPosition().near(icons[tag])) << tag;
    EXPECT_NE(shelfIcon(0)->getChildByName("shovelSp"), nullptr);
    EXPECT_EQ(shelfIcon(1)->getName(), "oilSp");
}

TEST_F(DoughLayerIngredientsTest, FlourScoopPoursAPileAndFliesHomeEmpty) {
    touchDown(flourIcon());
    SelProp* scoop = station()->getCurProp();
    ASSERT_NE(scoop, nullptr);
    EXPECT_EQ(scoop->getTag(), 101);
    engine::Node* shovel = shelfIcon(0)->getChildByName("shovelSp");
    // Only the shovel inside the flour icon hides while the scoop is out, whereas the butter hides
    // its whole icon.
    EXPECT_FALSE(shovel->isVisible());
    EXPECT_NE(scoop->getChildByName("fSp"), nullptr);
    EXPECT_TRUE(scoop->getOrginPos().near(fromCentre(-187, -416)));
    EXPECT_FLOAT_EQ(scoop->getOriginScale(), 0.3f);
    EXPECT_TRUE(scoop->getAimWorldPos().near(fromCentre(152, 164)));

    touchMove(snapPoint);
    touchMove(snapPoint + Point(1, 1));
    EXPECT_TRUE(scoop->getIsMoving());
    // The finger lifts while the scoop is still flying. The scoop arrives all the same, while
    // butter let go at this point turns back.
    touchUp(snapPoint);
    advance(0.2f);
    EXPECT_TRUE(station()->isStepDone(101));
    // The step counts as done on arrival, before any flour falls: at 0.2 s it is set and the sound
    // has not started, at 0.45 s it has.
    EXPECT_EQ(effectStarts("push_mianfen"), 0u);

    advance(0.25f);
    EXPECT_EQ(effectStarts("push_mianfen"), 1u);
    // The flour left the scoop for the bowl.
    EXPECT_EQ(scoop->getChildByName("fSp"), nullptr);
    // A node of the same name now hangs under the station, so the flour falls independently of the
    // scoop.
    EXPECT_NE(station()->getChildByName("fSp"), nullptr);
    engine::Sprite* pile = inBowl("mianFenSp");
    ASSERT_NE(pile, nullptr);
    advance(0.3f);
    EXPECT_EQ(pile->getOpacity(), 255);

    advance(2.0f);
    EXPECT_EQ(station()->getCurProp(), nullptr);
    EXPECT_EQ(station()->getChildByTag(101), nullptr);
    EXPECT_TRUE(shovel->isVisible());
    EXPECT_NE(shelfIcon(0)->getFinishSp(), nullptr);
    // One finished ingredient of four does not change the shelf.
    EXPECT_EQ(station()->getStage(), 0);
}

TEST_F(DoughLayerIngredientsTest, ButterDropsAPieceEverySecondWhileHeldAndGoesHomeWhenLifted) {
    dragIntoBowl(butterIcon());
    SelProp* butter = station()->getCurProp();
    EXPECT_FALSE(shelfIcon(1)->isVisible());
    advance(0.3f);
    ASSERT_TRUE(butter->getIsInAimPos());
    EXPECT_TRUE(station()->isStepDone(102));
    EXPECT_TRUE(shows(butter, "zhibei_1_3_2.png"));
    EXPECT_EQ(childrenNamed(station()->getBowlNode(), "huangyouPartSp"), 1);

    // A piece falls every 1.1 s: each one's end starts the next.
    advance(1.15f);
    // The first piece starts on arrival and the second 1.1 s later, so about 1.45 s after the drag
    // there are two starts. A third would need 2.2 s from the arrival.
    EXPECT_EQ(effectStarts("push_huangyou"), 2u);
    // Still one piece, because the fallen one is gone by the time the next appears.
    EXPECT_EQ(childrenNamed(station()->getBowlNode(), "huangyouPartSp"), 1);

    liftFinger();
    EXPECT_FALSE(butter->getIsInAimPos());
    advance(2.0f);
    EXPECT_EQ(station()->getCurProp(), nullptr);
    EXPECT_TRUE(shelfIcon(1)->isVisible());
    // The last piece's end played the sound once more and dropped nothing.
    EXPECT_EQ(effectStarts("push_huangyou"), 3u);
    EXPECT_EQ(childrenNamed(station()->getBowlNode(), "huangyouPartSp"), 0);
}

TEST_F(DoughLayerIngredientsTest, ButterLetGoWhileFlyingNeverArrives) {
    touchDown(butterIcon());
    touchMove(snapPoint);
    touchMove(snapPoint + Point(1, 1));
    // Butter needs its finger until it has arrived. This lift comes during the flight, so neither
    // the step nor the sound follows.
    touchUp(snapPoint);
    advance(2.0f);
    EXPECT_FALSE(station()->isStepDone(102));
    EXPECT_EQ(effectStarts("push_huangyou"), 0u);
    EXPECT_EQ(station()->getCurProp(), nullptr);
}

// Regression: a butter piece that ends after its butter went home poured from whatever prop
// was current then. The chain now stays with its own butter.
TEST_F(DoughLayerIngredientsTest, ButterPiecesNeverPourFromTheNextProp) {
    dragIntoBowl(butterIcon());
    advance(0.1f);
    ASSERT_EQ(childrenNamed(station()->getBowlNode(), "huangyouPartSp"), 1);
    liftFinger();
    // Long enough for the butter to get home, yet short of the 1.1 s its piece needs, so the piece
    // is still falling when no prop is out.
    advance(0.8f);
    ASSERT_EQ(station()->getCurProp(), nullptr);

    // The flour reaches its aim before the first piece has fallen (1.1 s after the butter's
    // arrival) and is still there when it has.
    dragIntoBowl(flourIcon());
    SelProp* scoop = station()->getCurProp();
    liftFinger();
    advance(0.35f);
    ASSERT_TRUE(scoop->getIsInAimPos());
    // The second start comes from the end of the old piece, while the scoop is the current prop.
    // The scoop must keep its own picture and no new piece may appear.
    EXPECT_EQ(effectStarts("push_huangyou"), 2u);
    EXPECT_TRUE(shows(scoop, "zhibei_1_1_2.png"));
    EXPECT_EQ(childrenNamed(station()->getBowlNode(), "huangyouPartSp"), 0);
}

TEST_F(DoughLayerIngredientsTest, EachEggReplacesTheLastAndItsShellLeavesToTheRight) {
    dragIntoBowl(eggsIcon());
    SelProp* egg = station()->getCurProp();
    // The carton never hides.
    EXPECT_TRUE(shelfIcon(2)->isVisible());
    liftFinger();
    advance(1.6f);
    EXPECT_TRUE(station()->isStepDone(103));
    engine::Sprite* content = inBowl("eggPartSp");
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->getPosition().near(fromCentre(0, -50)));
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
    // The prop itself flies off to the right as the empty shell instead of returning to the
    // carton.
    EXPECT_GT(egg->getPositionX(), 400);

    advance(0.6f);
    EXPECT_EQ(station()->getCurProp(), nullptr);
    addIngredient(eggsIcon());
    EXPECT_EQ(childrenNamed(station()->getBowlNode(), "eggPartSp"), 1);
    // The second egg brings a new node and the first one has left the bowl, so the old pointer is
    // compared but not read.
    EXPECT_NE(inBowl("eggPartSp"), content);
    EXPECT_EQ(effectStarts("push_eggs"), 2u);
}

TEST_F(DoughLayerIngredientsTest, FirstMilkMakesThePlainBatterAndASecondOneMakesNoOther) {
    dragIntoBowl(milkIcon());
    SelProp* bottle = station()->getCurProp();
    liftFinger();
    advance(0.4f);
    auto* batter = dynamic_cast<ShaderSprite*>(inBowl("niunaiSp"));
    ASSERT_NE(batter, nullptr);
    EXPECT_EQ(batter->getShaderType(), Shader_ColorOverlay);
    EXPECT_EQ(batter->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
    EXPECT_TRUE(batter->getPosition().near(fromCentre(0, -43)));
    EXPECT_TRUE(batter->getOriginPos().near(fromCentre(0, -43)));
    // This half grey is also what a whisk stirs in when no colour has been poured; only its alpha
    // of 0 keeps it from showing.
    EXPECT_EQ(batter->getBlendC4f(), engine::Colour4F(0.5f, 0.5f, 0.5f, 0));
    // The tint starts at alpha 0: black, the picture as drawn.
    ASSERT_NE(batter->getOwnProgramState(), nullptr);
    // The uniform holds the colour times its alpha, here 0.5 × 0 = 0 in each channel.
    EXPECT_EQ(*batter->getOwnProgramState()->getUniform("b_color"), engine::UniformValue::ofVec3(0, 0, 0));
    EXPECT_NE(bottle->getChildByName("milkPartSp"), nullptr);

    advance(2.5f);
    EXPECT_EQ(batter->getOpacity(), 255);
    EXPECT_EQ(station()->getCurProp(), nullptr);
    EXPECT_TRUE(station()->isStepDone(104));

    addIngredient(milkIcon());
    EXPECT_EQ(childrenNamed(station()->getBowlNode(), "niunaiSp"), 1);
    EXPECT_EQ(effectStarts("push_milk"), 2u);
}

TEST_F(DoughLayerIngredientsTest, FlourAndEggsAfterTheMilkSinkIntoTheBatter) {
    addIngredient(milkIcon());
    addIngredient(flourIcon(), 0.7f);
    engine::Sprite* pile = inBowl("mianFenSp");
    ASSERT_NE(pile, nullptr);
    // With milk already in the bowl the pile first shows and then fades out. It remains a child of
    // the bowl at opacity 0, so finding it there does not mean it can be seen.
    EXPECT_GT(pile->getOpacity(), 200);
    advance(1.2f);
    EXPECT_EQ(pile->getOpacity(), 0);

    addIngredient(eggsIcon(), 2.2f);
    engine::Sprite* content = inBowl("eggPartSp");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getOpacity(), 0);
    // Sinking also spreads the egg by a fifth, where an egg without milk rests at scale 1.
    EXPECT_NEAR(content->getScale(), 1.2f, 1e-4);
}

TEST_F(DoughLayerIngredientsTest, ShelvesSwapOnlyOnceTheLastPropIsBack) {
    addIngredient(flourIcon());
    // Butter goes in through a helper of its own, since it has to be held in the bowl and lifted
    // later.
    addButter();
    addIngredient(eggsIcon());
    dragIntoBowl(milkIcon());
    liftFinger();
    advance(0.4f);
    EXPECT_TRUE(station()->isStepDone(104));
    // All four steps are done here, but the bottle is still out, so the stage stays at 0 and the
    // second shelf does not exist yet.
    EXPECT_EQ(station()->getStage(), 0);
    EXPECT_EQ(station()->getPropsLayer(), nullptr);

    advance(2.5f);
    EXPECT_EQ(station()->getStage(), 1);
    ASSERT_NE(station()->getPropsLayer(), nullptr);
    for (int tag = 0; tag < 4; ++tag) EXPECT_NE(shelfIcon(tag)->getFinishSp(), nullptr) << tag;
    advance(0.6f);
    EXPECT_TRUE(station()->getPropsLayer()->getPosition().near({0, 0}));
    // The first shelf is moved 720 to the left and kept, so its icons can still be looked up in
    // stage 1.
    EXPECT_TRUE(station()->getMaterialLayer()->getPosition().near({-720, 0}));
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
}

TEST_F(DoughLayerIngredientsTest, OnlyOnePropIsOutAtATime) {
    dragIntoBowl(flourIcon());
    SelProp* scoop = station()->getCurProp();
    liftFinger();
    // Touching another icon while the scoop plays its placing lays no second prop.
    touchDown(milkIcon());
    touchUp(milkIcon());
    // The scoop keeps its place as current prop although its finger has already lifted; what
    // blocks the milk is the prop, not a held touch.
    EXPECT_EQ(station()->getCurProp(), scoop);
    EXPECT_TRUE(shelfIcon(3)->isVisible());
}

}  // namespace
}  // namespace kit_test
