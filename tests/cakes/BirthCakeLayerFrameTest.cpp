/*
 * Drives the birthday cake station with simulated touches and stepped time, from its first set-up
 * through the pour, the bake and the knife cut to both ways of finishing. Most tests begin by
 * handing over a bowl, which yields the station; those about knives then pour and bake to get
 * there. The cake node changes hands on the way, from station to oven, back again, and at the end
 * to a dialog, so tests look it up afresh or keep their own pointer. Animations are checked
 * between waits, so the order of touch, wait and expectation is part of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "BirthCakeLayerTest.h"
#include "cakes/TargetDlg.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/scene/Scene.h"
#include "kit/UnLockSprite.h"

namespace cakes_test {
namespace {

using engine::Point;

// The buy dialog's buy button (its panel of 500 × 600 stands at (340, 812)).
const Point kBuyButton{505, 396};
// The alpha of 0.6 is deliberately not 1: the pour test expects the recorded colour to keep red,
// green and blue but to carry alpha 1, which an opaque batter could not show.
const engine::Colour4F kBatter{0.8f, 0.3f, 0.5f, 0.6f};

// Adds two lookups to the shared cake fixture. Both ask the station anew on each call, so a result
// goes stale as soon as a wait moves the cake or sends a prop home.
class BirthCakeLayerFrameTest : public BirthCakeLayerTest {
protected:
    // Needs a cake node in the station: while the oven or a dialog holds it there is nothing to
    // search, and the call must not be made.
    engine::Sprite* cupChild(const std::string& name) const { return cup()->getChildByName<engine::Sprite>(name); }
    SelProp* propOut() const { return station()->getCurrentProp(); }
};

// Builds the station by hand, without the controller, to see its state before any bowl arrives:
// step 0, no order, no trays and hidden arrows.
TEST_F(BirthCakeLayerFrameTest, StartsWithNoTraysFreshRecordsAndItsDragListenerOnTop) {
    auto* station = new BirthCakeLayer();
    ASSERT_TRUE(station->init());
    station->autorelease();
    scene->addChild(station);
    EXPECT_EQ(station->getCurStep(), 0);
    EXPECT_EQ(station->getAimTargetData(), BirthTargetData());
    EXPECT_EQ(station->getCurTargetData(), BirthTargetData());
    EXPECT_EQ(station->getKnifeLayer(), nullptr);
    EXPECT_EQ(station->getFruitLayer(), nullptr);
    EXPECT_EQ(station->getCreamLayer(), nullptr);
    EXPECT_EQ(station->getUpFruitLayer(), nullptr);
    EXPECT_EQ(station->getUpCreamLayer(), nullptr);
    EXPECT_EQ(station->getDecorateLayer(), nullptr);
    EXPECT_EQ(station->getZhuangshiPopLayer(), nullptr);
    EXPECT_FALSE(station->getIsUpLayer());
    EXPECT_FALSE(station->getNextBtn()->isVisible());
    EXPECT_FALSE(station->getPreBtn()->isVisible());
    // Counts children at the listener's z order instead of looking for one, so a second listener
    // node added by mistake would fail the test as surely as a missing one.
    int listenerNodes = 0;
    for (engine::Node* child : station->getChildren())
        if (child->getLocalZOrder() == BirthCakeLayer::listenerZOrder) ++listenerNodes;
    EXPECT_EQ(listenerNodes, 1);
}

// Uses values that differ from a default order (fruit 2, one candle 4), so an order that got lost
// on its way to the station cannot pass for the right one.
TEST_F(BirthCakeLayerFrameTest, TheControllerBuildsTheStationOnceAndPassesModeCardAndOrder) {
    BirthTargetData order;
    order.fruit = 2;
    order.candles = {4};
    BirthCakeLayer* station = handOverBowl(true, order);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(stationsBuilt(), 1);
    EXPECT_EQ(station->getParent(), birthday);
    EXPECT_EQ(station->getLocalZOrder(), 21);
    EXPECT_TRUE(station->getIsTargetMode());
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepPour);
    EXPECT_EQ(station->getAimTargetData(), order);
    // The order goes into the aim record only. The record of what the player makes must still be
    // at its defaults, or the cake would score for work not yet done.
    EXPECT_EQ(station->getCurTargetData(), BirthTargetData());
    ASSERT_NE(station->getTargetDlg(), nullptr);
    EXPECT_EQ(station->getTargetDlg()->getParent(), station);
    EXPECT_EQ(station->getTargetDlg()->getLocalZOrder(), 98);
    EXPECT_EQ(birthday->getDoughLayer(), nullptr) << "the batter station is gone";
}

// Checks the scene straight after the hand-over: the bowl and its prop are now children of the
// station, and a tin with its five named parts stands beside them.
TEST_F(BirthCakeLayerFrameTest, TheHandOverTakesTheBowlAndBuildsTheTin) {
    BirthCakeLayer* station = handOverBowl();
    engine::Node* bowlNode = station->getBowlNode();
    SelProp* bowlProp = station->getBowlProp();
    ASSERT_NE(bowlNode, nullptr);
    ASSERT_NE(bowlProp, nullptr);
    EXPECT_EQ(bowlNode->getParent(), station);
    EXPECT_EQ(bowlProp->getParent(), station);
    EXPECT_EQ(bowlNode->getLocalZOrder(), 0);
    EXPECT_EQ(bowlProp->getLocalZOrder(), 0);
    EXPECT_EQ(bowlNode->getPosition(), Point(135, 15)) << "same position values";

    engine::Node* tin = cup();
    ASSERT_NE(tin, nullptr);
    EXPECT_EQ(tin->getParent(), station);
    EXPECT_EQ(tin->getPosition(), Point(-33, 0));
    const std::vector<engine::Node*>& children = station->getChildren();
    // Gives an iterator, not a number; a vector's iterators compare by position. A bowl that is
    // not a child would yield end(), which is not less than the tin's place, so the check fails
    // then too.
    const auto indexOf = [&](const engine::Node* node) { return std::find(children.begin(), children.end(), node); };
    EXPECT_LT(indexOf(bowlProp), indexOf(tin)) << "the bowl comes before the tin";

    struct Expected {
        const char* name;
        const char* frame;
        Point position;
        int z;
    };
    // The z orders make the layering: dish, shadow and inside at 0, the cake at 1, and the outside
    // at 100 in front of it, so the batter seems to lie within the tin.
    const Expected table[] = {
        {"dishSp", "shengri_1_1.png", {189, 549}, 0},         {"cupShadowSp", "zhibei_3_3_1.png", {145, 488}, 0},
        {"cupInsideSp", "shengri_2_2.png", {188, 596}, 0},    {"cakeSp", "shengri_3_1.png", {188, 572}, 1},
        {"cupOutsideSp", "shengri_2_1.png", {188, 596}, 100},
    };
    for (const Expected& expected : table) {
        engine::Sprite* child = cupChild(expected.name);
        ASSERT_NE(child, nullptr) << expected.name;
        EXPECT_TRUE(shows(child, expected.frame)) << expected.name;
        EXPECT_EQ(child->getPosition(), expected.position) << expected.name;
        EXPECT_EQ(child->getLocalZOrder(), expected.z) << expected.name;
    }
    // The lookup returns a plain sprite, so the cast both proves that the cake is drawn by a
    // shader sprite and gives access to its blend colour.
    auto* cake = dynamic_cast<ShaderSprite*>(cupChild("cakeSp"));
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->getShaderType(), Shader_ColorOverlay);
    EXPECT_FALSE(cake->isVisible());
    // The cake waits hidden at half size with a neutral grey. The pour later colours it, shows it
    // and lets it grow to full scale.
    EXPECT_FLOAT_EQ(cake->getScale(), 0.5f);
    EXPECT_EQ(cake->getBlendC4f(), engine::Colour4F(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(cake->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
    EXPECT_NE(dynamic_cast<SelProp*>(tin->getChildByName("cupOutsideSp")), nullptr);
    engine::Node* centre = tin->getChildByName("centerNode");
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getPosition(), Point(360, 640));
    EXPECT_EQ(centre->getLocalZOrder(), 101);
}

// The bowl node passed in has no parent here. The hand-over must then leave both the tin and the
// bowl prop null instead of stopping halfway with one of them set.
TEST_F(BirthCakeLayerFrameTest, AHandOverOfAParentlessBowlBuildsNoTin) {
    auto* station = new BirthCakeLayer();
    station->init();
    station->autorelease();
    scene->addChild(station);
    station->toPaperCup(engine::Node::create(), SelProp::create("#changjing_3_1.png"));
    EXPECT_EQ(station->getCupNode(), nullptr);
    EXPECT_EQ(station->getBowlProp(), nullptr);
}

// A press and release on the same spot, without a move between them, must not count as pouring:
// the bowl returns with its batter, its kind stays unused and the step does not advance.
TEST_F(BirthCakeLayerFrameTest, ATapOnTheBowlOnlySendsItHomeFull) {
    BirthCakeLayer* station = handOverBowl();
    SelProp* bowl = station->getBowlProp();
    const Point home = bowl->getPosition();
    // The bound node is the bowl's shadow. It is hidden while the bowl is held and shown again
    // once the bowl is back.
    engine::Node* shadow = bowl->getBindedNode();

    touchDown(home);
    EXPECT_EQ(propOut(), bowl);
    EXPECT_FALSE(shadow->isVisible()) << "the shadow stays behind while the bowl is out";
    touchUp(home);
    advance(0.5f);
    EXPECT_EQ(propOut(), nullptr);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepPour);
    EXPECT_TRUE(bowl->getPosition().near(home));
    EXPECT_NE(bowl->getChildByName("niunaiSp"), nullptr) << "still full";
    EXPECT_FALSE(station->isPropUsed(BirthCakeLayer::kindBowl));
    EXPECT_EQ(birthday->getOvenLayer(), nullptr);

    // A touch beside the bowl takes nothing.
    touchDown({40, 1200});
    EXPECT_EQ(propOut(), nullptr);
    touchUp({40, 1200});
}

// Follows one pour through its stages with waits that stop inside the animation: bowl at the tin,
// batter tilted out, then everything finished and the tin in the oven.
TEST_F(BirthCakeLayerFrameTest, ThePourTintsTheCakeRecordsTheColourAndSendsTheTinToTheOven) {
    BirthCakeLayer* station = handOverBowl(false, BirthTargetData(), kBatter);
    SelProp* bowl = station->getBowlProp();
    auto* batter = bowl->getChildByName<ShaderSprite>("niunaiSp");
    engine::Node* tin = cup();

    dragIntoBowl(worldOf(bowl));
    liftFinger();
    // The bowl lies within its snap radius: the first move sends it to the tin.
    advance(0.4f);
    EXPECT_TRUE(station->isPropUsed(BirthCakeLayer::kindBowl));
    EXPECT_EQ(propOut(), bowl);
    // The batter tilts out of the bowl, then pours as a stream into the tin.
    advance(0.5f);
    // By now the batter has left the bowl and is a child of the tin, which is why its rotation is
    // 0 while the bowl stands at -60.
    EXPECT_EQ(batter->getParent(), tin);
    EXPECT_EQ(batter->getLocalZOrder(), 20);
    EXPECT_TRUE(shows(batter, "zhibei_1_9_7.png"));
    EXPECT_FLOAT_EQ(batter->getRotation(), 0);
    EXPECT_FLOAT_EQ(bowl->getRotation(), -60);
    // The expected colour is (0.8, 0.3, 0.5, 1): the batter's own alpha of 0.6 is replaced. The
    // same value must reach both the record and the cake's blend colour.
    const engine::Colour4F poured{kBatter.r, kBatter.g, kBatter.b, 1};
    EXPECT_EQ(station->getCurTargetData().color, poured);
    auto* cake = tin->getChildByName<ShaderSprite>("cakeSp");
    EXPECT_EQ(cake->getBlendC4f(), poured);
    EXPECT_FALSE(cake->isVisible()) << "the cake shows 0.7 s after the stream starts";

    // Holds a reference over the long wait, because the tin moves from the station to the oven
    // meanwhile and the raw pointers to it and its cake are read afterwards.
    engine::Retained<engine::Node> heldTin(tin);
    advance(2.5f);
    EXPECT_TRUE(cake->isVisible());
    EXPECT_FLOAT_EQ(cake->getScale(), 1.0f);
    EXPECT_TRUE(cake->getPosition().near({188, 612}));
    EXPECT_EQ(tin->getChildByName("niunaiSp"), nullptr) << "the stream removed itself";
    // Once the bowl was home, the station moved on and the controller took the tin.
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepKnife);
    EXPECT_EQ(propOut(), nullptr);
    // The station is hidden rather than destroyed while the oven has the tin; the build count of 1
    // below confirms that no second one is made.
    EXPECT_FALSE(station->isVisible());
    EXPECT_FALSE(station->getNextBtn()->isVisible());
    ASSERT_NE(birthday->getOvenLayer(), nullptr);
    EXPECT_EQ(birthday->getOvenLayer()->getCupNode(), tin);
    EXPECT_EQ(stationsBuilt(), 1);
}

// Checks what the oven returns: the tin's parts are gone, a plate stands under the cake, and a
// second cake sprite has been added for the upper layer.
TEST_F(BirthCakeLayerFrameTest, TheBakedCakeComesBackInTwoLayersAndTheKnifeTrayComes) {
    BirthCakeLayer* station = handOverBowl(false, BirthTargetData(), kBatter);
    pourBatter();
    bake();
    ASSERT_EQ(birthday->getOvenLayer(), nullptr);
    EXPECT_TRUE(station->isVisible());
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepKnife);
    // Must be fetched after the bake, since the station gave the node away for baking and holds
    // one again only now.
    engine::Node* cake = cup();
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->getParent(), station);
    EXPECT_EQ(cake->getPosition(), Point(0, 0));
    for (const char* gone : {"dishSp", "cupShadowSp", "cupInsideSp", "cupOutsideSp"})
        EXPECT_EQ(cake->getChildByName(gone), nullptr) << gone;
    engine::Sprite* plate = cupChild("baseSp");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(shows(plate, "shengri_4_1.png"));
    EXPECT_EQ(plate->getPosition(), Point(360, 562));
    auto* lower = cake->getChildByName<ShaderSprite>("cakeSp");
    EXPECT_TRUE(shows(lower, "shengri_3_3_2.png"));
    EXPECT_EQ(lower->getPosition(), Point(360, 643));
    auto* upper = cake->getChildByName<ShaderSprite>("upCakeSp");
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(shows(upper, "shengri_3_3_1.png"));
    EXPECT_EQ(upper->getPosition(), Point(360, 674));
    EXPECT_EQ(upper->getLocalZOrder(), 6);
    // Compared with the lower layer, not with a constant, because the rule is that both halves of
    // one cake have the same colour, whatever was poured.
    EXPECT_EQ(upper->getBlendC4f(), lower->getBlendC4f());
    EXPECT_EQ(upper->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());

    engine::Layer* knives = station->getKnifeLayer();
    ASSERT_NE(knives, nullptr);
    ASSERT_EQ(knives->getChildrenCount(), 2u);
    engine::Node* small = knives->getChildren()[0];
    // Found by its tag, the same key that unlocking uses, while the small knife is simply the
    // first child.
    engine::Node* big = knives->getChildByTag(BirthCakeLayer::bigKnifeTag);
    EXPECT_EQ(small->getPosition(), smallKnife);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getPosition(), bigKnife);
    EXPECT_FALSE(UnLockSprite::isItemLocked(small));
    EXPECT_TRUE(UnLockSprite::isItemLocked(big));
    EXPECT_EQ(station->getBowlNode(), nullptr);
    EXPECT_EQ(station->getBowlProp(), nullptr);
    EXPECT_FALSE(station->getNextBtn()->isVisible());
    EXPECT_FALSE(station->getPreBtn()->isVisible());
}

// One knife: where its tray item stands, its name, how long its cut takes and at what z order.
struct KnifeCase {
    const char* label;
    Point item;
    const char* name;
    float cutSeconds;
    int z;
    // Also picks the tray item in the test: false means child 0, the small knife, and true means
    // child 1, the big one. A further knife would need an index of its own.
    bool leavesLine;
};

// GoogleTest finds this function by the parameter's namespace and prints the label in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const KnifeCase& knife, std::ostream* os) { *os << knife.label; }

class BirthCakeLayerKnifeTest : public BirthCakeLayerFrameTest, public ::testing::WithParamInterface<KnifeCase> {};

// Runs once per knife. The step must not change when the cut ends, only after the upper layer has
// risen, so the test stops between the two.
TEST_P(BirthCakeLayerKnifeTest, TheKnifeCutsThroughAndTheUpperLayerLiftsIntoStepFour) {
    const KnifeCase& knife = GetParam();
    // Set before the tray is built, so the big knife can be dragged at once. It makes no
    // difference to the small one, which is never locked here.
    GameData::getInstance()->setBigKnifeUnLock(true);
    BirthCakeLayer* station = handOverBowl();
    pourBatter();
    bake();
    // The tray removes itself once it has slid out, yet the test still reads its item and its
    // parent afterwards, so it needs a reference of its own.
    engine::Retained<engine::Layer> knives(station->getKnifeLayer());
    engine::Node* item = knives->getChildren()[knife.leavesLine ? 1 : 0];
    dragIntoBowl(knife.item);
    liftFinger();
    advance(0.5f);
    SelProp* prop = propOut();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getName(), knife.name);
    EXPECT_EQ(prop->getParent(), cup()) << "the knife cuts inside the cake";
    EXPECT_EQ(prop->getLocalZOrder(), knife.z);
    EXPECT_FALSE(item->isVisible()) << "the tray knife hides while its prop is out";
    engine::Node* line = cup()->getChildByName("lineSp");
    EXPECT_EQ(line != nullptr, knife.leavesLine);
    if (line) {
        EXPECT_EQ(line->getLocalZOrder(), 2);
    }

    // With the 0.5 s already waited, the small knife is checked at 0.5 + 1.55 = 2.05 s and must
    // still cut; 0.3 s later, at 2.35 s, it must be gone. For the big knife these are 2.55 s and
    // 2.85 s. So the cut may begin between 0.05 s and 0.35 s after the finger lifts.
    advance(knife.cutSeconds - 0.45f);
    EXPECT_EQ(propOut(), prop) << "still cutting";
    advance(0.3f);
    EXPECT_EQ(propOut(), nullptr);
    EXPECT_EQ(cup()->getChildByName(knife.name), nullptr) << "the knife went where the cut ended";
    EXPECT_EQ(cup()->getChildByName("lineSp"), nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepKnife) << "the upper layer still lifts";
    advance(0.4f);
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepFruit);
    // The upper layer started at y 674 after the bake, so it has risen by 100 and leaves room to
    // decorate the lower one.
    EXPECT_TRUE(cup()->getChildByName("upCakeSp")->getPosition().near({360, 774}));
    EXPECT_TRUE(station->isPropUsed(BirthCakeLayer::kindKnife));
    EXPECT_EQ(station->getKnifeLayer(), nullptr);
    ASSERT_NE(station->getFruitLayer(), nullptr);
    advance(0.6f);
    EXPECT_EQ(station->getFruitLayer()->getPosition(), Point(0, 0));
    EXPECT_EQ(knives->getParent(), nullptr) << "the knife tray slid away and removed itself";
    EXPECT_FALSE(station->getNextBtn()->isVisible());
}

// The last argument turns each label into the test's suffix, so labels must be unique and consist
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Knives, BirthCakeLayerKnifeTest,
                         ::testing::Values(KnifeCase{"Small", {200, 130}, "xiaodao", 2.0f, 5, false},
                                           KnifeCase{"Big", {498, 152}, "dadao", 2.5f, 7, true}),
                         [](const ::testing::TestParamInfo<KnifeCase>& info) { return info.param.label; });

// A drag of (50, 100) ends short of the cake. The prop must vanish without using up the knife, and
// its tray item must be visible again for another try.
TEST_F(BirthCakeLayerFrameTest, AKnifeLetGoAwayFromTheCakeFliesBackAndDisappears) {
    BirthCakeLayer* station = handOverBowl();
    pourBatter();
    bake();
    drag(smallKnife, smallKnife + Point(50, 100));
    advance(1.0f);
    EXPECT_EQ(propOut(), nullptr);
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepKnife);
    EXPECT_FALSE(station->isPropUsed(BirthCakeLayer::kindKnife));
    // The bowl prop is gone after the bake, so any prop still among the station's children would
    // be a knife that failed to remove itself.
    for (engine::Node* child : station->getChildren()) EXPECT_EQ(dynamic_cast<SelProp*>(child), nullptr);
    EXPECT_TRUE(station->getKnifeLayer()->getChildren()[0]->isVisible());
}

TEST_F(BirthCakeLayerFrameTest, TheLockedBigKnifeOpensTheBuyDialogAndBuyingUnlocksItAtOnce) {
    // The jewels are given before the tap so that the purchase can go through.
    GameData::getInstance()->setJewelNum(1000);
    BirthCakeLayer* station = handOverBowl();
    pourBatter();
    bake();
    engine::Node* big = station->getKnifeLayer()->getChildByTag(BirthCakeLayer::bigKnifeTag);
    tap(bigKnife);
    EXPECT_EQ(propOut(), nullptr);
    EXPECT_TRUE(logged("please unLock"));
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    ticks(20);
    tap(kBuyButton);
    tick(0);
    EXPECT_TRUE(GameData::getInstance()->getBigKnifeUnLock().isUnLock);
    EXPECT_FALSE(UnLockSprite::isItemLocked(big));
    advance(1.0f);

    // Proves that the tray built while the knife was locked now really yields it, without being
    // rebuilt.
    cutWith(bigKnife);
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepFruit);
}

// At the pour step there is no knife tray yet, so the call has no item to open and must still
// store the flag for the tray built later.
TEST_F(BirthCakeLayerFrameTest, UnlockingTheBigKnifeWithoutATrayOnlyStoresTheFlag) {
    BirthCakeLayer* station = handOverBowl();
    station->unLockBigKnife(BirthCakeLayer::bigKnifeTag);
    EXPECT_TRUE(GameData::getInstance()->getBigKnifeUnLock().isUnLock);
}

TEST_F(BirthCakeLayerFrameTest, TheNextArrowDoesNothingWhileAPropIsOut) {
    BirthCakeLayer* station = handOverBowl();
    touchDown(worldOf(station->getBowlProp()));
    // Calls the handler directly, so the refusal has to come from the check on the held prop and
    // not from the state of the button.
    station->next_callBack(station->getNextBtn());
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepPour);
    touchUp(worldOf(station->getBowlProp()));
}

// --- The finish --------------------------------------------------------------------------------

TEST_F(BirthCakeLayerFrameTest, InTargetModeTheFinishShowsTheResultWithBothCakesAndTheScore) {
    BirthTargetData order;
    order.fruit = 1;
    BirthCakeLayer* station = handOverBowl(true, order);
    BirthTargetData made;
    made.fruit = 1;
    made.cream = 2;
    // Puts the finished record in place by hand and jumps to the decorate step below, which spares
    // the test the whole decorating walk.
    station->setCurTargetData(made);
    // Taken now because the finish hands the cake to the dialog and leaves the station's own
    // pointer null.
    engine::Node* cake = cup();
    station->setCurStep(BirthCakeLayer::stepDecorate);
    station->next_callBack(station->getNextBtn());

    EXPECT_TRUE(station->getIsFinished());
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepFinished);
    std::vector<FinishDlg*> dialogs = dialogsOf<FinishDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 200);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cake);
    EXPECT_EQ(dialogs[0]->getTargetNode(), orderCake());
    EXPECT_FLOAT_EQ(cake->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(orderCake()->getScale(), 0.7f);
    // The cake matches the order's fruit but has a cream that was not ordered. The expected score
    // comes from the same comparison, so this test checks that it is passed on, not how it is
    // calculated.
    const float score = made.similarity(order);
    EXPECT_FLOAT_EQ(station->getSimilarity(), score);
    EXPECT_FLOAT_EQ(dialogs[0]->getSimility(), FinishDlg::displayedSimility(score));
    EXPECT_EQ(station->getCupNode(), nullptr);
}

// Free mode has no order to compare with, so no result dialog appears. The cake stays in the
// station until the photo button is tapped.
TEST_F(BirthCakeLayerFrameTest, InFreeModeTheFinishShowsThePhotoButtonAndEachTapOneDialog) {
    BirthCakeLayer* station = handOverBowl(false);
    engine::Node* cake = cup();
    station->setCurStep(BirthCakeLayer::stepDecorate);
    station->next_callBack(station->getNextBtn());
    EXPECT_TRUE(station->getIsFinished());
    EXPECT_FALSE(station->getNextBtn()->isVisible());
    EXPECT_FALSE(station->getPreBtn()->isVisible());
    EXPECT_TRUE(dialogsOf<FinishDlg>().empty());

    // Two fingers on the photo button open one dialog, with the cake.
    touchDown(photoButton, 0);
    touchDown(photoButton, 1);
    touchUp(photoButton, 0);
    touchUp(photoButton, 1);
    std::vector<CameraDlg*> dialogs = dialogsOf<CameraDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cake);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 200);
    // While the dialog shows the cake, the station holds none. Closing the dialog must return that
    // same node, or the next photo would have nothing to show.
    EXPECT_EQ(station->getCupNode(), nullptr);
    EXPECT_EQ(effectStarts("audio/paizhao.wav"), 1u);

    // Closing it gives the cake back; the next tap opens a dialog again.
    dialogs[0]->closeBtnCallBack(nullptr);
    tick(0);
    EXPECT_EQ(station->getCupNode(), cake);
    EXPECT_EQ(cake->getParent(), station);
    EXPECT_TRUE(dialogsOf<CameraDlg>().empty());
    tap(photoButton);
    ASSERT_EQ(dialogsOf<CameraDlg>().size(), 1u);
    EXPECT_EQ(dialogsOf<CameraDlg>()[0]->getCakeNode(), cake);
    EXPECT_EQ(effectStarts("audio/paizhao.wav"), 2u);
}

}  // namespace
}  // namespace cakes_test
