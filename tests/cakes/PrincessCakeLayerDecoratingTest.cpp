/*
 * Plays the princess cake station from the head step to the finish by simulated touches and
 * stepped time, and checks the trays, the arrows, the cake's children and the record of what was
 * made. A choice starts as a touch on a tray item, which brings out a prop; the prop is dragged to
 * the snap point, flies to its aim and then stays on the cake under its kind's name. The step
 * helpers build on each other, so a test that starts at the decoration step already has head 0 and
 * cream 0 on the cake. Player data is the shared GameData object, which holds the balances and the
 * unlocked items. A parameterised suite at the end repeats one purchase for each of the three
 * trays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PrincessStationTest.h"
#include "engine/base/RefCounted.h"
#include "foundation/LayoutFunctions.h"
#include "kit/UnLockSprite.h"

namespace cakes_test {
namespace {

using engine::Point;

// The princess station from step 3 on: the dome is baked and the head tray is up.
class PrincessCakeLayerDecoratingTest : public PrincessStationTest {
protected:
    // The balances are set after the base set-up, so the base cannot overwrite them. The purchase
    // tests need them to pay for a locked item.
    void SetUp() override {
        PrincessStationTest::SetUp();
        GameData::getInstance()->setCoinNum(5000);
        GameData::getInstance()->setJewelNum(5000);
    }

    PropLayer* heads() const { return princess()->getPrincessLayer(); }
    PropLayer* creams() const { return princess()->getCreamLayer(); }
    PropLayer* decorations() const { return princess()->getDecorateLayer(); }
    // Looks a placed piece up by its name; null means that nothing of that kind is on the cake. It
    // yields one node at most, so the tests for replacement count with childrenNamed as well.
    engine::Node* onCake(const char* name) const { return cake()->getChildByName(name); }

    // From a fresh run to step 4 with head 0, and on to step 5 with cream 0.
    void toCreamStep() {
        toHeadStep();
        place(heads(), 0);
        next();
        // A failing ASSERT returns from the function it stands in, which is why these step helpers
        // return void; it does not end the test that called them.
        ASSERT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepCream);
    }
    void toDecorationStep() {
        toCreamStep();
        place(creams(), 0);
        next();
        ASSERT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepDecorate);
    }
    // Touches the item and drags its prop to `offset` from the snap point, then holds still there
    // once more, where the snap test runs.
    SelProp* dragNearSnap(engine::Node* item, Point offset) {
        touchDown(worldOf(item));
        // The prop is read while the finger is still down, because the station's current prop goes
        // back to null once it has landed or flown home. The finger stays down on return, so the
        // caller has to end the touch itself.
        SelProp* prop = princess()->getCurrentProp();
        touchMove(snapPoint + offset);
        touchMove(snapPoint + offset);
        return prop;
    }
    // Any running action on the arrow counts as the pulse, so this holds only while nothing else
    // animates the button.
    bool nextPulses() const { return princess()->getNextBtn()->getNumberOfRunningActions() > 0; }
};

TEST_F(PrincessCakeLayerDecoratingTest, TheHeadTrayShowsFourHeadsAndBuyingALockedOneUnlocksItInPlace) {
    toHeadStep();
    // A page's first item 80 in and 30 above the middle of the scroll window, then 149 apart.
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        engine::Node* item = itemOf(heads(), index);
        ASSERT_NE(item, nullptr);
        // Indexes 0 to 3 give x = 135, 284, 433 and 582, all at y = 125.
        EXPECT_EQ(worldOf(item), Point(135 + 149.0f * index, 125));
        // Picture numbers start at 1 while indexes start at 0, so item 0 shows gongzhu_1.png.
        EXPECT_TRUE(shows(item, "gongzhu_" + std::to_string(index + 1) + ".png"));
        EXPECT_EQ(UnLockSprite::isItemLocked(item), index > 0) << "a new player owns the first head";
    }
    EXPECT_EQ(itemOf(heads(), 4), nullptr) << "the tray offers four heads";
    EXPECT_EQ(heads()->getPageCount(), 1);

    // The badge sits 60 right and 10 up of the item's corner.
    engine::Node* locked = itemOf(heads(), 2);
    engine::Node* badge = locked->getChildByName("lockSp");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(worldOf(badge), locked->convertToWorldSpace({0, 0}) + Point(60, 10));

    tap(worldOf(locked));
    EXPECT_EQ(princess()->getCurrentProp(), nullptr) << "a locked head gives no prop";
    EXPECT_EQ(logLinesWith("please unLock").size(), 1u);
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    EXPECT_EQ(dialogsOf<BuyTipDlg>()[0]->getLocalZOrder(), 200);
    ticks(20);
    tap(buyButton);
    EXPECT_TRUE(GameData::getInstance()->getPrincessHeadUnLock(2).isUnLock);
    // The pointer was taken before the purchase, so this also requires the tray to update the
    // existing item and not to build a new one.
    EXPECT_FALSE(UnLockSprite::isItemLocked(locked));
    advance(0.5f);

    // The same item that gave no prop a moment ago must now give one that reaches the cake and is
    // recorded as head 2.
    dragToCake(worldOf(locked));
    EXPECT_EQ(princess()->getCurTargetData().head, 2);
}

TEST_F(PrincessCakeLayerDecoratingTest, AHeadSnapsOnlyWithinFiftyAndEachNewHeadReplacesTheLast) {
    unlockEverything();
    toHeadStep();
    engine::Node* item = itemOf(heads(), 0);
    touchDown(worldOf(item));
    SelProp* prop = princess()->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getParent(), princess());
    EXPECT_EQ(prop->getLocalZOrder(), 100);
    EXPECT_EQ(prop->getTag(), PrincessCakeLayer::kindHead);
    EXPECT_EQ(prop->getExtraData(), 0);
    EXPECT_TRUE(shows(prop, "gongzhu_1_1.png"));
    EXPECT_EQ(prop->getPosition(), worldOf(item));
    EXPECT_EQ(prop->getOrginPos(), worldOf(item));
    EXPECT_FLOAT_EQ(prop->getScale(), 1.0f);
    // Item height over prop height is the scale at which the prop looks as tall as the item it
    // came from.
    EXPECT_FLOAT_EQ(prop->getOriginScale(), kPrincessHeadItemSize.height / kPrincessHeadPropSize.height);
    EXPECT_EQ(prop->getAimWorldPos(), fromCentre(0, 209));
    EXPECT_EQ(prop->getEffectRadius(), 50);
    EXPECT_EQ(prop->getBindedNode(), item);
    EXPECT_TRUE(item->isVisible()) << "the item stays while its prop is out";
    // Letting go over the item ends this prop. The half second lets it disappear, so the drag
    // below starts with no prop out.
    touchUp(worldOf(item));
    advance(0.5f);

    // 60 from the snap point is too far for a head: let go, it flies back and goes.
    prop = dragNearSnap(item, {0, -60});
    // Moving means the prop flies by itself. At 60 from the snap point, outside the radius of 50,
    // it still hangs on the finger until the touch ends.
    EXPECT_FALSE(prop->getIsMoving());
    touchUp(snapPoint + Point(0, -60));
    advance(1.0f);
    EXPECT_EQ(princess()->getCurrentProp(), nullptr);
    EXPECT_EQ(propsOut(), 0);
    EXPECT_EQ(onCake(PrincessCakeLayer::headName), nullptr);
    EXPECT_FALSE(princess()->getNextBtn()->isVisible()) << "the step waits for a head";

    // 40 is close enough: it flies to its aim and stays on the cake.
    prop = dragNearSnap(item, {0, -40});
    // The flight has begun before the finger lifts: the snap is decided during the hold, and 40 is
    // inside the radius of 50.
    EXPECT_TRUE(prop->getIsMoving());
    touchUp(snapPoint + Point(0, -40));
    advance(1.0f);
    engine::Node* head = onCake(PrincessCakeLayer::headName);
    // The dragged prop itself becomes the cake's child, without a copy, so it must not be marked
    // for removal when it lands.
    EXPECT_EQ(head, prop);
    EXPECT_EQ(head->getLocalZOrder(), 8);
    // The landing place is the aim position checked above, not the point 40 below the snap point
    // where the finger let go.
    EXPECT_EQ(worldOf(head), fromCentre(0, 209));
    EXPECT_FLOAT_EQ(head->getScale(), 1.0f);
    EXPECT_FALSE(prop->getNeedRemoveSelf());
    EXPECT_EQ(princess()->getCurTargetData().head, 0);
    EXPECT_TRUE(princess()->isPropUsed(PrincessCakeLayer::kindHead));
    EXPECT_EQ(princess()->getCurrentProp(), nullptr);
    EXPECT_EQ(propsOut(), 0);
    EXPECT_TRUE(princess()->getNextBtn()->isVisible());
    EXPECT_TRUE(nextPulses());

    // A second head takes the first one's place: the cake never holds two.
    place(heads(), 3);
    // The count is needed because a lookup by name would look right even with the old head still
    // underneath.
    EXPECT_EQ(childrenNamed(cake(), PrincessCakeLayer::headName), 1);
    EXPECT_TRUE(shows(onCake(PrincessCakeLayer::headName), "gongzhu_4_1.png"));
    EXPECT_EQ(princess()->getCurTargetData().head, 3);
}

TEST_F(PrincessCakeLayerDecoratingTest, TheCreamStepWaitsForACreamThatDrawsAboveTheDomeAndReplacesTheLast) {
    unlockEverything();
    toCreamStep();
    // The heads have left to the left, the creams come in from the right.
    ASSERT_NE(creams(), nullptr);
    EXPECT_EQ(creams()->getParent(), princess());
    EXPECT_EQ(creams()->getLocalZOrder(), 0);
    // 720 is the full screen width. A tray already passed rests at -720, the active one at 0, and
    // a later one that was left by going back at 720.
    EXPECT_FLOAT_EQ(heads()->getPositionX(), -720);
    EXPECT_FLOAT_EQ(creams()->getPositionX(), 0);
    EXPECT_TRUE(princess()->getPreBtn()->isVisible());
    EXPECT_FALSE(princess()->getNextBtn()->isVisible()) << "the step waits for a cream";
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(shows(itemOf(creams(), index), "gongzhu_" + std::to_string(index + 6) + ".png"));
    // An item on a page not yet shown is null here, so index 4 can be missing although the tray
    // has two pages.
    EXPECT_EQ(itemOf(creams(), 4), nullptr) << "page 1 waits for the right arrow";
    EXPECT_EQ(creams()->getPageCount(), 2);

    // 140 from the snap point is close enough for a cream.
    SelProp* prop = dragNearSnap(itemOf(creams(), 1), {140, 0});
    // The same kind of hold that needs 50 for a head has 150 for a cream, so 140 already starts
    // the flight.
    EXPECT_TRUE(prop->getIsMoving());
    EXPECT_EQ(prop->getTag(), PrincessCakeLayer::kindCream);
    EXPECT_TRUE(shows(prop, "gongzhu_7_1.png"));
    EXPECT_EQ(prop->getAimWorldPos(), fromCentre(0, 20));
    EXPECT_EQ(prop->getEffectRadius(), 150);
    touchUp(snapPoint + Point(140, 0));
    advance(1.0f);
    engine::Node* cream = onCake(PrincessCakeLayer::creamName);
    ASSERT_EQ(cream, prop);
    EXPECT_EQ(cream->getLocalZOrder(), 1);
    engine::Node* dome = onCake(PrincessCakeLayer::batterCakeName);
    EXPECT_EQ(dome->getLocalZOrder(), 1);
    // Both nodes have z 1, so the order of arrival alone decides which is drawn on top; a cream
    // that arrived before the dome would be hidden behind it.
    EXPECT_GT(cream->getOrderOfArrival(), dome->getOrderOfArrival()) << "at equal z the cream draws above the dome";
    EXPECT_EQ(princess()->getCurTargetData().cream, 1);
    EXPECT_TRUE(princess()->getNextBtn()->isVisible());
    EXPECT_TRUE(nextPulses());

    // The sixth cream lies on page 1; it replaces the first.
    place(creams(), 5);
    // Placing index 5 has brought up page 1, and index 6 is still missing there: the tray ends at
    // six creams, 0 to 5.
    EXPECT_EQ(itemOf(creams(), 6), nullptr);
    EXPECT_TRUE(shows(itemOf(creams(), 5), "gongzhu_11.png"));
    EXPECT_EQ(childrenNamed(cake(), PrincessCakeLayer::creamName), 1);
    EXPECT_TRUE(shows(onCake(PrincessCakeLayer::creamName), "gongzhu_11_1.png"));
    // A replacement must again arrive after the dome, which has stayed on the cake the whole time.
    EXPECT_GT(onCake(PrincessCakeLayer::creamName)->getOrderOfArrival(), dome->getOrderOfArrival());
    EXPECT_EQ(princess()->getCurTargetData().cream, 5);
}

TEST_F(PrincessCakeLayerDecoratingTest, TheDecorationIsOptionalAndCanBeSlidOnTheCakeUntilTheFinish) {
    unlockEverything();
    toDecorationStep();
    ASSERT_NE(decorations(), nullptr);
    EXPECT_FLOAT_EQ(creams()->getPositionX(), -720);
    EXPECT_FLOAT_EQ(decorations()->getPositionX(), 0);
    EXPECT_TRUE(princess()->getNextBtn()->isVisible()) << "a cake may go without a decoration";
    EXPECT_FALSE(nextPulses());
    EXPECT_TRUE(princess()->getPreBtn()->isVisible());
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(shows(itemOf(decorations(), index), "gongzhu_12_" + std::to_string(index + 1) + "_1.png"));

    SelProp* prop = dragNearSnap(itemOf(decorations(), 2), {0, 140});
    EXPECT_TRUE(prop->getIsMoving());
    EXPECT_EQ(prop->getTag(), PrincessCakeLayer::kindDecorate);
    // The suffix works the other way round from heads and creams: here the tray item's picture
    // ends in _1 and the prop's does not.
    EXPECT_TRUE(shows(prop, "gongzhu_12_3.png"));
    touchUp(snapPoint + Point(0, 140));
    advance(1.0f);
    engine::Node* decoration = onCake(PrincessCakeLayer::decorateName);
    ASSERT_EQ(decoration, prop);
    EXPECT_EQ(decoration->getLocalZOrder(), 8);
    EXPECT_EQ(worldOf(decoration), fromCentre(83, 206));
    EXPECT_EQ(princess()->getCurTargetData().decorate, 2);
    EXPECT_TRUE(princess()->getNextBtn()->isVisible());
    EXPECT_FALSE(nextPulses()) << "no pulse on the optional step";

    // The placed decoration follows a finger over the cake.
    const Point at = worldOf(decoration);
    touchDown(at);
    touchMove(at + Point(20, -10));
    touchUp(at + Point(20, -10));
    EXPECT_EQ(worldOf(decoration), at + Point(20, -10));
    // Sliding a placed decoration brings out no prop, so the station has no current one
    // afterwards.
    EXPECT_EQ(princess()->getCurrentProp(), nullptr);

    place(decorations(), 0);
    EXPECT_EQ(childrenNamed(cake(), PrincessCakeLayer::decorateName), 1);
    EXPECT_EQ(princess()->getCurTargetData().decorate, 0);

    // Once finished it stays where it is.
    engine::Retained<engine::Node> kept(onCake(PrincessCakeLayer::decorateName));
    next();
    ASSERT_TRUE(princess()->getIsFinished());
    const Point still = worldOf(kept.get());
    // The same gesture moved the decoration before the finish; now it must have no effect.
    touchDown(still);
    touchMove(still + Point(20, 0));
    touchUp(still + Point(20, 0));
    EXPECT_EQ(worldOf(kept.get()), still);
}

TEST_F(PrincessCakeLayerDecoratingTest, PreviousGoesBackAStepKeepingWhatIsOnTheCake) {
    unlockEverything();
    toDecorationStep();
    place(decorations(), 1);

    previous();
    EXPECT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepCream);
    EXPECT_FLOAT_EQ(creams()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(decorations()->getPositionX(), 720);
    EXPECT_TRUE(princess()->getPreBtn()->isVisible());
    EXPECT_TRUE(princess()->getNextBtn()->isVisible());
    EXPECT_NE(onCake(PrincessCakeLayer::decorateName), nullptr) << "going back keeps the decoration";

    previous();
    EXPECT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepHead);
    EXPECT_FLOAT_EQ(heads()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(creams()->getPositionX(), 720);
    EXPECT_FALSE(princess()->getPreBtn()->isVisible());
    // The arrow shows without a new choice because the head from the first pass is still on the
    // cake.
    EXPECT_TRUE(princess()->getNextBtn()->isVisible());
    for (const char* name :
         {PrincessCakeLayer::headName, PrincessCakeLayer::creamName, PrincessCakeLayer::decorateName})
        EXPECT_NE(onCake(name), nullptr) << name;

    // After a first pass the cream step has its cream: the arrow shows at once. The trays are
    // the same ones, not rebuilt.
    PropLayer* creamTray = creams();
    next();
    EXPECT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepCream);
    EXPECT_EQ(creams(), creamTray);
    EXPECT_TRUE(princess()->getNextBtn()->isVisible());
    EXPECT_FLOAT_EQ(creams()->getPositionX(), 0);
    next();
    EXPECT_FLOAT_EQ(decorations()->getPositionX(), 0);
    EXPECT_EQ(princess()->getCurTargetData().decorate, 1);
}

TEST_F(PrincessCakeLayerDecoratingTest, GoingBackBeforeACreamIsPlacedStillMakesTheCreamStepWaitForOne) {
    // The walk stops with a head but no cream, so the arrow must depend on what is on the cake and
    // not on the step having been visited before.
    toCreamStep();
    previous();
    EXPECT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepHead);
    next();
    EXPECT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepCream);
    EXPECT_FALSE(princess()->getNextBtn()->isVisible()) << "no cream yet";
    place(creams(), 0);
    EXPECT_TRUE(princess()->getNextBtn()->isVisible());
}

TEST_F(PrincessCakeLayerDecoratingTest, TheArrowsAndTheTraysWaitWhileAPropIsOut) {
    unlockEverything();
    toCreamStep();
    // With a cream in place the next arrow is visible. Without it the tap on the arrow below would
    // do nothing anyway and prove nothing about the prop blocking it.
    place(creams(), 0);
    // Let go far from the snap point, the prop flies home for a while.
    engine::Node* item = itemOf(creams(), 2);
    touchDown(worldOf(item));
    SelProp* prop = princess()->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    touchMove(worldOf(item) + Point(0, 400));
    touchUp(worldOf(item) + Point(0, 400));
    // The taps that follow count only while the prop is in flight, so the test stops here if it is
    // not.
    ASSERT_TRUE(prop->getIsMoving());
    tap(nextArrow);
    tap(preArrow);
    tap(worldOf(itemOf(creams(), 3)));
    EXPECT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepCream);
    EXPECT_EQ(princess()->getCurrentProp(), prop);
    EXPECT_EQ(propsOut(), 1);
    advance(1.0f);
    EXPECT_EQ(princess()->getCurrentProp(), nullptr);
    EXPECT_EQ(propsOut(), 0);
    // The record still names cream 0, not cream 2, which was dragged out and let go.
    EXPECT_EQ(princess()->getCurTargetData().cream, 0) << "a prop let go changes nothing";
    EXPECT_TRUE(princess()->getNextBtn()->isVisible());
}

// Every tray unlocks in place: the purchase hides the badge of the item of that index, and the
// next touch takes the item.
struct TrayCase {
    // This becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Selects both how far the test walks and which tray it looks at.
    int step;
    // Must be an item that a new player does not own; index 0 would not do for the heads.
    int index;
    // Reads the purchase from the player data, apart from the badge on screen. A plain function
    // pointer is enough because the lambdas in the table capture nothing.
    bool (*owned)(int index);
};

// GoogleTest finds this overload by argument type and prints the tray's name in place of the
// struct's raw bytes.
void PrintTo(const TrayCase& tray, std::ostream* os) { *os << tray.name; }

const TrayCase kTrays[] = {
    {"Heads", PrincessCakeLayer::stepHead, 3,
     [](int i) { return GameData::getInstance()->getPrincessHeadUnLock(i).isUnLock; }},
    {"Creams", PrincessCakeLayer::stepCream, 2,
     [](int i) { return GameData::getInstance()->getPrincessCreamUnLock(i).isUnLock; }},
    {"Decorations", PrincessCakeLayer::stepDecorate, 1,
     [](int i) { return GameData::getInstance()->getPrincessDecorateUnLock(i).isUnLock; }},
};

// The fixture does not derive from TestWithParam, so the parameter comes in through
// WithParamInterface.
class PrincessTrayPurchaseTest : public PrincessCakeLayerDecoratingTest, public testing::WithParamInterface<TrayCase> {
protected:
    PropLayer* trayOfStep() const {
        switch (GetParam().step) {
            case PrincessCakeLayer::stepHead:
                return heads();
            case PrincessCakeLayer::stepCream:
                return creams();
            // Stands for the decoration step, the only other one in the table, and gives every
            // path a return value.
            default:
                return decorations();
        }
    }
};

TEST_P(PrincessTrayPurchaseTest, BuyingALockedItemHidesItsBadgeAndTheNextTouchTakesIt) {
    const TrayCase& tray = GetParam();
    // Nothing is unlocked beforehand. The walks still work because they place only item 0 of the
    // earlier trays, which a new player can already take.
    if (tray.step == PrincessCakeLayer::stepHead) toHeadStep();
    if (tray.step == PrincessCakeLayer::stepCream) toCreamStep();
    if (tray.step == PrincessCakeLayer::stepDecorate) toDecorationStep();
    engine::Node* item = itemOf(trayOfStep(), tray.index);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(UnLockSprite::isItemLocked(item));
    // The badge and the player data must agree before the purchase as well as after it, otherwise
    // the later checks could pass without anything being bought.
    ASSERT_FALSE(tray.owned(tray.index));
    tap(worldOf(item));
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    ticks(20);
    tap(buyButton);
    advance(0.5f);
    EXPECT_TRUE(tray.owned(tray.index));
    EXPECT_FALSE(UnLockSprite::isItemLocked(item));
    touchDown(worldOf(item));
    // A locked item gives no prop, so getting one with this index shows that the touch now takes
    // the item instead of offering it for sale.
    ASSERT_NE(princess()->getCurrentProp(), nullptr);
    EXPECT_EQ(princess()->getCurrentProp()->getExtraData(), tray.index);
    touchUp(worldOf(item));
}

// The name function gives readable cases, such as a test ending in /Heads instead of /0.
INSTANTIATE_TEST_SUITE_P(Trays, PrincessTrayPurchaseTest, testing::ValuesIn(kTrays),
                         [](const testing::TestParamInfo<TrayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cakes_test
