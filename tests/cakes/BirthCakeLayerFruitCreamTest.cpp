/*
 * Tests the decorating steps of the birthday cake: fruit and cream for the lower layer, then the
 * same for the upper one. The fixture brings a cut cake to the fruit step, and the tests then
 * place tray items and walk with the arrows. A placed item changes three things together, namely
 * the node on the cake, the record of what was made and the next arrow, so these are checked side
 * by side. Locked items must be unlocked directly or bought before they can be placed.
 */
#include <gtest/gtest.h>

#include <string>

#include "BirthCakeLayerTest.h"
#include "kit/UnLockSprite.h"

namespace cakes_test {
namespace {

using engine::Point;

// The buy dialog's buy button.
const Point kBuyButton{505, 396};

// The cake at step 4, just cut, with its fruit tray in place.
class BirthCakeLayerFruitCreamTest : public BirthCakeLayerTest {
protected:
    // The base set-up has to run first, as the hand-over needs what it prepares. A failed
    // assertion here makes GoogleTest skip the test body, so no test runs on a cake at the wrong
    // step; the final wait lets the fruit tray finish sliding in.
    void SetUp() override {
        BirthCakeLayerTest::SetUp();
        handOverBowl();
        walkToFruitStep();
        ASSERT_EQ(station()->getCurStep(), BirthCakeLayer::stepFruit);
        advance(0.5f);
    }

    // Null means that the cake has no such topping, which several tests rely on.
    engine::Sprite* onCake(const std::string& name) const { return cup()->getChildByName<engine::Sprite>(name); }
    // Looks at direct children only. A cream prop that has moved onto the cake is therefore not
    // counted, while a prop still flying home is.
    int propsInStation() const {
        int props = 0;
        for (engine::Node* child : station()->getChildren()) props += dynamic_cast<SelProp*>(child) ? 1 : 0;
        return props;
    }
    // The pulse is a running action on the arrow, so any running action counts as pulsing.
    bool nextPulses() const { return station()->getNextBtn()->getNumberOfRunningActions() > 0; }
    // Buys the item of the open buy dialog.
    void buy() {
        ticks(20);
        tap(kBuyButton);
        advance(1.0f);
    }
};

// The items stand 143 apart, so the last is at 145 + 143 * 3 = 574. Item 0 is open from the start,
// which means the step can be completed without buying anything.
TEST_F(BirthCakeLayerFruitCreamTest, TheFruitTrayIsARowOfFourWithEveryItemButTheFirstLocked) {
    engine::Layer* tray = station()->getFruitLayer();
    EXPECT_EQ(tray->getPosition(), Point(0, 0));
    ASSERT_EQ(tray->getChildrenCount(), 4u);
    for (int index = 0; index < 4; ++index) {
        engine::Node* item = fruitItem(false, index);
        ASSERT_NE(item, nullptr) << index;
        EXPECT_EQ(item->getPosition(), Point(145 + 143 * index, 160)) << index;
        EXPECT_EQ(UnLockSprite::isItemLocked(item), index > 0) << index;
        if (index > 0) {
            EXPECT_EQ(item->getChildByName("lockSp")->getPosition(), Point(60, 10)) << index;
        }
    }
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    EXPECT_FALSE(station()->getPreBtn()->isVisible());
}

// The fruit on the cake is a sprite of its own, separate from the dragged prop, which goes home. A
// second fruit only swaps the picture of that sprite.
TEST_F(BirthCakeLayerFruitCreamTest, AFruitGrowsOnTheLowerLayerAndASecondOneReplacesItsPicture) {
    placeItem(fruitItem(false, 0));
    engine::Sprite* fruit = onCake("shuiguoSp");
    ASSERT_NE(fruit, nullptr);
    EXPECT_TRUE(shows(fruit, "shengri_5_1_1.png"));
    EXPECT_EQ(fruit->getPosition(), Point(360, 662));
    EXPECT_EQ(fruit->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(fruit->getScale(), 1.0f);
    EXPECT_EQ(fruit->getOpacity(), 255);
    EXPECT_EQ(station()->getCurTargetData().fruit, 0);
    EXPECT_EQ(propsInStation(), 0) << "the prop went home and was removed";
    EXPECT_TRUE(fruitItem(false, 0)->isVisible());
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_TRUE(nextPulses());

    // Unlocks the item directly, without a purchase; a locked item would give no prop to place.
    station()->unLockFruit(2);
    placeItem(fruitItem(false, 2));
    EXPECT_EQ(onCake("shuiguoSp"), fruit);
    EXPECT_TRUE(shows(fruit, "shengri_5_3_1.png"));
    EXPECT_EQ(childrenNamed(cup(), "shuiguoSp"), 1);
    EXPECT_EQ(station()->getCurTargetData().fruit, 2);
}

// The fruit is let go 150 above its tray place, short of the cake. The record must stay at -1, its
// value for no fruit, since 0 already means the first one.
TEST_F(BirthCakeLayerFruitCreamTest, AFruitLetGoAwayFromTheCakeChangesNothing) {
    drag(worldOf(fruitItem(false, 0)), worldOf(fruitItem(false, 0)) + Point(0, 150));
    advance(1.0f);
    EXPECT_EQ(propsInStation(), 0);
    EXPECT_EQ(onCake("shuiguoSp"), nullptr);
    EXPECT_EQ(station()->getCurTargetData().fruit, -1);
    EXPECT_FALSE(station()->isPropUsed(BirthCakeLayer::kindFruit));
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
}

TEST_F(BirthCakeLayerFruitCreamTest, TheCreamTrayComesWithTwoPagesAndItsCreamStaysOnTheCake) {
    placeItem(fruitItem(false, 0));
    next();
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepCream);
    EXPECT_EQ(station()->getFruitLayer()->getPosition(), Point(-720, 0));
    PropLayer* tray = station()->getCreamLayer();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->getPosition(), Point(0, 0));
    EXPECT_EQ(tray->getPageCount(), 2);
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    EXPECT_TRUE(station()->getPreBtn()->isVisible());
    engine::Node* view = tray->getScView();
    for (int index = 0; index < 4; ++index) {
        engine::Node* plate = view->getChildByTag(index);
        ASSERT_NE(plate, nullptr) << index;
        EXPECT_EQ(plate->getPosition(), Point(80 + 149 * index, 155)) << index;
        EXPECT_EQ(UnLockSprite::isItemLocked(plate), index > 0) << index;
        // The picture is a child of the plate and has the same tag, whereas the lock belongs to
        // the plate. Lock checks must therefore ask the plate, not the picture.
        EXPECT_EQ(plate->getChildByTag(index)->getPosition(), vec2Creater(0, 23, plate)) << index;
    }
    EXPECT_EQ(view->getChildByTag(4), nullptr) << "the second page is built when it is reached";
    tap(worldOf(tray->getRightBtn()));
    advance(0.6f);
    ASSERT_NE(view->getChildByTag(4), nullptr);
    // Continuing the first row would give 80 + 149 * 4 = 676, so the second page has a starting
    // place of its own.
    EXPECT_EQ(view->getChildByTag(4)->getPosition(), Point(690, 155));
    // Returns to the first page, where the creams placed below are.
    tap(worldOf(tray->getLeftBtn()));
    advance(0.6f);

