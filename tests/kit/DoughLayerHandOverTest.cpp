#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatterFixture.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Layer.h"
#include "foundation/GameData.h"
#include "foundation/ShaderSprite.h"
#include "kit/BuyTipDlg.h"
#include "kit/SelSprite.h"
#include "kit/UnLockSprite.h"

namespace kit_test {
namespace {

using engine::Point;

// The buy dialog's buy button (its panel of 500 × 600 stands at (340, 812)).
const Point kBuyButton{505, 396};

class DoughLayerHandOverTest : public BatterFixture {
protected:
    void SetUp() override {
        BatterFixture::SetUp();
        addController();
        // A spy in the station notes in the journal when the station is torn down.
        station()->addChild(testing_support::SpyNode::create("station", &journal));
    }

    BuyTipDlg* openDialog() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<BuyTipDlg*>(child)) return dialog;
        return nullptr;
    }
    // Lets the dialog pop in, then taps its buy button.
    void buy() {
        ticks(20);
        tap(kBuyButton);
        tick(0);
    }
    SelSprite* secondShelfIcon(int tag) const { return station()->getPropsLayer()->getChildByTag<SelSprite>(tag); }
    // The journal from the first entry that starts with the prefix.
    std::vector<std::string> journalFrom(const std::string& prefix) const {
        for (std::size_t at = 0; at < journal.size(); ++at)
            if (journal[at].rfind(prefix, 0) == 0) return {journal.begin() + at, journal.end()};
        return {};
    }
};

TEST_F(DoughLayerHandOverTest, NextArrowHandsTheBowlAndBatterToTheControllerAndTheStationGoes) {
    finishStageZero();
    finishStageOne();
    DoughLayer* dough = station();
    ASSERT_TRUE(dough->getNextBtn()->isVisible());
    engine::Node* bowl = dough->getBowlNode();
    SelProp* bowlProp = dough->getBowlProp();
    auto* batter = dynamic_cast<ShaderSprite*>(inBowl("niunaiSp"));
    ASSERT_NE(batter, nullptr);
    const engine::Colour4F tint = batter->getBlendC4f();

    tap(nextArrow);
    ASSERT_EQ(controller->toPaperCupCalls, 1);
    EXPECT_EQ(controller->bowlNode.get(), bowl);
    EXPECT_EQ(controller->bowlProp.get(), bowlProp);
    // The controller removed the station during the call; the station did nothing afterwards.
    EXPECT_EQ(controller->station(), nullptr);
    const std::vector<std::string> expected{"toPaperCup.begin", "station.exitStart", "station.exit",
                                            "station.cleanup",  "station.destroyed", "toPaperCup.end"};
    EXPECT_EQ(journalFrom("toPaperCup"), expected);

    // The bowl node keeps the dish, now its hand-over picture, and the shadow, 135 right and 15 up.
    EXPECT_TRUE(bowl->getPosition().near({135, 15}));
    auto* dish = bowl->getChildByName<engine::Sprite>("dishSp");
    ASSERT_NE(dish, nullptr);
    EXPECT_TRUE(shows(dish, "zhibei_3_4.png"));
    EXPECT_NE(bowl->getChildByName("shadowSp"), nullptr);
    for (const char* gone : {"mianFenSp", "eggPartSp", "waterSp", "niunaiSp", "bowlInsideSp"})
        EXPECT_EQ(bowl->getChildByName(gone), nullptr) << gone;

    // The bowl prop holds the batter and the inside behind its front picture, where they showed.
    EXPECT_EQ(bowlProp->getTag(), 109);
    EXPECT_EQ(bowlProp->getEffectRadius(), 200);
    EXPECT_TRUE(bowlProp->getPosition().near(fromCentre(135, 26)));
    EXPECT_TRUE(bowlProp->getOrginPos().near(bowlProp->getPosition()));
    ASSERT_EQ(bowlProp->getChildByName("niunaiSp"), batter);
    EXPECT_EQ(batter->getLocalZOrder(), -1);
    EXPECT_TRUE(bowlProp->convertToWorldSpace(batter->getPosition()).near(fromCentre(135, -28), 0.01f));
    engine::Node* inside = bowlProp->getChildByName("bowlInsideSp");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->getLocalZOrder(), -2);
    EXPECT_TRUE(bowlProp->convertToWorldSpace(inside->getPosition()).near(fromCentre(135, 26), 0.01f));
    // The batter keeps its colour for the next station.
    EXPECT_EQ(batter->getBlendC4f(), tint);
    EXPECT_EQ(tint.a, 1.0f);

    advance(1.0f);
    EXPECT_EQ(controller->toPaperCupCalls, 1);
}

