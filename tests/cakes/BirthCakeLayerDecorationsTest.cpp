/*
 * Plays the cake station's decorating step through touches and advancing time, then checks three
 * places: the cup node that holds what was placed, the station that holds whatever is still in
 * flight, and the target data that records the choice. The fixture walks through the earlier steps
 * for each test, so each one starts with the decoration bar in place. A typical test opens a tray,
 * drags an item out, lets it go, advances the clock until the animation has ended and only then
 * reads the result. Parameterised suites repeat the behaviour the kinds share, while candles and
 * candy jars have tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BirthCakeLayerTest.h"
#include "kit/UnLockSprite.h"

namespace cakes_test {
namespace {

using engine::Point;

// The kinds of the decoration bar, in the order of its buttons.
enum Kind { kDecoration, kCandle, kCandyJar, kBanner };
// Where a candle may be let go: within 130 of (0, 170) from the window's centre.
const Point kCandleAim{360, 810};
// The pop-up trays settle 30 below the origin (a tenth of their 300-point panel).
const Point kSettledTray{0, -30};

// The cake at step 8, with fruit and cream on both layers and the decoration bar in place.
class BirthCakeLayerDecorationsTest : public BirthCakeLayerTest {
protected:
    // The calls have to run in this order, since each one starts from the step the one before it
    // reached.
    void SetUp() override {
        BirthCakeLayerTest::SetUp();
        handOverBowl();
        walkToFruitStep();
        walkToDecorateStep();
        // A fatal failure in SetUp keeps the test body from running, so a walk that stops short is
        // reported here and not as a puzzling tray failure later.
        ASSERT_EQ(station()->getCurStep(), BirthCakeLayer::stepDecorate);
    }

    // Counts only direct children of the station. A prop that has landed belongs to the cup node
    // and one that flew home is removed, so zero means that nothing is left in flight.
    int propsInStation() const {
        int props = 0;
        for (engine::Node* child : station()->getChildren()) props += dynamic_cast<SelProp*>(child) ? 1 : 0;
        return props;
    }
    // The candles on the cake: the cup node's props of the candle kind.
    std::vector<SelProp*> candlesOnCake() const {
        std::vector<SelProp*> candles;
        // The result keeps the cup's child order. The test that drops three candles relies on this
        // when it matches candles[0] to candles[2] with its drops.
        for (engine::Node* child : cup()->getChildren())
            if (child->getTag() == BirthCakeLayer::kindCandle)
                if (auto* candle = dynamic_cast<SelProp*>(child)) candles.push_back(candle);
        return candles;
    }
    // Takes a candle from the open candle tray and lets it go at a point.
    void dropCandle(int index, Point at) {
        // The candle tray must already be open, because the starting point is read from its item.
        const Point from = popItemAt(popTray(kCandle), index);
        touchDown(from);
        touchMove(at);
        touchUp(at);
        // Half a second is enough for a candle that lands. After a drop outside the radius the
        // caller advances a further second for the flight home.
        advance(0.5f);
    }
};

TEST_F(BirthCakeLayerDecorationsTest, TheBarSlidesInWithItsFourButtonsAndBothArrowsShown) {
    engine::Layer* bar = station()->getDecorateLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), Point(0, 0));
    // The window is 720 wide, its centre being at x = 360, so -720 puts the cream bar exactly one
    // screen to the left. Going back a step puts the decoration bar at +720 in the same way.
    EXPECT_EQ(station()->getUpCreamLayer()->getPosition(), Point(-720, 0));
    ASSERT_EQ(bar->getChildrenCount(), 4u);
    const char* const pictures[] = {"shengri_7_1.png", "shengri_9.png", "zhibei_zs_4_5.png", "shengri_8_4_2.png"};
    // The loop index doubles as a Kind, so the pictures, barButtons and the enum must all keep the
    // same order.
    for (int kind = 0; kind < 4; ++kind) {
        engine::Node* button = bar->getChildren()[kind];
        EXPECT_EQ(button->getPosition(), barButtons[kind]) << kind;
        EXPECT_TRUE(shows(button, pictures[kind])) << kind;
        EXPECT_FLOAT_EQ(button->getScale(), kind == kCandyJar ? 0.8f : 1.0f) << kind;
    }
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_TRUE(station()->getPreBtn()->isVisible());
}

// One kind of pop-up tray: how many items it has and what its items and props show.
struct TrayCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits or underscores.
    const char* label;
    int kind;
    // The total over all pages, not the number visible at once.
    int items;
    const char* firstItemFrame;
    float itemScale;
};

// GoogleTest finds this by argument-dependent lookup and prints the label when a case fails;
// without it the struct would be shown as raw bytes.
void PrintTo(const TrayCase& tray, std::ostream* os) { *os << tray.label; }

// Deriving from both gives the cases GetParam() as well as the fixture's walk to the decorating
// step.
class BirthCakeLayerTrayTest : public BirthCakeLayerDecorationsTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(BirthCakeLayerTrayTest, ATrayRisesWithItsItemsOnPlatesAndEveryItemButTheFirstLocked) {
    const TrayCase& tray = GetParam();
    PropPopLayer* pop = openTray(tray.kind);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getParent(), station());
    EXPECT_EQ(pop->getLocalZOrder(), 100);
    EXPECT_TRUE(pop->getPosition().near(kSettledTray));
    EXPECT_EQ(pop->getMaxItemCount(), tray.items);
    engine::Node* view = pop->getScView();
    // A page holds four items, so the nine candles give min(9, 4) = 4 here, the same as the trays
    // of four.
    const int onFirstPage = std::min(tray.items, 4);
    int plates = 0;
    // Plates and items are children of the same view and are told apart by z-order: plates lie at
    // 0, items at 1.
    for (engine::Node* child : view->getChildren()) plates += child->getLocalZOrder() == 0 ? 1 : 0;
    EXPECT_EQ(plates, onFirstPage);
    const Point first = vec2Creater(-215, -40, view);
    for (int index = 0; index < onFirstPage; ++index) {
        engine::Node* item = view->getChildByTag(index);
        ASSERT_NE(item, nullptr) << index;
        // Items stand 143 apart, so the fourth one (index 3) is 429 to the right of the first.
        EXPECT_TRUE(item->getPosition().near(first + Point(143 * index, 0))) << index;
        EXPECT_EQ(item->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(item->getScale(), tray.itemScale);
        EXPECT_EQ(UnLockSprite::isItemLocked(item), index > 0) << index;
    }
    EXPECT_TRUE(shows(view->getChildByTag(0), tray.firstItemFrame));
    // Tag 4 is the first item past the page. The candle tray does have such an item but creates it
    // only when its page is turned to; the other trays have no fifth item.
    EXPECT_EQ(view->getChildByTag(onFirstPage), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Trays, BirthCakeLayerTrayTest,
                         ::testing::Values(TrayCase{"Decorations", kDecoration, 4, "shengri_7_1_2.png", 1.0f},
                                           TrayCase{"Candles", kCandle, 9, "shengri_9_1.png", 1.0f},
                                           TrayCase{"CandyJars", kCandyJar, 4, "zhibei_zs_4_1_1.png", 0.8f},
                                           TrayCase{"Banners", kBanner, 4, "shengri_8_1_1.png", 1.0f}),
                         [](const ::testing::TestParamInfo<TrayCase>& info) { return info.param.label; });

// Nine items at four to a page make three pages: tags 0 to 3, 4 to 7, and 8 alone.
TEST_F(BirthCakeLayerDecorationsTest, TheCandleTrayShowsNineCandlesOnThreePages) {
    PropPopLayer* pop = openTray(kCandle);
    EXPECT_EQ(pop->getPageCount(), 3);
    engine::Node* view = pop->getScView();
    const float width = view->getContentSize().width;
    for (int page = 1; page < 3; ++page) {
        tap(worldOf(pop->getRightBtn()));
        advance(0.6f);
        // The upper bound is capped by the item count: page 1 checks tags 4 to 7, and page 2 stops
        // at min(9, 12) = 9 and so checks tag 8 only.
        for (int index = page * 4; index < std::min(9, page * 4 + 4); ++index) {
            ASSERT_NE(view->getChildByTag(index), nullptr) << index;
            // Each page is shifted by one view width and its columns start again from -215. Tag 5
            // is column 1 of page 1, which gives width - 215 + 143 = width - 72.
            EXPECT_TRUE(view->getChildByTag(index)->getPosition().near(
                vec2Creater(page * width - 215 + 143 * (index - page * 4), -40, view)))
                << index;
        }
    }
    EXPECT_EQ(view->getChildByTag(9), nullptr);
    EXPECT_FALSE(pop->getRightBtn()->isVisible());
}

// A kind that at most one of stays on the cake.
struct SingleCase {
    const char* label;
    int kind;
    const char* name;
    // The z-order expected among the cup's children once the item has landed.
    int z;
    // Pointers to members let one test body read the right record field and call the right unlock
    // method for each kind.
    int BirthTargetData::*field;
    void (BirthCakeLayer::*unlock)(int);
};

void PrintTo(const SingleCase& single, std::ostream* os) { *os << single.label; }

class BirthCakeLayerSingleTest : public BirthCakeLayerDecorationsTest,
                                 public ::testing::WithParamInterface<SingleCase> {};

TEST_P(BirthCakeLayerSingleTest, ASecondOneReplacesTheFirstAndTheRecordHoldsTheLast) {
    const SingleCase& single = GetParam();
    PropPopLayer* pop = openTray(single.kind);
    // The finger is still down after this drag, so the pinned state of the tray can be read before
    // liftFinger lets the prop go.
    dragIntoBowl(popItemAt(pop, 0));
    EXPECT_FALSE(pop->getCanClose()) << "pinned open while its prop is out";
    liftFinger();
    advance(1.0f);
    SelProp* first = cup()->getChildByName<SelProp>(single.name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), single.z);
    // The record holds the item's index in the tray, so 0 means the first item.
    EXPECT_EQ(station()->getCurTargetData().*single.field, 0);
    EXPECT_EQ(propsInStation(), 0);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_TRUE(pop->getCanClose());
    EXPECT_NE(station()->getChildByName("sTipSp"), nullptr) << "the slide hint shows";
    EXPECT_TRUE(station()->getNextBtn()->isVisible());

    (station()->*single.unlock)(3);
    // The unlock has to reach the item already on show, not just the stored flag, or the drag that
    // follows would meet a locked item.
    EXPECT_FALSE(UnLockSprite::isItemLocked(pop->getScView()->getChildByTag(3))) << "unlocked in the open tray";
    dragToCake(popItemAt(pop, 3));
    // Counting matters here: a lookup by name alone would still succeed if the first one had
    // stayed beside the second.
    EXPECT_EQ(childrenNamed(cup(), single.name), 1);
    EXPECT_NE(cup()->getChildByName(single.name), first);
    EXPECT_EQ(station()->getCurTargetData().*single.field, 3);
    EXPECT_EQ(childrenNamed(station(), "sTipSp"), 1) << "one hand only";
}

INSTANTIATE_TEST_SUITE_P(Singles, BirthCakeLayerSingleTest,
                         ::testing::Values(SingleCase{"Decoration", kDecoration, "zhuangshiSp", 14,
                                                      &BirthTargetData::decorate, &BirthCakeLayer::unLockDecorate},
                                           SingleCase{"Banner", kBanner, "hengfuSp", 8, &BirthTargetData::hengfu,
                                                      &BirthCakeLayer::unLockHengfu}),
                         [](const ::testing::TestParamInfo<SingleCase>& info) { return info.param.label; });

TEST_F(BirthCakeLayerDecorationsTest, CandlesStayWhereTheyAreLetGoAndTheRecordHoldsEachKindOnce) {
    PropPopLayer* pop = openTray(kCandle);
    // Only item 0 starts out free. Tapping a locked candle brings up the buy dialog instead of a
    // prop, so item 2 has to be unlocked before it can be dropped.
    station()->unLockCandel(2);
    // A candle passes over its aim without snapping.
    const Point from = popItemAt(pop, 0);
    touchDown(from);
    touchMove(kCandleAim);
    // The first move lands exactly on the aim and this one leaves it again. A candle that snapped
    // to its aim would no longer follow the finger.
    touchMove(kCandleAim + Point(10, 20));
    EXPECT_TRUE(station()->getCurrentProp()->getPosition().near(kCandleAim + Point(10, 20)));
    EXPECT_FALSE(station()->getCurrentProp()->getIsMoving());
    touchUp(kCandleAim + Point(10, 20));
    advance(0.5f);
    dropCandle(0, kCandleAim + Point(-100, 40));
    // The three drops lie about 22, 108 and 85 from the aim, all inside the radius of 130.
    dropCandle(2, kCandleAim + Point(60, -60));

    const std::vector<SelProp*> candles = candlesOnCake();
    ASSERT_EQ(candles.size(), 3u);
    EXPECT_TRUE(candles[0]->getPosition().near(kCandleAim + Point(10, 20)));
    EXPECT_TRUE(candles[1]->getPosition().near(kCandleAim + Point(-100, 40)));
    EXPECT_TRUE(candles[2]->getPosition().near(kCandleAim + Point(60, -60)));
    for (SelProp* candle : candles) EXPECT_EQ(candle->getLocalZOrder(), 13);
    // Candles 0, 0 and 2 were dropped. The record is a set of indices, so it holds two entries for
    // three candles on the cake.
    EXPECT_EQ(station()->getCurTargetData().candles, (std::set<std::int32_t>{0, 2}));

    // One let go 130 or more from the aim flies back and records nothing.
    dropCandle(0, kCandleAim + Point(0, 130));
    advance(1.0f);
    EXPECT_EQ(candlesOnCake().size(), 3u);
    EXPECT_EQ(propsInStation(), 0);
    EXPECT_EQ(station()->getCurTargetData().candles, (std::set<std::int32_t>{0, 2}));
}

TEST_F(BirthCakeLayerDecorationsTest, ACandyJarPoursFiveCandiesAndTheLastOneSetsThePile) {
    PropPopLayer* pop = openTray(kCandyJar);
    engine::Node* jarItem = pop->getScView()->getChildByTag(0);
    dragIntoBowl(popItemAt(pop, 0));
    EXPECT_FALSE(jarItem->isVisible()) << "the jar's tray item hides while the jar is out";
    liftFinger();
    // This moment falls in the middle of the pour: the jar is tilted, all five candies are out and
    // the choice is recorded, but the pile is not on the cake yet.
    advance(0.9f);
    SelProp* jar = station()->getCurrentProp();
    ASSERT_NE(jar, nullptr);
    EXPECT_FLOAT_EQ(jar->getRotation(), -74);
    std::vector<engine::Sprite*> candies;
    // Loose candies carry the name of the pile picture they lead to while showing one of the
    // loose-candy frames, so they are found by name and their picture is checked separately.
    for (engine::Node* child : station()->getChildren())
        if (child->getName() == "zhibei_zs_4_1_2.png") candies.push_back(dynamic_cast<engine::Sprite*>(child));
    ASSERT_EQ(candies.size(), 5u);
    for (engine::Sprite* candy : candies) {
        EXPECT_EQ(candy->getLocalZOrder(), 101);
        EXPECT_TRUE(shows(candy, "zhibei_zs_4_1_3.png") || shows(candy, "zhibei_zs_4_1_4.png") ||
                    shows(candy, "zhibei_zs_4_1_5.png"));
    }
    EXPECT_EQ(station()->getCurTargetData().candy, 0);
    EXPECT_EQ(cup()->getChildByName("candySp"), nullptr) << "the pile waits for the fifth candy";

    advance(2.0f);
    engine::Sprite* pile = cup()->getChildByName<engine::Sprite>("candySp");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->getPosition(), Point(360, 750));
    EXPECT_EQ(pile->getLocalZOrder(), 10);
    EXPECT_TRUE(shows(pile, "zhibei_zs_4_1_2.png"));
    // The pile hangs under the cup and is named candySp, so this count on the station covers loose
    // candies only.
    EXPECT_EQ(childrenNamed(station(), "zhibei_zs_4_1_2.png"), 0) << "the candies removed themselves";
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_EQ(propsInStation(), 0) << "the jar went home and was removed";
    EXPECT_TRUE(jarItem->isVisible());

    // Jar 3 has one loose-candy picture: every candy of its pour shows frame 3.
    station()->unLockCandy(2);
    // Item indices start at 0 while the picture names count from 1, so index 2 gives the
    // zhibei_zs_4_3 frames and a recorded candy of 2.
    dragIntoBowl(popItemAt(pop, 2));
    liftFinger();
    advance(0.9f);
    int jarThreeCandies = 0;
    for (engine::Node* child : station()->getChildren()) {
        if (child->getName() != "zhibei_zs_4_3_2.png") continue;
        ++jarThreeCandies;
        EXPECT_TRUE(shows(child, "zhibei_zs_4_3_3.png"));
    }
    EXPECT_EQ(jarThreeCandies, 5);
    advance(2.0f);
    // A decoration or banner is replaced by a new node, but the candy pile keeps its node and only
    // changes its frame.
    EXPECT_EQ(cup()->getChildByName<engine::Sprite>("candySp"), pile) << "one pile, its picture changed";
    EXPECT_TRUE(shows(pile, "zhibei_zs_4_3_2.png"));
    EXPECT_EQ(station()->getCurTargetData().candy, 2);
}

TEST_F(BirthCakeLayerDecorationsTest, PlacedDecorationsSlideUntilTheCakeIsFinished) {
    PropPopLayer* pop = openTray(kDecoration);
    dragToCake(popItemAt(pop, 0));
    // An open tray takes a touch outside it as a request to close, so it has to be gone before the
    // decoration can be dragged.
    closeTray(pop);
    SelProp* decoration = cup()->getChildByName<SelProp>("zhuangshiSp");
    ASSERT_NE(decoration, nullptr);
    engine::Node* hint = station()->getChildByName("sTipSp");
    ASSERT_NE(hint, nullptr);
    const Point at = decoration->getPosition();
    drag(at, at + Point(40, -20));
    EXPECT_TRUE(decoration->getPosition().near(at + Point(40, -20)));
    EXPECT_FALSE(hint->isVisible());

    next();
    ASSERT_TRUE(station()->getIsFinished());
    // Read again after finishing, so that the last check measures only what the second drag does.
    const Point finished = decoration->getPosition();
    drag(finished, finished + Point(40, -20));
    EXPECT_EQ(decoration->getPosition(), finished);
}

TEST_F(BirthCakeLayerDecorationsTest, TheSlideHintShowsOnlyTheFirstTimeThisKindIsMade) {
    // Must be set before the banner is placed, since placing it is what would bring up the hint.
    GameData::getInstance()->setHaveTip(BirthCakeLayer::cakeKind, true);
    PropPopLayer* pop = openTray(kBanner);
    dragToCake(popItemAt(pop, 0));
    // The banner is on the cake, so a hint would have shown by now.
    ASSERT_NE(cup()->getChildByName("hengfuSp"), nullptr);
    EXPECT_EQ(station()->getCurTargetData().hengfu, 0);
    EXPECT_EQ(station()->getChildByName("sTipSp"), nullptr);
}

TEST_F(BirthCakeLayerDecorationsTest, BuyingALockedItemUnlocksItAtOnceInTheOpenTray) {
    // Enough of both currencies that the purchase cannot fail for want of funds.
    GameData::getInstance()->setCoinNum(10000);
    GameData::getInstance()->setJewelNum(10000);
    PropPopLayer* pop = openTray(kCandle);
    tap(popItemAt(pop, 1));
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_TRUE(logged("please unLock"));
    ASSERT_EQ(dialogsOf<BuyTipDlg>().size(), 1u);
    ticks(20);
    // This point lies on the dialog's buy button. The checks below show both effects of the tap:
    // the stored flag is set and the item in the open tray loses its lock.
    tap({505, 396});
    advance(1.0f);
    EXPECT_TRUE(GameData::getInstance()->getBirthCandleUnLock(1).isUnLock);
    EXPECT_FALSE(UnLockSprite::isItemLocked(pop->getScView()->getChildByTag(1)));
    // Dropping the candle shows that the item can really be used, which the lock check alone would
    // not prove.
    dropCandle(1, kCandleAim);
    EXPECT_EQ(station()->getCurTargetData().candles, (std::set<std::int32_t>{1}));
}

TEST_F(BirthCakeLayerDecorationsTest, GoingBackFromStepEightAndForwardBuildsANewBarAndKeepsTheDecorations) {
    PropPopLayer* pop = openTray(kDecoration);
    dragToCake(popItemAt(pop, 0));
    closeTray(pop);
    engine::Layer* firstBar = station()->getDecorateLayer();

    previous();
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepUpCream);
    // The bar leaves to the right and the cream bar returns to the origin, the reverse of the way
    // forward.
    EXPECT_EQ(firstBar->getPosition(), Point(720, 0));
    EXPECT_EQ(station()->getUpCreamLayer()->getPosition(), Point(0, 0));
    EXPECT_TRUE(station()->getNextBtn()->isVisible());
    EXPECT_TRUE(station()->getPreBtn()->isVisible());

    next();
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepDecorate);
    // The first bar is still alive and is read again below, so differing pointers really do mean a
    // second bar was built.
    EXPECT_NE(station()->getDecorateLayer(), firstBar);
    EXPECT_EQ(station()->getDecorateLayer()->getPosition(), Point(0, 0));
    EXPECT_EQ(firstBar->getPosition(), Point(720, 0)) << "the earlier bar stays where it was slid to";
    EXPECT_NE(cup()->getChildByName("zhuangshiSp"), nullptr);
}

// --- The trays close themselves ---------------------------------------------------------------

class BirthCakeLayerClosingTrayTest : public BirthCakeLayerDecorationsTest,
                                      public ::testing::WithParamInterface<int> {};

TEST_P(BirthCakeLayerClosingTrayTest, AnItemTappedWhileItsTraySlidesAwayGivesNothingAndTheStationForgetsTheTray) {
    const int kind = GetParam();
    PropPopLayer* pop = openTray(kind);
    // The tray removes itself during this test. The extra reference keeps it readable afterwards,
    // and keeps its address from being reused, which the comparison with the new tray depends on.
    engine::Retained<PropPopLayer> held(pop);
    tap(worldOf(pop->getCloseBtn()));
    // The station drops its pointer when the slide begins, not when it ends, so nothing can reach
    // the leaving tray through the station.
    EXPECT_EQ(popTray(kind), nullptr) << "forgotten as soon as it starts to leave";
    // Only a tenth of a second passes, so the tray is still sliding and its items are still there
    // to be touched.
    tick(0.1f);
    // Item 0 is free: on an open tray this touch would take it out.
    touchDown(popItemAt(pop, 0));
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    touchUp(popItemAt(pop, 0));
    advance(0.5f);
    EXPECT_EQ(pop->getParent(), nullptr) << "the tray removed itself";
    EXPECT_EQ(propsInStation(), 0);
    EXPECT_TRUE(dialogsOf<BuyTipDlg>().empty());

    // A late buy of its kind only stores the flag; the station goes on with a new tray.
    const int kindTags[] = {BirthCakeLayer::kindDecorate, BirthCakeLayer::kindCandle, BirthCakeLayer::kindCandy,
                            BirthCakeLayer::kindBanner};
    switch (kind) {
        case kDecoration:
            station()->unLockDecorate(1);
            break;
        case kCandle:
            station()->unLockCandel(1);
            break;
        case kCandyJar:
            station()->unLockCandy(1);
            break;
        default:
            station()->unLockHengfu(1);
            break;
    }
    PropPopLayer* again = openTray(kind);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, pop);
    // The flag was stored while no tray was open, so the new tray must have read it while building
    // its items.
    EXPECT_FALSE(UnLockSprite::isItemLocked(again->getScView()->getChildByTag(1)));
    if (kind == kCandle) {
        // A candle stays only where it is let go within its radius, so it is dropped on the aim
        // itself; the other kinds go through the shared drag.
        dropCandle(1, kCandleAim);
    } else {
        dragToCake(popItemAt(again, 1), 3.0f);
    }
    EXPECT_TRUE(station()->isPropUsed(kindTags[kind]));
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_TRUE(again->getCanClose());
    closeTray(again);
    EXPECT_EQ(popTray(kind), nullptr);
}

std::string kindLabel(const ::testing::TestParamInfo<int>& info) {
    // Indexed by the Kind value, so the order must match the enum.
    const char* const names[] = {"Decorations", "Candles", "CandyJars", "Banners"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Trays, BirthCakeLayerClosingTrayTest,
                         ::testing::Values(kDecoration, kCandle, kCandyJar, kBanner), kindLabel);

TEST_F(BirthCakeLayerDecorationsTest, ATouchOutsideClosesTheTrayAndASecondOneRemovesItAtOnce) {
    PropPopLayer* pop = openTray(kBanner);
    // Keeps the tray alive after it leaves the station, so that its parent can still be read.
    engine::Retained<PropPopLayer> held(pop);
    tap({360, 1000});
    EXPECT_EQ(station()->getHengfuPopLayer(), nullptr);
    tick(0.1f);
    tap({360, 1000});
    // A tick of zero length lets the removal take effect without moving the slide on, so the tray
    // can only have gone because of the second touch.
    tick(0);
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepDecorate) << "the touches reached nothing else";
}

TEST_F(BirthCakeLayerDecorationsTest, NoSecondTrayOpensWhileAPropIsOut) {
    PropPopLayer* pop = openTray(kDecoration);
    touchDown(popItemAt(pop, 0), 0);
    ASSERT_NE(station()->getCurrentProp(), nullptr);
    // A second finger on the candle button, which the pinned tray no longer covers.
    touchDown(barButtons[kCandle], 1);
    touchUp(barButtons[kCandle], 1);
    EXPECT_EQ(station()->getLazhuPopLayer(), nullptr);
    // Released where it was picked up, away from the cake, the prop goes home, and that unpins the
    // tray without closing it.
    touchUp(popItemAt(pop, 0), 0);
    advance(1.0f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_TRUE(pop->getCanClose());
    EXPECT_EQ(station()->getZhuangshiPopLayer(), pop);
}

TEST_F(BirthCakeLayerDecorationsTest, ASecondFingerNeitherMovesNorReleasesAHeldCandle) {
    openTray(kCandle);
    const Point from = popItemAt(popTray(kCandle), 0);
    touchDown(from, 0);
    SelProp* candle = station()->getCurrentProp();
    ASSERT_NE(candle, nullptr);
    touchMove(from + Point(0, 40), 0);
    // Taken after the first finger's move, so any later difference can only come from the second
    // finger.
    const Point held = candle->getPosition();

    touchDown({360, 1000}, 1);
    touchMove({300, 900}, 1);
    touchUp({300, 900}, 1);
    // Gives a wrongly started flight time to show. If the second finger's lift had released the
    // candle, it would be moving or gone by now.
    advance(0.5f);
    ASSERT_EQ(station()->getCurrentProp(), candle);
    EXPECT_EQ(candle->getPosition(), held);
    EXPECT_FALSE(candle->getIsMoving());

    // Cancelled off the cake, the candle goes home as after a lift.
    touchCancel(from + Point(0, 40), 0);
    advance(1.0f);
    EXPECT_EQ(station()->getCurrentProp(), nullptr);
    EXPECT_TRUE(candlesOnCake().empty());
}

}  // namespace
}  // namespace cakes_test