    placeItem(creamItem(false, 0));
    SelProp* cream = cup()->getChildByName<SelProp>("naiyouSp");
    // Unlike a fruit, the cream prop moves onto the cake and stays there, so it must not be marked
    // to remove itself. A second cream is a new node that takes the place of the old one.
    ASSERT_NE(cream, nullptr) << "the cream on the cake is the prop itself";
    EXPECT_EQ(cream->getLocalZOrder(), 5);
    EXPECT_FALSE(cream->getNeedRemoveSelf());
    EXPECT_EQ(station()->getCurTargetData().cream, 0);
    EXPECT_TRUE(nextPulses());

    station()->unLockCream(3);
    placeItem(creamItem(false, 3));
    EXPECT_EQ(childrenNamed(cup(), "naiyouSp"), 1) << "a second cream replaces the first";
    EXPECT_NE(cup()->getChildByName("naiyouSp"), cream);
    EXPECT_EQ(station()->getCurTargetData().cream, 3);
}

// Leaves the cream tray on its second page before going back, so that its return to the first page
// can be seen when the same tray slides in again.
TEST_F(BirthCakeLayerFruitCreamTest, GoingBackFromCreamToFruitAndForwardKeepsWhatIsOnTheCake) {
    placeItem(fruitItem(false, 0));
    next();
    PropLayer* tray = station()->getCreamLayer();
    placeItem(creamItem(false, 0));
    tap(worldOf(tray->getRightBtn()));
    advance(0.6f);

    previous();
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepFruit);
    EXPECT_EQ(tray->getPosition(), Point(720, 0));
    EXPECT_EQ(station()->getFruitLayer()->getPosition(), Point(0, 0));
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_FALSE(station()->getPreBtn()->isVisible());

    next();
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepCream);
    EXPECT_EQ(station()->getCreamLayer(), tray) << "the tray is not rebuilt";
    EXPECT_EQ(tray->getPosition(), Point(0, 0));
    EXPECT_FALSE(tray->getLeftBtn()->isVisible()) << "back on its first page";
    EXPECT_TRUE(station()->getNextBtn()->isVisible()) << "a cream is on this layer already";
    EXPECT_NE(onCake("shuiguoSp"), nullptr);
    EXPECT_NE(onCake("naiyouSp"), nullptr);
}

