/*
 * Exercises the paper-cup station after the oven: choosing a decoration, then opening the topping
 * trays and dragging sugar, cream, candy and fruit onto the cup. Each test walks there from its
 * own hand-over, then checks the pieces hung on the table cup, the indices in the target record,
 * and how the dragged prop and its tray behave. The order is fixed: a decoration must be placed
 * before the next arrow leads to the toppings, and a tray must be open before its items can be
 * taken. The stepped time between touches decides which stage of a flight or pour is seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaperStationTest.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Layer.h"
#include "kit/UnLockSprite.h"

namespace cakes_test {
namespace {

using engine::Point;

// The topping kinds double as indices: they pick the tray to open and the bar button in
// barButtons.
constexpr int kSugar = PaperCakeLayer::toppingSugar;
constexpr int kCream = PaperCakeLayer::toppingCream;
constexpr int kCandy = PaperCakeLayer::toppingCandy;
constexpr int kFruit = PaperCakeLayer::toppingFruit;

// The paper-cup station from step 3 on: the cup is baked and stands in the middle.
class PaperCakeLayerDecoratingTest : public PaperStationTest {
protected:
    void SetUp() override {
        PaperStationTest::SetUp();
        GameData::getInstance()->setCoinNum(5000);
    }

    // Hands over a bowl and walks on to step 3. A failed ASSERT in here returns from this helper
    // alone, not from the calling test, so the caller still runs on.
    void toDecorationStep(bool targetMode = false, const PaperTargetData* order = nullptr) {
        handOverBowl(targetMode, {0.8f, 0.3f, 0.5f, 0.6f}, order);
        walkToDecorationStep();
        ASSERT_EQ(station()->getCurStep(), PaperCakeLayer::stepDecorate);
    }
    void toToppingStep(bool targetMode = false, const PaperTargetData* order = nullptr) {
        toDecorationStep(targetMode, order);
        walkToToppingStep();
        ASSERT_EQ(station()->getCurStep(), PaperCakeLayer::stepTopping);
    }
    // The table cup's piece of that name.
    engine::Sprite* piece(const char* name) const { return tableCup()->getChildByName<engine::Sprite>(name); }
    // Opens the topping's tray, drags item i onto the cake and lets it settle.
    PropPopLayer* placeTopping(int topping, int index, float settleSeconds = 2.5f) {
        PropPopLayer* tray = openTray(topping);
        dragToCake(popItemAt(tray, index), settleSeconds);
        return tray;
    }
    // Counts the props that are direct children of the station. A fruit resting on the cake hangs
    // below the table cup and is not counted; the bowl is gone by this step, so 0 means that no
    // prop is left in flight.
    int propsOut() const {
        int count = 0;
        for (engine::Node* child : station()->getChildren()) count += dynamic_cast<SelProp*>(child) != nullptr;
        return count;
    }
};

TEST_F(PaperCakeLayerDecoratingTest, OnlyTheFingerThatTookADecorationMovesAndReleasesIt) {
    toDecorationStep();
    const Point from = centreOf(decorationItem(0));
    touchDown(from, 0);
    SelProp* prop = station()->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    const Point taken = prop->getPosition();

    // A second finger slides and lifts elsewhere while the first one holds the decoration.
    touchDown({360, 1000}, 1);
    touchMove({400, 1040}, 1);
    touchUp({400, 1040}, 1);
    advance(0.5f);
    ASSERT_EQ(station()->getCurrentProp(), prop);
    EXPECT_EQ(prop->getPosition(), taken) << "neither dragged nor sent home";
    EXPECT_FALSE(prop->getIsMoving());

    // The prop moves by the finger's offset and does not jump to the finger: (20, 10) away from
    // the touch gives (20, 10) away from where it was taken.
    touchMove(from + Point(20, 10), 0);
    EXPECT_EQ(prop->getPosition(), taken + Point(20, 10)) << "the first finger still drags it";
    // A cancelled touch lets go as a lift does.
    touchCancel(from + Point(20, 10), 0);
    // The finger stayed close to the tray, so letting go starts the flight home; it ends with no
    // decoration on the cup and the tray item shown again.
    EXPECT_TRUE(prop->getIsMoving());
    advance(1.5f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_EQ(piece(PaperCakeLayer::decorateName), nullptr);
    EXPECT_TRUE(decorationItem(0)->isVisible());
}

TEST_F(PaperCakeLayerDecoratingTest, StepThreeWaitsForADecorationAndASecondOneReplacesTheFirst) {
    for (int index = 1; index < 5; ++index) GameData::getInstance()->setPaperDecorateUnLock(index, true);
    toDecorationStep();
    PropLayer* tray = station()->getFantoonLayer();
    EXPECT_EQ(tray->getLocalZOrder(), 10);
    // The first page's four places, in world points; each decoration stands on its bottom.
    const Point places[] = {{120, 95}, {265, 105}, {425, 105}, {595, 105}};
    for (int index = 0; index < 4; ++index) EXPECT_EQ(worldOf(decorationItem(index)), places[index]) << index;
    EXPECT_EQ(decorationItem(4), nullptr) << "page 1 waits for the right arrow";
    EXPECT_FALSE(station()->getNextBtn()->isVisible());

    touchDown(centreOf(decorationItem(1)));
    SelProp* prop = station()->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getTag(), PaperCakeLayer::kindDecorate);
    EXPECT_FLOAT_EQ(prop->getRotation(), -45);
    // The prop starts at a scale of the item's width divided by the prop picture's width, so it
    // appears as wide as the tray item it replaces.
    EXPECT_FLOAT_EQ(prop->getOriginScale(), kPaperDecorationItemSize.width / kPaperDecorationPropSize.width);
    EXPECT_EQ(prop->getPosition(), places[1] + Point(0, kPaperDecorationItemSize.height / 2));
    EXPECT_FALSE(decorationItem(1)->isVisible());
    touchMove(snapPoint);
    touchMove(snapPoint + Point(1, 1));
    touchUp(snapPoint);
    advance(1.5f);

    engine::Sprite* decoration = piece(PaperCakeLayer::decorateName);
    ASSERT_NE(decoration, nullptr);
    // Picture numbers start at 1 and indices at 0: decoration 1 shows the picture ending in 2_2,
    // decoration 3 below the one ending in 2_4.
    EXPECT_TRUE(shows(decoration, "zhibei_zs_2_2.png"));
    EXPECT_EQ(decoration->getPosition(), vec2Creater(0, -40, tableCup()));
    EXPECT_EQ(station()->getCurTargetData().decorate, 1);
    // Unlike a chosen cup, whose slot stays empty, a decoration's item returns to the tray, since
    // the cup received a separate sprite.
    EXPECT_TRUE(decorationItem(1)->isVisible());
    EXPECT_EQ(propsOut(), 0) << "dismissed where it arrived";
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_GT(station()->getNextBtn()->getNumberOfRunningActions(), 0u) << "it pulses";

    dragToCake(centreOf(decorationItem(3)));
    // The same sprite is kept and given a new picture, so the cup does not carry two decorations
    // at once.
    EXPECT_EQ(piece(PaperCakeLayer::decorateName), decoration);
    EXPECT_TRUE(shows(decoration, "zhibei_zs_2_4.png"));
    EXPECT_EQ(station()->getCurTargetData().decorate, 3);
}

TEST_F(PaperCakeLayerDecoratingTest, TheFifthDecorationIsOnPageOneAndBuyingItHidesItsBadge) {
    toDecorationStep();
    PropLayer* tray = station()->getFantoonLayer();
    tap(worldOf(tray->getRightBtn()));
    advance(0.6f);
    engine::Node* fifth = decorationItem(4);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(worldOf(fifth), Point(125, 95));
    EXPECT_TRUE(UnLockSprite::isItemLocked(fifth));
    tap(centreOf(fifth));
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    ticks(20);
    tap(buyButton);
    EXPECT_TRUE(GameData::getInstance()->getPaperDecorateUnLock(4).isUnLock);
    EXPECT_FALSE(UnLockSprite::isItemLocked(fifth));
}

TEST_F(PaperCakeLayerDecoratingTest, PreviousAndNextSlideTheBarAndTheDecorationTrayBackAndForth) {
    toToppingStep();
    engine::Layer* bar = station()->getPaperDecorateLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 0);
    // One screen is 720 wide: on step 4 the bar stands at 0 and the decoration tray one width to
    // the left, at -720. Going back puts the bar at 720 and the tray at 0, so just one of the two
    // is in view.
    EXPECT_FLOAT_EQ(station()->getFantoonLayer()->getPositionX(), -720);
    EXPECT_TRUE(station()->getPreBtn()->isVisible());
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_EQ(station()->getNextBtn()->getNumberOfRunningActions(), 0u) << "not pulsing on step 4";

    previous();
    EXPECT_EQ(station()->getCurStep(), PaperCakeLayer::stepDecorate);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 720);
    EXPECT_FLOAT_EQ(station()->getFantoonLayer()->getPositionX(), 0);
    EXPECT_FALSE(station()->getPreBtn()->isVisible());
    EXPECT_TRUE(station()->getNextBtn()->isVisible());

    next();
    EXPECT_EQ(station()->getCurStep(), PaperCakeLayer::stepTopping);
    engine::Layer* secondBar = station()->getPaperDecorateLayer();
    EXPECT_NE(secondBar, bar) << "each entry builds a new bar";
    EXPECT_FLOAT_EQ(secondBar->getPositionX(), 0);
    // Reading the first bar again is valid only because the station keeps it after the second is
    // built; were it deleted, this pointer would dangle and the comparison of the two addresses
    // would mean little.
    EXPECT_FLOAT_EQ(bar->getPositionX(), 720) << "the old bar stays off-screen";
    EXPECT_FLOAT_EQ(station()->getFantoonLayer()->getPositionX(), -720);
    EXPECT_NE(piece(PaperCakeLayer::decorateName), nullptr);
}

// Follows one cream from grab to rest: taking it pins the tray and hides the item, and its arrival
// on the cup undoes both.
TEST_F(PaperCakeLayerDecoratingTest, ACreamKeepsItsTrayOpenUntilItIsDismissedOnTheCake) {
    toToppingStep();
    PropPopLayer* tray = openTray(kCream);
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->getLocalZOrder(), 100);
    EXPECT_TRUE(logged("addCakeItem"));
    engine::Node* item = tray->getScView()->getChildByTag(0);
    EXPECT_FLOAT_EQ(item->getRotation(), 31);
    dragIntoBowl(popItemAt(tray, 0));
    EXPECT_FALSE(tray->getCanClose());
    EXPECT_FALSE(tray->getCloseBtn()->isVisible());
    EXPECT_FALSE(item->isVisible());
    liftFinger();
    advance(0.05f);
    EXPECT_EQ(station()->getToppingTray(kCream), tray) << "no touch closes it while the cream is out";
    advance(1.5f);

    engine::Sprite* cream = piece(PaperCakeLayer::creamName);
    ASSERT_NE(cream, nullptr);
    // The toppings stack by z: sugar 7, cream 8, candy 9 and fruit 10, as the other tests here
    // check, so the layering does not depend on the order of placing.
    EXPECT_EQ(cream->getLocalZOrder(), 8);
    EXPECT_EQ(cream->getPosition(), vec2Creater(0, 110, tableCup()));
    EXPECT_TRUE(shows(cream, "zhibei_zs_3_1.png"));
    EXPECT_EQ(station()->getCurTargetData().cream, 0);
    EXPECT_TRUE(tray->getCanClose());
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(propsOut(), 0);
    EXPECT_NE(station()->getChildByName(CakeClassifyLayer::slideTipName), nullptr) << "the slide hint";
}

TEST_F(PaperCakeLayerDecoratingTest, TheFifthCreamIsBuiltOnPageOneWhenTheRightArrowIsFirstPressed) {
    toToppingStep();
    PropPopLayer* tray = openTray(kCream);
    EXPECT_EQ(tray->getScView()->getChildByTag(4), nullptr);
    tap(worldOf(tray->getRightBtn()));
    advance(0.6f);
    engine::Node* fifth = tray->getScView()->getChildByTag(4);
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(UnLockSprite::isItemLocked(fifth));
    // The item is turned by 31 and the badge, its child, by -31; the two add up to 0.
    EXPECT_FLOAT_EQ(fifth->getChildByName(UnLockSprite::nodeName)->getRotation(), -31) << "the badge stays upright";
}

TEST_F(PaperCakeLayerDecoratingTest, NextAndPreviousWaitWhileTheCandyJarPours) {
    toToppingStep();
    PropPopLayer* tray = openTray(kCandy);
    dragIntoBowl(popItemAt(tray, 0));
    liftFinger();
    // At 0.9 seconds the jar is still pouring and is therefore still the current prop; both arrows
    // must be ignored in this state.
    advance(0.9f);
    SelProp* jar = station()->getCurrentProp();
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->getTag(), PaperCakeLayer::kindCandy);
    // The open tray is pinned and lets touches through: the arrows under it are reachable.
    tap(nextArrow);
    tap(preArrow);
    EXPECT_EQ(station()->getCurStep(), PaperCakeLayer::stepTopping);
    EXPECT_FALSE(station()->getIsFinished());
    EXPECT_TRUE(dialogsOf<CameraDlg>().empty());
    EXPECT_EQ(station()->getPhotoBtn(), nullptr);

    advance(2.0f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    ASSERT_NE(piece(PaperCakeLayer::candyName), nullptr);
    EXPECT_EQ(station()->getCurTargetData().candy, 0);
    closeTray(tray);
    next();
    EXPECT_TRUE(station()->getIsFinished());
    EXPECT_NE(station()->getPhotoBtn(), nullptr);
}

TEST_F(PaperCakeLayerDecoratingTest, EachCandyJarPoursItsOwnPiecesAndTheFifthSetsTheHeap) {
    for (int index = 1; index < 4; ++index) GameData::getInstance()->setPaperCandyUnLock(index, true);
    toToppingStep();
    PropPopLayer* tray = openTray(kCandy);
    for (int jarIndex = 0; jarIndex < 4; ++jarIndex) {
        dragIntoBowl(popItemAt(tray, jarIndex));
        SelProp* jar = station()->getCurrentProp();
        ASSERT_NE(jar, nullptr);
        EXPECT_FLOAT_EQ(jar->getRotation(), 31) << "turned as its item";
        liftFinger();
        advance(0.9f);
        // The jar tips from 31 to -74 to pour, and the loose pieces are counted now, before the
        // clock moves on to the finished heap.
        EXPECT_FLOAT_EQ(jar->getRotation(), -74);
        // Jar 0 gives the stem zhibei_zs_4_1_; picture 2 of a stem is the heap, and pictures from
        // 3 on are the loose pieces.
        const std::string stem = "zhibei_zs_4_" + std::to_string(jarIndex + 1) + "_";
        int pieces = 0;
        for (engine::Node* child : station()->getChildren()) {
            // Loose pieces carry the heap picture's name while showing another frame. The heap
            // itself cannot be counted here, as it hangs on the table cup and not on the station.
            if (child->getName() != stem + "2.png") continue;
            ++pieces;
            EXPECT_EQ(child->getLocalZOrder(), 101);
            bool known = false;
            // The accepted frames start at 3 and number looseCandies(jarIndex); if that were 2,
            // frames 3 and 4 would pass.
            for (int frame = 3; frame < 3 + looseCandies(jarIndex); ++frame)
                known = known || shows(child, stem + std::to_string(frame) + ".png");
            EXPECT_TRUE(known) << jarIndex;
        }
        EXPECT_EQ(pieces, 5) << jarIndex;
        advance(2.0f);
        engine::Sprite* heap = piece(PaperCakeLayer::candyName);
        ASSERT_NE(heap, nullptr);
        EXPECT_TRUE(shows(heap, stem + "2.png")) << jarIndex;
        EXPECT_EQ(heap->getLocalZOrder(), 9);
        EXPECT_EQ(heap->getPosition(), vec2Creater(1, 110, tableCup()));
        EXPECT_EQ(station()->getCurTargetData().candy, jarIndex);
        EXPECT_EQ(station()->getCurrentProp(), nullptr);
        EXPECT_EQ(propsOut(), 0);
    }
}

TEST_F(PaperCakeLayerDecoratingTest, SugarFallsFromTheShakerAndALaterSugarReplacesIt) {
    GameData::getInstance()->setPaperSugarUnLock(1, true);
    toToppingStep();
    PropPopLayer* tray = openTray(kSugar);
    engine::Node* item = tray->getScView()->getChildByTag(0);
    dragIntoBowl(popItemAt(tray, 0));
    SelProp* shaker = station()->getCurrentProp();
    ASSERT_NE(shaker, nullptr);
    EXPECT_TRUE(item->isVisible()) << "the shaker's item stays";
    // The sprinkles ride hidden inside the shaker, and the same sprite is later handed to the cup,
    // which the comparison of pointers below confirms.
    auto* carried = shaker->getChildByName<engine::Sprite>(PaperCakeLayer::sugarName);
    ASSERT_NE(carried, nullptr);
    EXPECT_FALSE(carried->isVisible());
    liftFinger();
    advance(3.5f);
    engine::Sprite* first = piece(PaperCakeLayer::sugarName);
    ASSERT_EQ(first, carried);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    EXPECT_EQ(first->getPosition(), vec2Creater(0, 73, tableCup()));
    EXPECT_TRUE(shows(first, "zhibei_zs_5_1_2.png"));
    EXPECT_EQ(station()->getCurTargetData().sugar, 0);
    EXPECT_EQ(propsOut(), 0);

    // Holds a reference, so the old sprinkles can still be asked for their parent after the cup
    // has dropped them.
    engine::Retained<engine::Node> old(first);
    // The short wait stops midway: the record names the new sugar after 0.5 seconds, whereas the
    // old sprite is checked for removal two seconds later.
    dragToCake(popItemAt(tray, 1), 0.5f);
    EXPECT_EQ(station()->getCurTargetData().sugar, 1);
    advance(2.0f);
    EXPECT_EQ(old->getParent(), nullptr) << "the old sprinkles faded away";
    engine::Sprite* second = piece(PaperCakeLayer::sugarName);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(shows(second, "zhibei_zs_5_2_2.png"));
}

TEST_F(PaperCakeLayerDecoratingTest, AFruitStaysOnTheCakeAndASecondOneReplacesIt) {
    GameData::getInstance()->setPaperFruitUnLock(2, true);
    toToppingStep();
    PropPopLayer* tray = openTray(kFruit);
    dragIntoBowl(popItemAt(tray, 0));
    // Retained because the second fruit takes this one off the cup, and its parent is read after
    // that.
    engine::Retained<SelProp> fruit(station()->getCurrentProp());
    ASSERT_NE(fruit.get(), nullptr);
    liftFinger();
    advance(1.0f);
    // The dragged prop itself becomes the piece on the cup, whereas a decoration leaves a sprite
    // there and its prop is dismissed. Hence the fruit must not be marked to remove itself.
    EXPECT_EQ(piece(PaperCakeLayer::fruitName), fruit.get());
    EXPECT_EQ(fruit->getLocalZOrder(), 10);
    EXPECT_EQ(worldOf(fruit.get()), vec2Creater(12, 94)) << "where it arrived";
    EXPECT_FALSE(fruit->getNeedRemoveSelf());
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_TRUE(station()->isPropUsed(PaperCakeLayer::kindFruit));
    EXPECT_TRUE(tray->getCanClose());
    EXPECT_EQ(station()->getCurTargetData().fruit, 0);

    dragToCake(popItemAt(tray, 2));
    EXPECT_EQ(fruit->getParent(), nullptr) << "the first fruit is gone";
    SelProp* second = dynamic_cast<SelProp*>(piece(PaperCakeLayer::fruitName));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getExtraData(), 2);
    EXPECT_EQ(station()->getCurTargetData().fruit, 2);
}

TEST_F(PaperCakeLayerDecoratingTest, ToppingsSlideOnTheCakeUntilTheFinish) {
    toToppingStep();
    // Each tray is closed before the next is opened and before the cake is touched, so that no
    // open tray stands between the finger and the toppings.
    closeTray(placeTopping(kCream, 0));
    closeTray(placeTopping(kFruit, 0, 1.0f));
    // The fruit lies over the cream's upper part: the cream is taken by its lower part.
    const struct {
        const char* name;
        Point fromCentre;
    } toppings[] = {{PaperCakeLayer::creamName, {0, -50}}, {PaperCakeLayer::fruitName, {0, 0}}};
    for (const auto& [name, fromCentre] : toppings) {
        engine::Node* topping = piece(name);
        ASSERT_NE(topping, nullptr) << name;
        const Point before = topping->getPosition();
        const Point at = centreOf(topping) + fromCentre;
        touchDown(at);
        touchMove(at + Point(20, 10));
        touchUp(at + Point(20, 10));
        EXPECT_EQ(topping->getPosition(), before + Point(20, 10)) << name;
    }
    // The hint that appeared with the cream is hidden once a topping has been slid.
    EXPECT_FALSE(station()->getChildByName(CakeClassifyLayer::slideTipName)->isVisible());
    // The decoration is not slidable.
    engine::Node* decoration = piece(PaperCakeLayer::decorateName);
    const Point before = decoration->getPosition();
    touchDown(centreOf(decoration) + Point(0, -5));
    touchMove(centreOf(decoration) + Point(30, -5));
    touchUp(centreOf(decoration) + Point(30, -5));
    EXPECT_EQ(decoration->getPosition(), before);

    next();
    engine::Node* cream = piece(PaperCakeLayer::creamName);
    const Point finished = cream->getPosition();
    const Point lowerPart = centreOf(cream) + Point(0, -50);
    // After the finish, the gesture that moved the cream before has no effect.
    touchDown(lowerPart);
    touchMove(lowerPart + Point(20, 10));
    touchUp(lowerPart + Point(20, 10));
    EXPECT_EQ(cream->getPosition(), finished);
}

TEST_F(PaperCakeLayerDecoratingTest, ATrayThatLeavesIsForgottenAtOnceAndALaterPurchaseOnlyStoresTheUnlock) {
    toToppingStep();
    PropPopLayer* tray = openTray(kSugar);
    ASSERT_NE(tray, nullptr);
    tap({360, 1100});
    // The tap starts the tray's exit, and the station forgets it in the same moment instead of
    // after the slide, so a purchase that comes later has no old tray to update.
    EXPECT_EQ(station()->getToppingTray(kSugar), nullptr) << "forgotten as it starts to leave";
    advance(0.5f);
    station()->unlockPaperSugar(2);
    EXPECT_TRUE(GameData::getInstance()->getPaperSugarUnLock(2).isUnLock);

    // A tray opened again is a new one with the item unlocked.
    PropPopLayer* again = openTray(kSugar);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(UnLockSprite::isItemLocked(again->getScView()->getChildByTag(2)));
    EXPECT_TRUE(UnLockSprite::isItemLocked(again->getScView()->getChildByTag(3)));
}

TEST_F(PaperCakeLayerDecoratingTest, APropTakenFromATrayPinsItAndNoSecondTrayOpens) {
    toToppingStep();
    PropPopLayer* tray = openTray(kCream);
    dragIntoBowl(popItemAt(tray, 0));
    // The pinned tray lets the touch through to the fruit's bar button below it.
    touchDown(barButtons[kFruit], 1);
    // Finger 1 presses while the first finger still holds the cream; with a prop out, the button
    // must not open the fruit tray.
    touchUp(barButtons[kFruit], 1);
    EXPECT_EQ(station()->getToppingTray(kFruit), nullptr);
    liftFinger();
    advance(1.5f);
}

}  // namespace
}  // namespace cakes_test