// Regression: the next arrow handed over while a prop was still being placed.
TEST_F(DoughLayerHandOverTest, NextArrowIsIgnoredWhileAPropIsOut) {
    finishStageZero();
    finishStageOne();
    // The sugar, pulled away from its icon and let go, flies home for a while.
    touchDown(sugarIcon());
    touchMove(sugarIcon() + Point(0, 250));
    touchUp(sugarIcon() + Point(0, 250));
    ASSERT_NE(station()->getCurProp(), nullptr);
    tap(nextArrow);
    EXPECT_EQ(controller->toPaperCupCalls, 0);
    EXPECT_EQ(station()->getStage(), 1);
    EXPECT_TRUE(station()->getNextBtn()->isVisible());

    advance(0.5f);
    ASSERT_EQ(station()->getCurProp(), nullptr);
    tap(nextArrow);
    EXPECT_EQ(controller->toPaperCupCalls, 1);
}

// Regression: every return after the batter was complete started the arrow's pulse again.
TEST_F(DoughLayerHandOverTest, ArrowPulseStartsOnceHoweverManyPropsComeBack) {
    finishStageZero();
    finishStageOne();
    MySprite* arrow = station()->getNextBtn();
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
    addIngredient(sugarIcon());
    pourColour(0);
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
}

TEST_F(DoughLayerHandOverTest, LockedColourIsBoughtWithCoinsAndThenPoured) {
    finishStageZero();
    openPalette();
    const Point swatch = swatchAt(1);
    engine::Node* swatchNode = station()->getColorPopLayer()->getScView()->getChildByTag(1);
    ASSERT_TRUE(UnLockSprite::isItemLocked(swatchNode));
    tap(swatch);
    EXPECT_EQ(station()->getCurProp(), nullptr);
    BuyTipDlg* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 200);

    buy();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 150);
    EXPECT_TRUE(GameData::getInstance()->getColorUnLock(1).isUnLock);
    EXPECT_FALSE(UnLockSprite::isItemLocked(swatchNode));
    // Only that swatch lost its badge.
    EXPECT_TRUE(UnLockSprite::isItemLocked(station()->getColorPopLayer()->getScView()->getChildByTag(2)));

    addIngredient(swatch);
    EXPECT_TRUE(station()->isStepDone(106));
    EXPECT_EQ(station()->getMixColor(), engine::Colour4F(GameData::getInstance()->colors[1]));
}

TEST_F(DoughLayerHandOverTest, ElectricWhiskIsBoughtWithAJewelAndThenTaken) {
    GameData::getInstance()->setJewelNum(1);
    finishStageZero();
    tap(electricWhiskIcon());
    ASSERT_NE(openDialog(), nullptr);
    buy();
    EXPECT_EQ(GameData::getInstance()->getJewelNum(), 0);
    EXPECT_TRUE(GameData::getInstance()->getDianDongBang().isUnLock);
    EXPECT_FALSE(UnLockSprite::isItemLocked(secondShelfIcon(3)));

    touchDown(electricWhiskIcon());
    ASSERT_NE(station()->getCurProp(), nullptr);
    EXPECT_EQ(station()->getCurProp()->getTag(), 108);
    touchUp(electricWhiskIcon());
}

TEST_F(DoughLayerHandOverTest, WhiskWithoutJewelsStaysLocked) {
    finishStageZero();
    tap(electricWhiskIcon());
    buy();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(GameData::getInstance()->getDianDongBang().isUnLock);
    EXPECT_TRUE(UnLockSprite::isItemLocked(secondShelfIcon(3)));
    tap(electricWhiskIcon());
    EXPECT_EQ(station()->getCurProp(), nullptr);
}

}  // namespace
}  // namespace kit_test