// The same two kinds serve both layers, so the switch has to clear their used flags, or the next
// arrow would show before the upper layer had a topping. The record is not cleared, as it has
// separate fields for each layer.
TEST_F(BirthCakeLayerFruitCreamTest, TheUpperLayerComesDownAndTakesItsOwnFruitAndCream) {
    placeItem(fruitItem(false, 0));
    next();
    placeItem(creamItem(false, 0));
    next();
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepUpFruit);
    EXPECT_TRUE(station()->getIsUpLayer());
    EXPECT_FALSE(station()->getNextBtn()->isVisible()) << "the upper layer needs its own fruit";
    EXPECT_FALSE(station()->getPreBtn()->isVisible());
    EXPECT_FALSE(station()->isPropUsed(BirthCakeLayer::kindFruit));
    EXPECT_FALSE(station()->isPropUsed(BirthCakeLayer::kindCream));
    engine::Node* upper = cup()->getChildByName("upCakeSp");
    EXPECT_TRUE(upper->isVisible());
    // The cut had raised this layer to y 774; it now comes down by 54 to rest on the decorated
    // lower one.
    EXPECT_TRUE(upper->getPosition().near({360, 720}));
    EXPECT_EQ(station()->getCreamLayer()->getPosition(), Point(-720, 0));
    EXPECT_EQ(station()->getUpFruitLayer()->getPosition(), Point(0, 0));

    placeItem(fruitItem(true, 0));
    engine::Sprite* upFruit = onCake("re_shuiguoSp");
    ASSERT_NE(upFruit, nullptr);
    EXPECT_EQ(upFruit->getPosition(), Point(360, 740));
    EXPECT_EQ(upFruit->getLocalZOrder(), 6);
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    next();
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepUpCream);
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    EXPECT_TRUE(station()->getPreBtn()->isVisible());
    placeItem(creamItem(true, 0));
    SelProp* upCream = cup()->getChildByName<SelProp>("re_naiyouSp");
    ASSERT_NE(upCream, nullptr);
    EXPECT_EQ(upCream->getLocalZOrder(), 7);

    // Read once at the end, so that a later topping that overwrote an earlier field would show up
    // here.
    const BirthTargetData made = station()->getCurTargetData();
    EXPECT_EQ(made.fruit, 0);
    EXPECT_EQ(made.cream, 0);
    EXPECT_EQ(made.upFruit, 0);
    EXPECT_EQ(made.upCream, 0);
    EXPECT_NE(onCake("shuiguoSp"), nullptr) << "the lower layer keeps its toppings";
    EXPECT_NE(onCake("naiyouSp"), nullptr);
}

// Buys from the upper tray while the lower one is off screen, because one purchase has to open the
// item in both. Item 3 is checked as well, to show that only the bought fruit opens.
TEST_F(BirthCakeLayerFruitCreamTest, BuyingAFruitUnlocksItInBothFruitTrays) {
    GameData::getInstance()->setCoinNum(10000);
    GameData::getInstance()->setJewelNum(10000);
    placeItem(fruitItem(false, 0));
    next();
    placeItem(creamItem(false, 0));
    next();
    ASSERT_NE(station()->getUpFruitLayer(), nullptr);
    tap(worldOf(fruitItem(true, 2)));
    EXPECT_TRUE(logged("please unLock"));
    EXPECT_EQ(station()->getCurrentProp(), nullptr) << "a locked item gives no prop";
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    buy();
    EXPECT_TRUE(GameData::getInstance()->getBirthFruitUnLock(2).isUnLock);
    EXPECT_FALSE(UnLockSprite::isItemLocked(fruitItem(false, 2)));
    EXPECT_FALSE(UnLockSprite::isItemLocked(fruitItem(true, 2)));
    EXPECT_TRUE(UnLockSprite::isItemLocked(fruitItem(true, 3)));

    placeItem(fruitItem(true, 2));
    EXPECT_EQ(station()->getCurTargetData().upFruit, 2);
}

// The tap lands on the picture, yet the lock that must open is on its plate, in both the tray on
// screen and the one that has slid away.
TEST_F(BirthCakeLayerFruitCreamTest, BuyingACreamUnlocksItOnThePlateOfBothCreamTrays) {
    GameData::getInstance()->setCoinNum(10000);
    GameData::getInstance()->setJewelNum(10000);
    placeItem(fruitItem(false, 0));
    next();
    placeItem(creamItem(false, 0));
    next();
    placeItem(fruitItem(true, 0));
    next();
    tap(worldOf(creamItem(true, 1)));
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    buy();
    EXPECT_TRUE(GameData::getInstance()->getBirthCreamUnLock(1).isUnLock);
    EXPECT_FALSE(UnLockSprite::isItemLocked(station()->getCreamLayer()->getScView()->getChildByTag(1)));
    EXPECT_FALSE(UnLockSprite::isItemLocked(station()->getUpCreamLayer()->getScView()->getChildByTag(1)));
    // Placing the bought cream shows that its item now gives a prop, not merely that the lock
    // picture has gone.
    placeItem(creamItem(true, 1));
    EXPECT_EQ(station()->getCurTargetData().upCream, 1);
}

}  // namespace
}  // namespace cakes_test
