/*
 * Drives the paper-cup station from the hand-over of the bowl through choosing a cup, pouring and
 * baking, by touches and stepped time. Results are read from the scene, the station's target
 * record and GameData. Each test starts its own run and sets the unlocks or coins it needs before
 * the hand-over. A drop must be followed by enough stepped time, because a swap or a flight home
 * finishes some time after the finger lifts.
 */
#include <gtest/gtest.h>

#include <string>

#include "PaperStationTest.h"
#include "engine/gfx/TextureCache.h"
#include "kit/UnLockSprite.h"

namespace cakes_test {
namespace {

using engine::Point;

// The table cup's front and inside, and where a cup prop snaps to it.
const Point kTableCup{147, 598};

// Takes and drops cups by index and recognises them by picture width. A finger reaches a cup only
// while its page is showing, so a test turns the page before dropping a cup from another one.
class PaperCakeLayerCupsTest : public PaperStationTest {
protected:
    // Where a finger takes cup i of page 0: the middle of its icon above its plate.
    Point cupAt(int index) const { return centreOf(cupItem(index)); }
    // Which cup a picture is, by its width.
    static int cupOfFront(const engine::Node* front) {
        // The test pictures grow wider with the cup's index, so the excess over cup 0's width is
        // the index itself: a front 5 wider than cup 0's is cup 5.
        return static_cast<int>(front->getContentSize().width - cupFrontWidth(0));
    }
    static int cupOfInside(const engine::Node* inside) {
        return static_cast<int>(inside->getContentSize().width - cupInsideWidth(0));
    }
    engine::Sprite* tableInside() const { return cup()->getChildByName<engine::Sprite>("cupInsideSp"); }
    // Drops cup i on the table and waits until the old one is home.
    void dropCup(int index) { dragToCake(cupAt(index)); }
};

TEST_F(PaperCakeLayerCupsTest, TheHandOverBuildsTheCupWithCupZeroOnTheTableAndItsSlotEmpty) {
    PaperCakeLayer* paperStation = handOverBowl();
    ASSERT_NE(paperStation, nullptr);
    EXPECT_EQ(paperStation->getLocalZOrder(), 21);
    EXPECT_EQ(dough(), nullptr);
    EXPECT_EQ(paperStation->getCurStep(), PaperCakeLayer::stepPour);
    EXPECT_EQ(paperStation->getCurTargetData().cup, 0);
    EXPECT_EQ(paperStation->getCurTargetData().color, (engine::Colour4F{0, 0, 0, 1}));
    EXPECT_EQ(paperStation->getCupNames().size(), 22u);
    EXPECT_EQ(paperStation->getCupNames().front(), "zhibei_4_1.png");
    EXPECT_EQ(paperStation->getCupNames()[19], "zhibei_7_5.png");
    EXPECT_EQ(paperStation->getCupNames().back(), "zhibei_8_2.png");

    // The cup node, in design offsets from the window's centre.
    struct Piece {
        const char* name;
        Point at;
        int z;
    };
    // The z values layer the cup: the inside at 0, the batter at 1 and the front at 100, so the
    // batter lies over the inside yet behind the front.
    for (const Piece& piece : {Piece{"dishSp", {143, 528}, 0}, Piece{"cupShadowSp", {145, 488}, 0},
                               Piece{"cupInsideSp", {147, 598}, 0}, Piece{"cakeSp", {145, 632}, 1},
                               Piece{"cupOutsideSp", {147, 598}, 100}, Piece{"centerNode", {147, 615}, 101}}) {
        engine::Node* node = cup()->getChildByName(piece.name);
        ASSERT_NE(node, nullptr) << piece.name;
        EXPECT_EQ(node->getPosition(), piece.at) << piece.name;
        EXPECT_EQ(node->getLocalZOrder(), piece.z) << piece.name;
    }
    auto* batter = cup()->getChildByName<ShaderSprite>("cakeSp");
    ASSERT_NE(batter, nullptr);
    // The batter exists from the start but is hidden at half size; the pour test below expects it
    // visible at full size afterwards.
    EXPECT_FALSE(batter->isVisible());
    EXPECT_FLOAT_EQ(batter->getScale(), 0.5f);
    EXPECT_EQ(cupOfFront(tableCup()), 0);
    EXPECT_EQ(cupOfInside(tableInside()), 0);

    // The bowl's shadow lies under it beside the cup.
    engine::Node* shadow = paperStation->getBowlNode()->getChildByName("shadowSp");
    EXPECT_TRUE(shows(shadow, "zhibei_3_4_1.png"));
    EXPECT_EQ(shadow->getPosition(), vec2Creater(-4, -190, paperStation->getBowlNode()));

    // The tray: cup 0's slot is empty, the table cup's home is there.
    PropLayer* tray = paperStation->getPaperCupLayer();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->getLocalZOrder(), 10);
    EXPECT_FALSE(cupItem(0)->isVisible());
    EXPECT_TRUE(cupItem(1)->isVisible());
    EXPECT_EQ(cupItem(1)->getName(), "zhibei_4_2");
    // The table cup is bound to the slot it left. Its home is half an icon above the slot item's
    // position, because the item is placed by its bottom edge and the cup by its middle.
    EXPECT_EQ(tableCup()->getBindedNode(), cupItem(0));
    EXPECT_EQ(tableCup()->getOrginPos(), worldOf(cupItem(0)) + Point(0, kPaperCupIconSize.height / 2));
    // Plates 149 apart from (135, 95); cups stand on them, locked ones with their badge on the plate.
    for (int index = 0; index < 4; ++index) {
        engine::Node* plate = tray->getScView()->getChildByTag(index);
        EXPECT_EQ(worldOf(plate), Point(135 + 149 * index, 95)) << index;
        // Cup 0 is free from the start and the next three are locked. The badge belongs to the
        // plate, not to the cup, which is why the cup's own child count stays at one.
        EXPECT_EQ(UnLockSprite::isItemLocked(plate), index > 0) << index;
        EXPECT_EQ(cupItem(index)->getChildren().size(), 1u) << "the label " << index;
    }
}

TEST_F(PaperCakeLayerCupsTest, ADroppedCupSwapsWithTheTableCupAndDroppingCupZeroRestoresIt) {
    for (int index : {1, 2, 3, 5}) GameData::getInstance()->setPaperCupUnLock(index, true);
    handOverBowl();
    // Cup 5 is on page 1.
    tap(worldOf(station()->getPaperCupLayer()->getRightBtn()));
    advance(0.6f);
    dropCup(5);
    EXPECT_EQ(station()->getCurTargetData().cup, 5);
    EXPECT_EQ(cupOfFront(tableCup()), 5);
    EXPECT_EQ(cupOfInside(tableInside()), 5);
    EXPECT_FALSE(cupItem(5)->isVisible()) << "the chosen cup's slot stays empty";
    EXPECT_TRUE(cupItem(0)->isVisible()) << "the old cup is back in its slot";
    // The binding moves along with the swap: the new table cup now belongs to slot 5, and the
    // second half of the test sees it return there.
    EXPECT_EQ(tableCup()->getBindedNode(), cupItem(5));
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_FALSE(station()->getNextBtn()->isVisible()) << "choosing cups does not end the step";

    tap(worldOf(station()->getPaperCupLayer()->getLeftBtn()));
    advance(0.6f);
    dropCup(0);
    EXPECT_EQ(station()->getCurTargetData().cup, 0);
    EXPECT_EQ(cupOfFront(tableCup()), 0);
    EXPECT_EQ(cupOfInside(tableInside()), 0);
    EXPECT_FALSE(cupItem(0)->isVisible());
    EXPECT_TRUE(cupItem(5)->isVisible());
    EXPECT_EQ(tableCup()->getBindedNode(), cupItem(0));
}

// Let go too far from the snap point, a cup counts as not chosen: it returns to its slot, and
// neither the record nor the table cup's picture changes.
TEST_F(PaperCakeLayerCupsTest, ACupLetGoOutsideTheCircleFliesBackAndTheTableIsUnchanged) {
    GameData::getInstance()->setPaperCupUnLock(2, true);
    handOverBowl();
    const Point from = cupAt(2);
    touchDown(from);
    ASSERT_NE(station()->getCurrentProp(), nullptr);
    EXPECT_EQ(station()->getCurrentProp()->getTag(), PaperCakeLayer::kindCup);
    EXPECT_FALSE(cupItem(2)->isVisible());
    // (360, 480) lies 320 below the snap point.
    touchMove({360, 480});
    touchUp({360, 480});
    advance(1.0f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_TRUE(cupItem(2)->isVisible());
    EXPECT_EQ(station()->getCurTargetData().cup, 0);
    EXPECT_EQ(cupOfFront(tableCup()), 0);
}

// Touching a locked cup logs a line and opens the dialog instead of giving a prop. The price shows
// in the coins: 500 before and 450 after, so 50 for cup 1.
TEST_F(PaperCakeLayerCupsTest, ALockedCupOpensTheBuyDialogAndBuyingHidesItsBadgeAtOnce) {
    GameData::getInstance()->setCoinNum(500);
    handOverBowl();
    tap(cupAt(1));
    EXPECT_TRUE(logged("please unLock"));
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    ticks(20);
    tap(buyButton);
    EXPECT_TRUE(GameData::getInstance()->getPaperCupUnLcok(1).isUnLock);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 450);
    // Read from the plate of the same tray, so the badge must go without the tray being rebuilt.
    EXPECT_FALSE(UnLockSprite::isItemLocked(station()->getPaperCupLayer()->getScView()->getChildByTag(1)));
    advance(0.5f);
    touchDown(cupAt(1));
    ASSERT_NE(station()->getCurrentProp(), nullptr);
    EXPECT_EQ(station()->getCurrentProp()->getExtraData(), 1);
}

TEST_F(PaperCakeLayerCupsTest, ThePourTintsTheCupRecordsTheColourAndOnlyThenShowsTheNextArrow) {
    // The alpha of 0.6 matters: the poured colour checked below has the same red, green and blue
    // but alpha 1.
    handOverBowl(false, {0.8f, 0.3f, 0.5f, 0.6f});
    SelProp* bowl = station()->getBowlProp();
    const Point home = bowl->getPosition();
    dragIntoBowl(worldOf(bowl));
    EXPECT_EQ(station()->getCurrentProp(), bowl);
    EXPECT_FALSE(station()->getBowlNode()->getChildByName("shadowSp")->isVisible());
    liftFinger();
    advance(1.0f);
    // One second in, the bowl already counts as used, but the arrow waits for the bowl's return,
    // which is checked after two more seconds.
    EXPECT_TRUE(station()->isPropUsed(PaperCakeLayer::kindBowl));
    EXPECT_EQ(effectStarts("audio/push_cake.mp3"), 1u);
    EXPECT_FALSE(station()->getNextBtn()->isVisible()) << "the bowl is not back yet";
    advance(2.0f);

    const engine::Colour4F poured{0.8f, 0.3f, 0.5f, 1};
    EXPECT_EQ(station()->getCurTargetData().color, poured);
    auto* cake = cup()->getChildByName<ShaderSprite>("cakeSp");
    EXPECT_TRUE(cake->isVisible());
    EXPECT_FLOAT_EQ(cake->getScale(), 1.0f);
    EXPECT_EQ(cake->getBlendC4f(), poured);
    EXPECT_EQ(bowl->getPosition(), home);
    EXPECT_EQ(bowl->getParent(), station()) << "the bowl stays";
    // The batter picture leaves the bowl with the pour while the bowl itself remains at its home;
    // a touch on it then finds nothing to take.
    EXPECT_EQ(bowl->getChildByName("niunaiSp"), nullptr);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_GT(station()->getNextBtn()->getNumberOfRunningActions(), 0u) << "it pulses";

    // The empty bowl cannot be taken again.
    touchDown(worldOf(bowl));
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    touchUp(worldOf(bowl));
}

TEST_F(PaperCakeLayerCupsTest, AfterTheOvenTheTrayAndTheBowlAreGoneAndTheCupStandsInTheMiddle) {
    handOverBowl();
    pourBatter();
    next();
    EXPECT_FALSE(station()->isVisible());
    ASSERT_NE(oven(), nullptr);
    // The step has already moved on while the oven is open; the station is merely hidden and comes
    // back when the baking ends.
    EXPECT_EQ(station()->getCurStep(), PaperCakeLayer::stepDecorate);
    bake();
    EXPECT_EQ(oven(), nullptr);
    EXPECT_TRUE(station()->isVisible());
    EXPECT_EQ(station()->getPaperCupLayer(), nullptr);
    EXPECT_EQ(station()->getBowlNode(), nullptr);
    EXPECT_EQ(station()->getBowlProp(), nullptr);
    ASSERT_NE(cup(), nullptr);
    EXPECT_EQ(cup()->getParent(), station());
    EXPECT_FLOAT_EQ(cup()->getPositionX(), 219);
    EXPECT_TRUE(cup()->getChildByName("dishSp")->isVisible());
    EXPECT_NE(station()->getFantoonLayer(), nullptr);
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
}

TEST_F(PaperCakeLayerCupsTest, AHandOverOfAParentlessBowlBuildsNothing) {
    addPaper(false);
    // The new node has no parent, so the hand-over builds nothing: the station exists, but has
    // neither cup nor tray.
    paper->toPaperCup(engine::Node::create(), SelProp::create("#changjing_3_1.png"));
    ASSERT_NE(station(), nullptr);
    EXPECT_EQ(station()->getCupNode(), nullptr);
    EXPECT_EQ(station()->getPaperCupLayer(), nullptr);
}

TEST_F(PaperCakeLayerCupsTest, TheStationFreesThePicturesOfTheRunWhenItGoes) {
    handOverBowl();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Makes sure the texture was loaded in the first place; otherwise its absence after the
    // removal would prove nothing.
    ASSERT_NE(textures->getTextureForKey("img/cake/changjing_1.jpg"), nullptr);
    paper->removeFromParent();
    // Cleared so that the fixture holds no pointer to the removed controller.
    paper = nullptr;
    tick(0);
    EXPECT_EQ(textures->getTextureForKey("img/cake/changjing_1.jpg"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("img/cake/papercake.png"), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("zhibei_next.png"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("zhibei_3_1.png"), nullptr)
        << "the later sheets stay";
}

}  // namespace
}  // namespace cakes_test
