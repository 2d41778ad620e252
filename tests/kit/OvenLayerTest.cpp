/*
 * Drives an oven from the cup's arrival to its return by stepping the clock and sending touches.
 * bake() builds a cup and has the controller wrap an oven around it; the tests then advance past
 * the entrance, turn the left knob, turn the right one, and follow the bake until the controller's
 * toPaperLayer() takes the cup back. Order matters, because a knob reacts only in its own turn.
 * The fixture's cup pointer and the journal are the shared state: the spy added by bake() writes
 * the oven's teardown into the same journal as the controller's hand-over notes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatterFixture.h"
#include "engine/scene/Layer.h"
#include "engine/ui/WidgetButton.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/OvenLayer.h"

namespace kit_test {
namespace {

using engine::Point;

// The frames the cake is expected to show in turn during the bake; makeCup() starts it on
// zhibei_zs_1_1_1.png.
const char* const kHalfBaked = "zhibei_zs_1_1_2.png";
const char* const kBaked = "zhibei_zs_1_1_3.png";
// The knobs, at (-127, -564) and (133, -564) from the window's centre.
const Point kLeftKnob{233, 76};
// With the window's centre at (360, 640), the right knob is at 360 + 133 = 493 and 640 - 564 = 76.
const Point kRightKnob{493, 76};
// From creation to the hint at the left knob: the plate's 1.3 s, then the door's 0.6 s.
constexpr float kUntilFirstHint = 2.0f;
// Each knob's turn.
constexpr float kKnobTurn = 0.5625f;

// Touches go through the fixture's input helpers at world positions, so a knob has to be enabled
// and actually under the finger to respond.
class OvenLayerTest : public BatterFixture {
protected:
    void SetUp() override {
        BatterFixture::SetUp();
        // The cups are built from frames named in this sheet, so it has to be in the frame cache
        // before the first makeCup().
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("img/cake/papercake4.plist");
        addController();
    }

    // A cup as the paper-cup station builds it: the tinted cake, its dish and its shadow.
    engine::Node* makeCup() {
        engine::Node* cup = engine::Node::create();
        ShaderSprite* cake = ShaderSprite::create("#zhibei_zs_1_1_1.png", Shader_ColorOverlay);
        // The three names are a contract: the tests look up the cake, dish and shadow by them, and
        // RecordingCakeLayer shows the dish and shadow again by name.
        cake->setName("cakeSp");
        cake->setPosition(vec2Creater(-211, -44));
        cup->addChild(cake, 2);
        engine::Sprite* dish = createSp("#zhibei_zs_cup.png");
        dish->setName("dishSp");
        cup->addChild(dish, 1);
        engine::Sprite* shadow = createSp("#zhibei_zs_cup.png");
        shadow->setName("cupShadowSp");
        cup->addChild(shadow, 0);
        return cup;
    }

    // Leaves the cup in the fixture's member for later checks. The oven belongs to the controller,
    // so the returned pointer is valid only until toPaperLayer() removes it.
    OvenLayer* bake() {
        cup = makeCup();
        OvenLayer* oven = controller->bake(cup, kHalfBaked, kBaked);
        // A spy in the oven notes in the journal when the oven is torn down.
        oven->addChild(testing_support::SpyNode::create("oven", &journal));
        return oven;
    }

    engine::WidgetButton* knob(OvenLayer* oven, const char* name) const {
        return oven->getChildByName<engine::WidgetButton>(name);
    }
    // Finds the tip by its z-order of 100, taking the first child that matches. Another oven child
    // at 100 could be picked up in its place.
    engine::Node* tipOf(OvenLayer* oven) const {
        for (engine::Node* child : oven->getChildren())
            if (child->getLocalZOrder() == 100) return child;
        return nullptr;
    }
    // A finger on the point that moves a little and lifts.
    void turn(Point at) {
        touchDown(at);
        // The movement is what counts as a turn: a plain tap on an enabled knob leaves it where it
        // is.
        touchMove(at + Point(10, 5));
        touchUp(at + Point(10, 5));
    }
    // Returns the journal from the first entry that starts with the prefix through to its end, or
    // nothing if no entry matches. Calling rfind with position 0 compares only the start of the
    // string, so "toPaperLayer" finds "toPaperLayer.begin" and skips the entries before it.
    std::vector<std::string> journalFrom(const std::string& prefix) const {
        for (std::size_t at = 0; at < journal.size(); ++at)
            if (journal[at].rfind(prefix, 0) == 0) return {journal.begin() + at, journal.end()};
        return {};
    }
    engine::Sprite* cakeOf(engine::Node* node) const { return node->getChildByName<engine::Sprite>("cakeSp"); }

    // The lower cup of the latest bake, held without a reference. It lives through the oven's
    // removal because the controller takes it over first.
    engine::Node* cup = nullptr;
};

// Both forms of create() refuse a missing lower cup; in the two-cup form, having an upper cup does
// not make up for it.
TEST_F(OvenLayerTest, NoCupMakesNoOven) {
    EXPECT_EQ(OvenLayer::create(nullptr, kHalfBaked, kBaked), nullptr);
    EXPECT_EQ(OvenLayer::create(nullptr, engine::Node::create(), kHalfBaked, kBaked), nullptr);
}

// Checks the oven in three stages: as built, with the plate arrived at 1.35 s, and with the left
// knob enabled at 2.0 s.
TEST_F(OvenLayerTest, CupRidesThePlateWithItsDishAndShadowHidden) {
    OvenLayer* oven = bake();
    engine::Node* plate = oven->getChildByName("plateSp");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getLocalZOrder(), 3);
    EXPECT_EQ(cup->getParent(), plate);
    EXPECT_EQ(oven->getCupNode(), cup);
    EXPECT_EQ(oven->getupCupNode(), nullptr);
    EXPECT_EQ(oven->getChildByName("upPlateSp"), nullptr);
    EXPECT_FALSE(cup->getChildByName("dishSp")->isVisible());
    EXPECT_FALSE(cup->getChildByName("cupShadowSp")->isVisible());

    engine::WidgetButton* left = knob(oven, "leftBtn");
    engine::WidgetButton* right = knob(oven, "rightBtn");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->getPosition().near(kLeftKnob));
    EXPECT_TRUE(right->getPosition().near(kRightKnob));
    EXPECT_FLOAT_EQ(left->getRotation(), 0);
    // The right knob starts at 45 degrees and the left at 0; both turn by 135, which over 0.5625 s
    // is 240 degrees a second.
    EXPECT_FLOAT_EQ(right->getRotation(), 45);
    EXPECT_FALSE(left->isEnabled());
    EXPECT_FALSE(right->isEnabled());
    EXPECT_FALSE(tipOf(oven)->isVisible());

    // 1.35 s lies just past the plate's 1.3 s and well before the door finishes at 1.9 s, so the
    // door exists while the knobs are still disabled.
    advance(1.35f);
    EXPECT_TRUE(plate->getPosition().near(fromCentre(0, -252), 0.01f));
    EXPECT_FLOAT_EQ(plate->getScale(), 0.7f);
    EXPECT_NE(oven->getChildByName("doorSp"), nullptr);
    EXPECT_FALSE(left->isEnabled());
    advance(kUntilFirstHint - 1.35f);
    EXPECT_TRUE(left->isEnabled());
    EXPECT_TRUE(tipOf(oven)->isVisible());
    // The tip stands 100 to the right of the knob it points at, here at (333, 76).
    EXPECT_TRUE(tipOf(oven)->getPosition().near(kLeftKnob + Point(100, 0)));
    EXPECT_TRUE(logged("show_tip"));
}

// The cup's design point lands on the plate's centre: (-211, -74) for the paper cup, the last
// kind chosen on the home screen, (-172, -74) for every other kind.
TEST_F(OvenLayerTest, CupDesignPointFollowsTheLastChosenKind) {
    const struct {
        int kind;
        Point designPoint;
    } cases[] = {{0, {-211, -74}}, {1, {-172, -74}}, {2, {-172, -74}}, {3, {-172, -74}}};
    // Each round compares two world positions, so the check does not depend on where the plate
    // stands at the time. The oven is removed before the next kind is tried.
    for (const auto& c : cases) {
        // The kind is set before the oven is created, and the clock is not advanced before the
        // check, so the cup must be in place as soon as the oven has been added.
        GameData::getInstance()->setLastPlayCake(c.kind);
        engine::Node* cupNode = makeCup();
        OvenLayer* oven = OvenLayer::create(cupNode, kHalfBaked, kBaked);
        controller->addChild(oven);
        engine::Node* plate = oven->getChildByName("plateSp");
        const engine::Size size = plate->getContentSize();
        const Point plateCentre = plate->convertToWorldSpace({size.width / 2, size.height / 2});
        const Point designPoint = vec2Creater(c.designPoint.x, c.designPoint.y);
        EXPECT_TRUE(cupNode->convertToWorldSpace(designPoint).near(plateCentre, 0.01f)) << c.kind;
        oven->removeFromParent();
    }
}

// Tries the knobs at two moments: half a second in, when both are disabled, and after the hint,
// when only the left one is enabled.
TEST_F(OvenLayerTest, KnobsIgnoreTouchesUntilTheirTurnAndTapsWithoutMovement) {
    OvenLayer* oven = bake();
    engine::WidgetButton* left = knob(oven, "leftBtn");
    engine::WidgetButton* right = knob(oven, "rightBtn");
    advance(0.5f);
    turn(kLeftKnob);
    turn(kRightKnob);
    advance(kUntilFirstHint - 0.5f);
    EXPECT_FLOAT_EQ(left->getRotation(), 0);
    EXPECT_FLOAT_EQ(right->getRotation(), 45);

    // Enabled now, the left knob still wants a movement; the right one its turn.
    tap(kLeftKnob);
    turn(kRightKnob);
    // A full second is longer than a knob's 0.5625 s, so a turn started by mistake would show in
    // the angles.
    advance(1.0f);
    EXPECT_FLOAT_EQ(left->getRotation(), 0);
    EXPECT_FLOAT_EQ(right->getRotation(), 45);
    EXPECT_TRUE(left->isEnabled());
}

// Walks the whole sequence with one cup. The order of touches is fixed, since the right knob
// becomes enabled only after the left one has finished turning.
TEST_F(OvenLayerTest, TwoKnobsBakeTheCakeAndTheCupGoesBackToTheController) {
    OvenLayer* oven = bake();
    engine::WidgetButton* left = knob(oven, "leftBtn");
    engine::WidgetButton* right = knob(oven, "rightBtn");
    advance(kUntilFirstHint);

    turn(kLeftKnob);
    EXPECT_FALSE(left->isEnabled());
    EXPECT_FALSE(tipOf(oven)->isVisible());
    advance(kKnobTurn + 0.05f);
    EXPECT_FLOAT_EQ(left->getRotation(), 135);
    EXPECT_EQ(effectStarts("ovenclose"), 1u);
    EXPECT_TRUE(right->isEnabled());
    EXPECT_TRUE(tipOf(oven)->getPosition().near(kRightKnob + Point(100, 0)));

    // A second drag on the turned knob does nothing.
    turn(kLeftKnob);
    turn(kRightKnob);
    EXPECT_EQ(effectStarts("ovenbutton"), 1u);
    advance(kKnobTurn + 0.02f);
    EXPECT_FLOAT_EQ(right->getRotation(), 180);
    EXPECT_EQ(effectStarts("ovenon"), 1u);
    EXPECT_TRUE(logged("warm_cake"));

    // Baking, from the end of the right knob's turn.
    engine::Sprite* cake = cakeOf(cup);
    // Times from the end of the right knob's turn, which is already 0.02 s past: at 0.97 s the
    // cake is still raw, at 1.07 half baked, at 1.57 baked. By 2.67 both knobs are back, by 3.67
    // the end sound has started, and by 5.07 the cup has been handed over.
    advance(0.95f);
    EXPECT_TRUE(shows(cake, "zhibei_zs_1_1_1.png"));
    advance(0.1f);
    EXPECT_TRUE(shows(cake, kHalfBaked));
    advance(0.5f);
    EXPECT_TRUE(shows(cake, kBaked));
    advance(1.1f);
    EXPECT_FLOAT_EQ(right->getRotation(), 45);
    EXPECT_FLOAT_EQ(left->getRotation(), 0);
    advance(1.0f);
    EXPECT_EQ(effectStarts("ovenend"), 1u);
    EXPECT_EQ(controller->toPaperLayerCalls, 0);

    advance(1.4f);
    ASSERT_EQ(controller->toPaperLayerCalls, 1);
    EXPECT_EQ(controller->cup.get(), cup);
    EXPECT_EQ(cup->getParent(), controller);
    EXPECT_TRUE(cup->getPosition().near({0, 0}));
    EXPECT_TRUE(cup->getChildByName("dishSp")->isVisible());
    EXPECT_TRUE(cup->getChildByName("cupShadowSp")->isVisible());
    // The controller removed the oven during the call; the oven did nothing afterwards.
    EXPECT_EQ(controller->oven(), nullptr);
    // The spy's four entries fall between begin and end, so the oven is torn down before
    // toPaperLayer() returns. That call therefore has to be the last thing the oven does, with
    // none of its members touched afterwards.
    const std::vector<std::string> expected{"toPaperLayer.begin", "oven.exitStart", "oven.exit",
                                            "oven.cleanup",       "oven.destroyed", "toPaperLayer.end"};
    EXPECT_EQ(journalFrom("toPaperLayer"), expected);
    // One more second would bring out a repeated hand-over.
    advance(1.0f);
    EXPECT_EQ(controller->toPaperLayerCalls, 1);
}

// With an upper cup the oven gets a second plate, and both cakes change frames together. Only the
// lower cup is passed to toPaperLayer().
TEST_F(OvenLayerTest, TwoTierCakeBakesBothCupsAndHandsBackOnlyTheLower) {
    // Kind 2 puts the cup's design point at (-172, -74), which is the point checked against the
    // upper plate's centre below.
    GameData::getInstance()->setLastPlayCake(2);
    cup = makeCup();
    engine::Node* upCup = makeCup();
    OvenLayer* oven = controller->bake(cup, upCup, "shengri_3_2.png", "shengri_3_3.png");
    engine::Node* upPlate = oven->getChildByName("upPlateSp");
    ASSERT_NE(upPlate, nullptr);
    EXPECT_EQ(upPlate->getLocalZOrder(), 13);
    EXPECT_EQ(upCup->getParent(), upPlate);
    EXPECT_EQ(oven->getupCupNode(), upCup);
    const engine::Size size = upPlate->getContentSize();
    EXPECT_TRUE(upCup->convertToWorldSpace(vec2Creater(-172, -74))
                    .near(upPlate->convertToWorldSpace({size.width / 2, size.height / 2}), 0.01f));
    EXPECT_FALSE(upCup->getChildByName("dishSp")->isVisible());
    advance(1.35f);
    EXPECT_TRUE(upPlate->getPosition().near(fromCentre(0, -130), 0.01f));
    EXPECT_FLOAT_EQ(upPlate->getScale(), 0.7f);
    advance(kUntilFirstHint - 1.35f);
    turn(kLeftKnob);
    advance(kKnobTurn + 0.05f);
    turn(kRightKnob);
    // This stops about 1.65 s after the right knob's turn, when both cakes have reached the baked
    // frame but the hand-over is still to come.
    advance(kKnobTurn + 0.05f + 1.6f);
    EXPECT_TRUE(shows(cakeOf(cup), "shengri_3_3.png"));
    EXPECT_TRUE(shows(cakeOf(upCup), "shengri_3_3.png"));

    // The controller removes the oven during the hand-over, and the upper cup would go with it.
    // These references keep both alive for the checks that follow.
    engine::Retained<engine::Node> keepUpper(upCup);
    engine::Retained<OvenLayer> keepOven(oven);
    advance(3.5f);
    ASSERT_EQ(controller->toPaperLayerCalls, 1);
    EXPECT_EQ(controller->cup.get(), cup);
    EXPECT_EQ(upCup->getParent(), upPlate);
    EXPECT_EQ(oven->getupCupNode(), upCup);
}

// Here the oven's parent is the scene instead of a cake controller, so there is nobody to hand the
// cup to and it stays on its plate.
TEST_F(OvenLayerTest, OvenOutsideACakeControllerKeepsItsCup) {
    engine::Node* cupNode = makeCup();
    OvenLayer* oven = OvenLayer::create(cupNode, kHalfBaked, kBaked);
    scene->addChild(oven, 30);
    advance(kUntilFirstHint);
    turn(kLeftKnob);
    advance(kKnobTurn + 0.05f);
    turn(kRightKnob);
    // 5.5 s after the turn is later than the 5.07 s by which a hand-over has happened under a
    // controller.
    advance(kKnobTurn + 5.5f);
    EXPECT_EQ(cupNode->getParent(), oven->getChildByName("plateSp"));
    EXPECT_TRUE(cupNode->getPosition().near({0, 0}));
    EXPECT_EQ(controller->toPaperLayerCalls, 0);
}

}  // namespace
}  // namespace kit_test
