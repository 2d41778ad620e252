/*
 * Follows the wedding cake station from the cake's return from the oven through lower cream, upper
 * cream and decoration. The helpers walk a fresh station to the wanted step, and the tests then
 * drag items from the tray or tap the arrows. After each action they compare three things that
 * must agree: the children on the cake, the recorded target data and the state of the arrows.
 * Flights and slides take time, so a test advances the clock before it reads where something came
 * to rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MarryStationTest.h"
#include "kit/BuyTipDlg.h"
#include "kit/UnLockSprite.h"

namespace cakes_test {
namespace {

using engine::Point;

// Where the buy dialog's button lies in a window of the design's width.
constexpr Point kBuyButton{505, 396};

// Adds the walks to the later steps, and short readers for what the tests look at most: named
// children of the cake, the pulse of the next arrow and the tier hint.
class MarryCakeLayerDecoratingTest : public MarryStationTest {
protected:
    // A fresh station at step 3, the two-tier cake back from the oven.
    void walkToLowerCream() {
        handOverBowl();
        walkToCreams();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // carry on at the wrong step with the failure already recorded.
        ASSERT_EQ(station()->getCurStep(), MarryCakeLayer::stepLowerCream);
    }
    // Lower cream 0, the next arrow, upper cream 0, the next arrow: step 5.
    void walkToDecorations() {
        // Each tier needs a cream before its next arrow appears, hence the alternation of placing
        // and moving on. Cream 0 is used because it can be dragged without being unlocked.
        walkToLowerCream();
        placeCream(0);
        next();
        placeCream(0);
        next();
        ASSERT_EQ(station()->getCurStep(), MarryCakeLayer::stepDecorate);
    }
    int childrenOfCakeNamed(const std::string& name) const { return childrenNamed(cake(), name); }
    // The pulse is an action running on the button, so a count above zero means that it pulses. It
    // says nothing about whether the button is visible.
    bool nextArrowPulses() const { return station()->getNextBtn()->getNumberOfRunningActions() > 0; }
    engine::Node* hint() const { return station()->getChildByName("cakeTipSp"); }
};

// --- The snap points follow the window's width -----------------------------------------------------

class MarryCreamSnapTest : public MarryCakeLayerDecoratingTest, public testing::WithParamInterface<float> {
protected:
    // The width is changed before any test hands over the bowl, so the station is laid out for the
    // new width from the start.
    void SetUp() override {
        MarryCakeLayerDecoratingTest::SetUp();
        useWindowWidth(GetParam());
    }
    // The game data's snap point of the tier for the cream, moved right by half of what the window
    // is wider than the design.
    static Point expectedAim(bool upper, int cream) {
        // The stored points are for a width of 720. A window of 600 moves them by -60, one of 720
        // by 0 and one of 960 by 120; the height plays no part.
        const GameData* data = GameData::getInstance();
        const Point stored = (upper ? data->upperCreamPoints : data->lowerCreamPoints).at(cream);
        return stored + Point((GetParam() - 720) / 2, 0);
    }
};

TEST_P(MarryCreamSnapTest, ACreamSnapsOnlyWithin50OfItsTiersPointAndTheUpperTierWaitsForItsOwn) {
    // Guards against a width that did not take hold, which would make the three runs test the same
    // layout.
    ASSERT_FLOAT_EQ(windowWidth(), GetParam());
    walkToLowerCream();
    const Point lowerAim = expectedAim(false, 0);

    // Released 51 below its point the cream flies back to its item, shrinking, and is removed.
    dragOnto(worldOf(creamItem(0)), lowerAim + Point(0, -52));
    SelProp* prop = station()->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(shows(prop, "hunlidangao_2_1_1.png")) << "the lower tier's picture";
    // The moving flag tells a snapped cream from one that still follows the finger; here it must
    // still be following.
    EXPECT_FALSE(prop->getIsMoving());
    liftFinger();
    advance(1.0f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_EQ(childrenOfCakeNamed("naiyouSp"), 0);
    // -1 stands for no cream chosen, so a cream that flew home must leave no trace in the target
    // data, and the arrow stays hidden.
    EXPECT_EQ(station()->getCurTargetData().cream, -1);
    EXPECT_FALSE(station()->getNextBtn()->isVisible());

    // Within 50 it snaps, flies to the point and stays there on the cake.
    dragOnto(worldOf(creamItem(0)), lowerAim + Point(0, -48));
    prop = station()->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    // The snap is decided while dragging, not on release. Lifting the finger afterwards must not
    // call the cream back.
    EXPECT_TRUE(prop->getIsMoving()) << "snapped while the finger was still down";
    liftFinger();
    advance(1.0f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    // The same prop object that was dragged becomes the cream on the cake, so the pointer taken
    // during the drag can be used for the checks that follow.
    ASSERT_EQ(prop->getParent(), cake());
    EXPECT_EQ(prop->getName(), "naiyouSp");
    EXPECT_EQ(prop->getLocalZOrder(), 1);
    EXPECT_TRUE(worldOf(prop).near(lowerAim, 0.01f));
    EXPECT_FLOAT_EQ(prop->getScale(), 1);
    EXPECT_EQ(station()->getCurTargetData().cream, 0);
    EXPECT_TRUE(station()->isPropUsed(MarryCakeLayer::kindCream));
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_TRUE(nextArrowPulses());

    // The next arrow moves to the upper tier and waits, hidden, for a cream on it.
    next();
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepUpperCream);
    EXPECT_TRUE(station()->getIsUp());
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    EXPECT_TRUE(station()->getPreBtn()->isVisible());
    // It swings 50 out and back from where it stands.
    EXPECT_LE(std::fabs(worldOf(hint()).x - offset({200, 80}).x), 50.01f);
    // The swing is sideways only, so the height can be checked exactly at any moment, while x is
    // allowed its range of 50.
    EXPECT_NEAR(worldOf(hint()).y, offset({200, 80}).y, 0.01f);

    // Cream 3 starts out locked, and a locked item gives no prop to drag.
    station()->unLockCream(3);
    const Point upperAim = expectedAim(true, 3);
    // 30 right and 30 up is about 42.4 away, inside the radius of 50 although the two offsets add
    // up to 60: the distance is measured in a straight line.
    dragOnto(worldOf(creamItem(3)), upperAim + Point(30, 30));
    prop = station()->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    // The picture's middle number is the cream's index plus one and the last is the tier: cream 3
    // on the upper tier gives 4 and 2, cream 0 on the lower one gave 1 and 1.
    EXPECT_TRUE(shows(prop, "hunlidangao_2_4_2.png")) << "the upper tier's picture of the same cream";
    liftFinger();
    advance(1.0f);
    EXPECT_EQ(prop->getName(), "upNaiyouSp");
    // The z order keeps the tiers apart: lower cream at 1, the upper tier of the cake at 3, upper
    // cream at 5 and the decoration at 8. A cream with the wrong z would be hidden by the tier or
    // cover what belongs above it.
    EXPECT_EQ(prop->getLocalZOrder(), 5);
    EXPECT_TRUE(worldOf(prop).near(upperAim, 0.01f));
    EXPECT_EQ(station()->getCurTargetData().upCream, 3);
    // The tiers are recorded in separate fields, so placing the upper cream must leave the lower
    // choice alone.
    EXPECT_EQ(station()->getCurTargetData().cream, 0);
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_EQ(childrenOfCakeNamed("naiyouSp"), 1);
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, MarryCreamSnapTest, testing::Values(600.0f, 720.0f, 960.0f),
                         [](const testing::TestParamInfo<float>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The cast to int drops the decimal point that to_string would
                             // write for a float, giving Width600 and so on.
                             return "Width" + std::to_string(static_cast<int>(info.param));
                         });

// --- The cream steps -----------------------------------------------------------------------------

TEST_F(MarryCakeLayerDecoratingTest, ACreamFliesHomeShrinkingToItsItemsSize) {
    walkToLowerCream();
    station()->unLockCream(1);
    // This spot lies away from the snap point, so the cream is still loose when the finger lifts.
    dragOnto(worldOf(creamItem(1)), {360, 200});
    SelProp* prop = station()->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_FLOAT_EQ(prop->getOrginPos().x, worldOf(creamItem(1)).x);
    // Item scale × item height / prop height.
    EXPECT_FLOAT_EQ(prop->getOriginScale(), kWeddingCreamItemSize.height / kWeddingLowerCreamSize.height);
    // Going home ends with the prop's removal from its parent, which could free it. The handle
    // keeps it readable for the checks of scale and parent.
    const engine::Retained<SelProp> kept(prop);
    liftFinger();
    advance(1.0f);
    EXPECT_FLOAT_EQ(prop->getScale(), kWeddingCreamItemSize.height / kWeddingLowerCreamSize.height);
    EXPECT_EQ(prop->getParent(), nullptr) << "removed once home";
    // Only the dragged prop goes; the item in the tray stays for the next drag.
    EXPECT_TRUE(creamItem(1)->isVisible());
}

TEST_F(MarryCakeLayerDecoratingTest, ACreamPlacedAgainReplacesTheOneOfItsTierOnly) {
    walkToLowerCream();
    placeCream(0);
    placeCream(0);
    // The second placing of the same cream must remove the first, or creams would pile up unseen
    // on the same spot.
    EXPECT_EQ(childrenOfCakeNamed("naiyouSp"), 1);
    next();
    placeCream(0);
    // Back to the lower tier: its cream is replaced, the upper one stays.
    previous();
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepLowerCream);
    EXPECT_FALSE(station()->getIsUp());
    EXPECT_FALSE(station()->getPreBtn()->isVisible());
    // The lower tier already has a cream, so going back shows the next arrow at once. Entering the
    // upper tier again, further down, hides it until a cream is placed anew.
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_NEAR(worldOf(hint()).y, offset({200, 0}).y, 0.01f);
    // Bought meanwhile.
    station()->unLockCream(2);
    // creamAim follows the tier of the current step, so it is asked only now, after the return to
    // the lower tier.
    dropOnto(worldOf(creamItem(2)), station()->creamAim(2));
    EXPECT_EQ(childrenOfCakeNamed("naiyouSp"), 1);
    EXPECT_EQ(childrenOfCakeNamed("upNaiyouSp"), 1);
    EXPECT_EQ(station()->getCurTargetData().cream, 2);
    EXPECT_EQ(station()->getCurTargetData().upCream, 0);
    EXPECT_TRUE(worldOf(cake()->getChildByName("naiyouSp")).near(station()->creamAim(2), 0.01f));

    // Up again, the arrow waits for a new upper cream although one is there.
    next();
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepUpperCream);
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    placeCream(2);
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_EQ(childrenOfCakeNamed("upNaiyouSp"), 1);
    EXPECT_EQ(station()->getCurTargetData().upCream, 2);
}

TEST_F(MarryCakeLayerDecoratingTest, ArrowsAndItemsWaitWhileACreamIsOut) {
    walkToLowerCream();
    placeCream(0);
    dragOnto(worldOf(creamItem(0)), {360, 200});
    ASSERT_NE(station()->getCurrentProp(), nullptr);
    // The callbacks are called directly, because the previous arrow is hidden on this step and
    // could not be tapped. It is the handlers themselves that must refuse while a prop is out.
    station()->next_callBack(station()->getNextBtn());
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepLowerCream);
    station()->pre_callBack(station()->getPreBtn());
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepLowerCream);
    // A second finger on an item takes nothing.
    SelProp* out = station()->getCurrentProp();
    // The last argument numbers the finger; finger 0 is still holding the first cream.
    tap(worldOf(creamItem(2)), 1);
    EXPECT_EQ(station()->getCurrentProp(), out);
    liftFinger();
    advance(1.0f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    // The loose cream flew home, and the one placed before it is still the recorded choice.
    EXPECT_EQ(station()->getCurTargetData().cream, 0);
}

TEST_F(MarryCakeLayerDecoratingTest, BuyingACreamOnTheSecondPageHidesItsBadgeThere) {
    // Far more of both currencies than needed, so the purchase cannot fail for lack of money,
    // whichever of the two the price is in.
    GameData::getInstance()->setCoinNum(100000);
    GameData::getInstance()->setJewelNum(100000);
    walkToLowerCream();
    PropLayer* tray = station()->getCreamLayer();
    EXPECT_EQ(tray->getPageCount(), 2);
    EXPECT_EQ(creamItem(4), nullptr) << "the second page is built when it is first shown";
    tapNode(tray->getRightBtn());
    // Lets the tray finish turning its page, so that the item stands still when its position is
    // read.
    advance(0.6f);
    engine::Node* item = creamItem(5);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(UnLockSprite::isItemLocked(item));
    engine::Node* badge = item->getChildByName("lockSp");
    // The item's position is its centre, so half its size is taken off to reach the lower left
    // corner; the badge sits 60 right of and 10 above that.
    EXPECT_TRUE(worldOf(badge).near(
        worldOf(item) - Point(item->getContentSize().width / 2, item->getContentSize().height / 2) + Point(60, 10),
        0.01f));

    // A tap on a locked item opens the buy dialog instead of giving out a cream.
    tap(worldOf(item));
    EXPECT_TRUE(logged("please unLock"));
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    // The dialog gets some frames to settle before its button is tapped.
    ticks(20);
    tap(kBuyButton);
    // Both sides must change: the stored game data, and the item already on screen, which was
    // built while still locked.
    EXPECT_TRUE(GameData::getInstance()->getMarryCreamUnLock(5).isUnLock);
    EXPECT_FALSE(UnLockSprite::isItemLocked(item));
    advance(0.5f);
    // The same item now gives out its cream without the page being rebuilt.
    dropOnto(worldOf(item), station()->creamAim(5));
    EXPECT_EQ(station()->getCurTargetData().cream, 5);
}

// --- The decorations and the way back ------------------------------------------------------------

TEST_F(MarryCakeLayerDecoratingTest, TheDecorationsComeInTheTrayLeavesAndTheDecorationCanBeSlid) {
    walkToDecorations();
    engine::Layer* decorations = station()->getDecorateLayer();
    ASSERT_NE(decorations, nullptr);
    EXPECT_NEAR(decorations->getPositionX(), 0, 0.01f);
    // The tray leaves by exactly one window width to the left, so it is out of sight at any width
    // and can slide back.
    EXPECT_NEAR(station()->getCreamLayer()->getPositionX(), -windowWidth(), 0.01f);
    EXPECT_FALSE(hint()->isVisible());
    EXPECT_TRUE(station()->getNextBtn()->isVisible()) << "the decoration is optional";
    EXPECT_TRUE(station()->getPreBtn()->isVisible());
    for (int index = 0; index < MarryCakeLayer::decorateCount; ++index) {
        ASSERT_NE(decorationItem(index), nullptr);
        // Only the first decoration is free from the start; the others carry a lock.
        EXPECT_EQ(UnLockSprite::isItemLocked(decorationItem(index)), index > 0) << index;
    }
    EXPECT_TRUE(worldOf(decorationItem(1)).near(offset({0, -512}), 0.01f));

    placeDecoration(0);
    engine::Node* decoration = cake()->getChildByName("zhuangshiSp");
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->getLocalZOrder(), 8);
    EXPECT_TRUE(worldOf(decoration).near(offset(decorationAim), 0.01f));
    EXPECT_EQ(station()->getCurTargetData().decorate, 0);
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_FALSE(nextArrowPulses()) << "no pulse on the decoration step";

    // A finger on the placed decoration slides it.
    const Point at = worldOf(decoration);
    // A placed decoration is moved directly and is not taken up as the current prop again, so it
    // neither snaps nor flies home when released.
    drag(at, at + Point(40, -20));
    EXPECT_TRUE(worldOf(decoration).near(at + Point(40, -20), 0.01f));
    EXPECT_EQ(station()->getCurrentProp(), nullptr);

    // Back to the upper tier: the tray returns, the decorations leave and the placed one stays.
    previous();
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepUpperCream);
    EXPECT_NEAR(station()->getCreamLayer()->getPositionX(), 0, 0.01f);
    // The decorations wait one window width to the right, the opposite side from the tray, so both
    // move the same way on each change of step.
    EXPECT_NEAR(decorations->getPositionX(), windowWidth(), 0.01f);
    EXPECT_TRUE(hint()->isVisible());
    EXPECT_NEAR(worldOf(hint()).y, offset({200, 80}).y, 0.01f);
    EXPECT_TRUE(station()->getIsUp());
    EXPECT_EQ(decoration->getParent(), cake());
    next();
    EXPECT_NEAR(decorations->getPositionX(), 0, 0.01f);
    // The layer must be the same object after going back and forth, which keeps its items and
    // their unlocked state.
    EXPECT_EQ(station()->getDecorateLayer(), decorations) << "built once";
}

}  // namespace
}  // namespace cakes_test
