/*
 * Plays the second shelf of the batter station: sugar, the colour palette and the two whisks, up
 * to the arrow that ends the stage. Each test first finishes stage zero, which supplies the batter
 * and the shelf that the helpers look up, then drags or stirs and steps the time. Stirring has two
 * separate results: strokes raise the strength of the batter's tint, while ticks, limited by frame
 * time, change the pictures, fade the colour pool and decide whether a whisk is done. A poured
 * colour is kept by the station and reaches the batter only through stirring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BatterFixture.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Layer.h"
#include "foundation/GameData.h"
#include "foundation/ShaderSprite.h"
#include "kit/SelSprite.h"
#include "kit/UnLockSprite.h"

namespace kit_test {
namespace {

using engine::Point;
using engine::UniformValue;

class DoughLayerStirringTest : public BatterFixture {
protected:
    void SetUp() override {
        BatterFixture::SetUp();
        addController();
    }

    // Null until milk has been poured. The two tint helpers below dereference it unchecked, so
    // they may be called only after finishStageZero().
    ShaderSprite* batter() const { return dynamic_cast<ShaderSprite*>(inBowl("niunaiSp")); }
    // Tags 0 to 3 are sugar, palette, hand whisk and electric whisk. The layer they sit in exists
    // only from stage 1 on.
    SelSprite* secondShelfIcon(int tag) const { return station()->getPropsLayer()->getChildByTag<SelSprite>(tag); }
    // The colour is already multiplied by the strength that b_alpha holds on its own: half grey at
    // strength 0.4 reads 0.2 per channel.
    const UniformValue& tint() const { return *batter()->getOwnProgramState()->getUniform("b_color"); }
    const UniformValue& tintStrength() const { return *batter()->getOwnProgramState()->getUniform("b_alpha"); }
    // Counts stop calls for every sound, so a test compares the number before and after a lift
    // instead of expecting a fixed one.
    std::size_t effectStops() const { return audio->callsOf("stopEffect").size(); }
};

TEST_F(DoughLayerStirringTest, SecondShelfHoldsSugarPaletteAndWhisksWithTheElectricOneLocked) {
    finishStageZero();
    const Point icons[] = {sugarIcon(), paletteIcon(), handWhiskIcon(), electricWhiskIcon()};
    for (int tag = 0; tag < 4; ++tag) {
        SelSprite* icon = secondShelfIcon(tag);
        ASSERT_NE(icon, nullptr) << tag;
        EXPECT_TRUE(icon->getPosition().near(icons[tag])) << tag;
    }
    engine::Node* badge = secondShelfIcon(3)->getChildByName("lockSp");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(badge->getPosition().near({80, 30}));
    EXPECT_TRUE(shows(badge, "zhibei_1_10_1.png"));

    // A locked whisk opens the buy dialog instead of giving a prop.
    tap(electricWhiskIcon());
    EXPECT_EQ(station()->getCurProp(), nullptr);
    EXPECT_TRUE(logged("please unLock"));
}

TEST_F(DoughLayerStirringTest, SugarShakesTwelveGrainsIntoTheBowl) {
    finishStageZero();
    touchDown(sugarIcon());
    SelProp* bag = station()->getCurProp();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getTag(), 105);
    EXPECT_FLOAT_EQ(bag->getOriginScale(), 100.0f / 120.0f);
    EXPECT_TRUE(bag->getAimWorldPos().near(fromCentre(193, 133)));
    touchMove(snapPoint);
    touchMove(snapPoint + Point(1, 1));
    touchUp(snapPoint);

    // Grains come and go, so they are counted at each frame and the largest number is kept.
    // Reaching 12 means that all of them were in the air in one frame.
    int grainsSeen = 0;
    for (int frame = 0; frame < 75; ++frame) {
        tick();
        int grains = 0;
        // The grains are children of the station, not of the bowl or the bag.
        for (engine::Node* child : station()->getChildren())
            if (shows(child, "zhibei_1_6_2.png")) ++grains;
        grainsSeen = std::max(grainsSeen, grains);
    }
    EXPECT_EQ(effectStarts("push_tang"), 2u);
    EXPECT_EQ(grainsSeen, 12);
    EXPECT_TRUE(station()->isStepDone(105));

    advance(2.0f);
    EXPECT_EQ(station()->getCurProp(), nullptr);
    EXPECT_NE(secondShelfIcon(0)->getFinishSp(), nullptr);
    for (engine::Node* child : station()->getChildren()) EXPECT_FALSE(shows(child, "zhibei_1_6_2.png"));
}

TEST_F(DoughLayerStirringTest, PaletteShowsEightSwatchesWithBadgesOnTheLockedOnes) {
    finishStageZero();
    PropPopLayer* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->getParent(), station());
    EXPECT_EQ(palette->getLocalZOrder(), 100);
    EXPECT_EQ(palette->getMaxItemCount(), 8);
    EXPECT_TRUE(palette->getPosition().near({0, -30}, 0.01f));
    engine::Node* scrollWindow = palette->getScView();
    for (int index = 0; index < 4; ++index) {
        engine::Node* swatch = scrollWindow->getChildByTag(index);
        ASSERT_NE(swatch, nullptr) << index;
        EXPECT_FLOAT_EQ(swatch->getRotation(), 31);
        // Picture names count from 1 and tags from 0, so tag 2 shows zhibei_1_8_3.png.
        EXPECT_TRUE(shows(swatch, "zhibei_1_8_" + std::to_string(index + 1) + ".png"));
        engine::Node* badge = swatch->getChildByName("lockSp");
        // Colour 0 is open from the start.
        EXPECT_EQ(badge != nullptr, index > 0) << index;
        if (badge) {
            // The badge turns back by the swatch's own angle, 31 - 31 = 0, and so stands upright.
            EXPECT_FLOAT_EQ(badge->getRotation(), -31);
        }
    }
    // The palette counts eight items, but right after opening its scroll window has no node for
    // the fifth.
    EXPECT_EQ(scrollWindow->getChildByTag(4), nullptr);
}

TEST_F(DoughLayerStirringTest, ColourBottlePoursADropThatBecomesThePool) {
    finishStageZero();
    PropPopLayer* palette = openPalette();
    const Point swatch = swatchAt(0);
    dragIntoBowl(swatch);
    SelProp* bottle = station()->getCurProp();
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->getTag(), 106);
    EXPECT_FLOAT_EQ(bottle->getRotation(), 31);
    EXPECT_TRUE(bottle->getOrginPos().near(swatch));
    // The bottle starts exactly as tall as the swatch it came from, with the same tilt and place,
    // so it seems to be lifted out of the palette.
    EXPECT_FLOAT_EQ(bottle->getOriginScale(), kSwatchSize.height / kSwatchBottleSize.height);
    // The palette cannot be closed while a bottle is out, and becomes closable again once the
    // bottle is gone.
    EXPECT_FALSE(palette->getCanClose());
    liftFinger();

    advance(0.5f);
    EXPECT_TRUE(station()->isStepDone(106));
    const engine::Colour3 colour = GameData::getInstance()->colors[0];
    // The mix colour is set together with the step, before the falling drop has turned into the
    // pool.
    EXPECT_EQ(station()->getMixColor(), engine::Colour4F(colour));
    advance(0.7f);
    engine::Sprite* pool = inBowl("waterSp");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(shows(pool, "zhibei_1_8_1_2.png"));
    EXPECT_TRUE(pool->getPosition().near(fromCentre(34, -19), 0.01f));
    advance(0.5f);
    EXPECT_FLOAT_EQ(pool->getScale(), 1.0f);
    // The empty bottle leaves over the right edge and does not come back.
    EXPECT_GT(bottle->getPositionX(), 600);
    advance(1.0f);
    EXPECT_EQ(station()->getCurProp(), nullptr);
    EXPECT_TRUE(palette->getCanClose());
    EXPECT_EQ(station()->getColorPopLayer(), palette);
}

TEST_F(DoughLayerStirringTest, HandWhiskTintsTheBatterAndTicksWithSteppedTime) {
    finishStageZero();
    pourColour(0);
    stir(handWhiskIcon(), 1);
    SelProp* whisk = station()->getCurProp();
    ASSERT_EQ(whisk->getTag(), 107);
    EXPECT_TRUE(shows(whisk, "zhibei_1_9_2.png"));
    const engine::Colour4F colour(GameData::getInstance()->colors[0]);
    // One stroke gives a strength of 0.2 although no tick has been counted yet, so the tint does
    // not depend on ticks.
    EXPECT_FLOAT_EQ(station()->getTintAlpha(), 0.2f);
    EXPECT_EQ(tint(), UniformValue::ofVec3(colour.r * 0.2f, colour.g * 0.2f, colour.b * 0.2f));
    EXPECT_EQ(tintStrength(), UniformValue::ofFloat(0.2f));
    EXPECT_EQ(station()->getStirCount(), 0);

    engine::Sprite* pool = inBowl("waterSp");
    ASSERT_NE(pool, nullptr);
    // Each tick halves the opacity and drops the fraction: 255 to 127, then 127 to 63.
    const int expectedPool[] = {127, 63};
    for (int stroke = 0; stroke < 2; ++stroke) {
        moveFinger({5, 1});
        advance(0.25f);
        EXPECT_EQ(station()->getStirCount(), stroke + 1);
        // The batter's picture advances with the ticks: the first shows number 4, the second
        // number 5.
        EXPECT_TRUE(shows(batter(), "zhibei_1_9_" + std::to_string(stroke + 4) + ".png"));
        EXPECT_EQ(pool->getOpacity(), expectedPool[stroke]);
    }
    moveFinger({5, 1});
    advance(0.25f);
    // The pool faded to nothing and went at the third tick.
    EXPECT_EQ(inBowl("waterSp"), nullptr);
    moveFinger({5, 1});
    moveFinger({5, 1});
    // The ramp ends on the batter colour at full strength.
    EXPECT_FLOAT_EQ(station()->getTintAlpha(), 1.0f);
    EXPECT_EQ(tint(), UniformValue::ofVec3(colour.r, colour.g, colour.b));
    EXPECT_EQ(tintStrength(), UniformValue::ofFloat(1.0f));

    // The whisk never leaves its box around the aim, however far the finger goes.
    moveFinger({400, 300});
    const Point aim = whisk->getAimWorldPos();
    EXPECT_TRUE(whisk->getPosition().near(aim + Point(93, 40)));
    moveFinger({-900, -900});
    // Both moves overshoot, so each check finds a corner of the box: x runs from -45 to 93 and y
    // from 14 to 40 around the aim. The aim itself lies below the box.
    EXPECT_TRUE(whisk->getPosition().near(aim + Point(-45, 14)));
}

// Regression: the stirring ticks were timed with the processor clock, so the rate followed the
// device's load. They follow the frame time the engine steps.
TEST_F(DoughLayerStirringTest, StirringTicksFollowTheFrameClockOnly) {
    finishStageZero();
    stir(handWhiskIcon(), 1, 0);
    // Any number of moves within one frame: no frame time passes, so no tick.
    for (int move = 0; move < 40; ++move) moveFinger({move % 2 ? 3.0f : -3.0f, 0});
    EXPECT_EQ(station()->getStirCount(), 0);
    liftFinger();

    // Frames of 0.06 s from a new touch on the standing whisk: the hand whisk's 0.2 s are
    // exceeded at every fourth frame.
    SelProp* whisk = station()->getCurProp();
    ASSERT_NE(whisk, nullptr);
    // The new touch has to land on the whisk, since one outside it is refused.
    fingerAt = whisk->getPosition();
    touchDown(fingerAt);
    for (int frame = 1; frame <= 12; ++frame) {
        tick(0.06f);
        moveFinger({frame % 2 ? 3.0f : -3.0f, 0});
        // Three frames make 0.18 s, which is too short; the fourth makes 0.24 s and ticks. The
        // 0.04 s left over is not carried on, or the second tick would come at frame 7 instead of
        // 8.
        EXPECT_EQ(station()->getStirCount(), frame / 4) << frame;
    }
}

TEST_F(DoughLayerStirringTest, WhiskLeftAfterFewTicksStandsUntilTouchedAgain) {
    finishStageZero();
    stir(handWhiskIcon(), 3);
    // Of three strokes two ticked, which is too few for the whisk to be done on the lift.
    ASSERT_EQ(station()->getStirCount(), 2);
    SelProp* whisk = station()->getCurProp();
    liftFinger();
    advance(0.5f);
    EXPECT_EQ(station()->getCurProp(), whisk);
    // The whisk stays marked as moving while it stands in the bowl without a finger.
    EXPECT_TRUE(whisk->getIsMoving());
    EXPECT_FALSE(station()->isStepDone(107));

    // A touch outside the whisk is refused and moves nothing.
    const Point standing = whisk->getPosition();
    touchDown({100, 1100});
    touchMove({150, 1150});
    touchUp({150, 1150});
    EXPECT_TRUE(whisk->getPosition().near(standing));
    // A second finger on the whisk is refused too.
    touchDown(standing, 1);
    touchMove(standing + Point(20, 0), 1);
    touchUp(standing + Point(20, 0), 1);
    EXPECT_TRUE(whisk->getPosition().near(standing));

    // Touching the whisk takes it up again; two more ticks make it done when the finger lifts.
    touchDown(standing);
    fingerAt = standing;
    for (int stroke = 0; stroke < 2; ++stroke) {
        // Time passes before each stroke, so every one finds the hand whisk's 0.2 s exceeded and
        // ticks.
        advance(0.25f);
        moveFinger({stroke % 2 ? -5.0f : 5.0f, 1});
    }
    // The count survives the pause: two ticks from before and two new ones.
    EXPECT_EQ(station()->getStirCount(), 4);
    liftFinger();
    // Reaching enough ticks does not end the stirring; the lift does, and it also changes the
    // picture and sends the whisk home.
    EXPECT_TRUE(station()->isStepDone(107));
    EXPECT_TRUE(shows(whisk, "zhibei_1_9_1.png"));
    advance(1.5f);
    EXPECT_EQ(station()->getCurProp(), nullptr);
    EXPECT_NE(secondShelfIcon(2)->getFinishSp(), nullptr);
}

TEST_F(DoughLayerStirringTest, StirringWithoutAColourTintsGrey) {
    finishStageZero();
    stir(handWhiskIcon(), 2);
    // Without a poured colour the station mixes half grey, and two strokes bring the strength to
    // 0.4.
    EXPECT_EQ(tint(), UniformValue::ofVec3(0.5f * 0.4f, 0.5f * 0.4f, 0.5f * 0.4f));
}

TEST_F(DoughLayerStirringTest, HandWhiskSoundRepeatsAtMostEveryOnePointTwoSecondsAndStopsOnLift) {
    finishStageZero();
    stir(handWhiskIcon(), 2);
    // The first tick asked for the sound, which played at the next frame.
    EXPECT_EQ(effectStarts("jiaobang_shoudong"), 1u);
    for (int stroke = 0; stroke < 3; ++stroke) {
        moveFinger({stroke % 2 ? -5.0f : 5.0f, 1});
        advance(0.25f);
    }
    // The three strokes add 0.75 s, still within the pause between two starts. The next stroke
    // brings the second.
    EXPECT_EQ(effectStarts("jiaobang_shoudong"), 1u);
    moveFinger({5, 1});
    advance(0.25f);
    EXPECT_EQ(effectStarts("jiaobang_shoudong"), 2u);

    const std::size_t stopsBefore = effectStops();
    liftFinger();
    EXPECT_GT(effectStops(), stopsBefore);
    EXPECT_EQ(effectStarts("jiaobang_diandong"), 0u);
}

TEST_F(DoughLayerStirringTest, ElectricWhiskTurnsAndShakesTheBatterWhileItStirs) {
    // Unlocked before the second shelf is built, so the icon gets no badge and a touch gives the
    // whisk instead of the dialog.
    GameData::getInstance()->setDianDongBangUnLock(true);
    finishStageZero();
    EXPECT_EQ(secondShelfIcon(3)->getChildByName("lockSp"), nullptr);
    stir(electricWhiskIcon(), 1);
    SelProp* whisk = station()->getCurProp();
    ASSERT_EQ(whisk->getTag(), 108);
    EXPECT_TRUE(whisk->getAimWorldPos().near(fromCentre(48, 92)));
    EXPECT_EQ(whisk->getEffectRadius(), 170);
    const Point rest = batter()->getOriginPos();
    for (int stroke = 0; stroke < 5; ++stroke) {
        moveFinger({stroke % 2 ? -5.0f : 5.0f, 1});
        // The shake is measured from the batter's resting place and stays under 5 on both axes at
        // every stroke, so the offsets do not add up to a drift.
        const Point shaken = batter()->getPosition() - rest;
        EXPECT_LT(std::fabs(shaken.x), 5.0f);
        EXPECT_LT(std::fabs(shaken.y), 5.0f);
        EXPECT_NE(whisk->getActionByTag(1), nullptr);
        advance(0.25f);
    }
    // Every move came more than the electric whisk's 0.1 s after the last tick.
    EXPECT_EQ(station()->getStirCount(), 6);
    EXPECT_GE(effectStarts("jiaobang_diandong"), 1u);

    liftFinger();
    // The lift puts the batter back exactly and ends the action with tag 1, which runs only during
    // stirring.
    EXPECT_TRUE(batter()->getPosition().near(rest));
    EXPECT_EQ(whisk->getActionByTag(1), nullptr);
    EXPECT_TRUE(station()->isStepDone(108));
    EXPECT_TRUE(shows(whisk, "zhibei_1_7_1.png"));
}

TEST_F(DoughLayerStirringTest, ArrowShowsOnlyWhenSugarColourAndAWhiskAreDone) {
    finishStageZero();
    addIngredient(sugarIcon());
    pourColour(0);
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    stir(handWhiskIcon(), 5);
    liftFinger();
    // All needed steps are done by now, but the whisk is still on its way home and the arrow waits
    // for it.
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    advance(1.5f);
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    for (int tag : {0, 1, 2}) EXPECT_NE(secondShelfIcon(tag)->getFinishSp(), nullptr) << tag;
    // One whisk is enough: the electric one is still locked and unfinished.
    EXPECT_EQ(secondShelfIcon(3)->getFinishSp(), nullptr);
    // The pulse: a little larger, then back.
    float largest = 0;
    // The scale is sampled at every frame because the peak of the pulse lasts only a moment.
    for (int frame = 0; frame < 70; ++frame) {
        tick();
        largest = std::max(largest, station()->getNextBtn()->getScale());
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f);
}

}  // namespace
}  // namespace kit_test
