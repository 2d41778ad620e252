/*
 * Checks with touches and ticks how a station tray builds its items, hands out props, sends them
 * to the cake or home, and sells locked items. A test sets fields on the TrayStation and then adds
 * a tray; table() turns those fields into a StationTray whenever a page is built, an item is
 * touched or an unlock is stored. Touching a free item makes the current prop, and the drag ends
 * in one of the two selProp callbacks, the arrival one leading on to the homecoming one. GameData
 * holds the coins and unlocks that the purchase tests set and read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cakes/CakeClassifyLayer.h"
#include "cakes/StationTray.h"
#include "engine/base/RefCounted.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "kit/BuyTipDlg.h"
#include "kit/KitFixture.h"
#include "kit/PropLayer.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "kit/UnLockSprite.h"

namespace cakes_test {
namespace {

using engine::Point;

// The kit's pictures: items are "icon.png" (100 × 100), props "prop.png" (200 × 200).
constexpr int kPropTag = 120;
// Equal to kPropTag, so one prop that reaches the aim is enough to bring up the next arrow.
constexpr int kRequiredTag = 120;
// The paged tray's scroll view has its lower-left corner at world (55, -30); items stand 140
// apart from (70, 125) in it.
const Point kScrollOrigin{55, -30};
// The view's corner plus the item's place in the view: 55 + 70 = 125 and -30 + 125 = 95.
const Point kItem0{125, 95};
const Point kItem1{265, 95};
const Point kSnapPoint{360, 800};
// The buy dialog's buy button.
const Point kBuyBtn{505, 396};

// A station with one paged tray of the paper-cup family (item 0 free, the others locked), a
// required tag and an optional pop-up tray, on the shared tray pattern; its handler dismisses
// the prop where it arrived.
class TrayStation : public CakeClassifyLayer {
public:
    static TrayStation* create(bool snapToAim = false) {
        auto* station = new TrayStation();
        // The flag has to be set before init(), which reads it once for the drag listener.
        station->snapToAim = snapToAim;
        station->init();
        station->autorelease();
        return station;
    }

    bool init() override {
        CakeClassifyLayer::init();
        initDragListener(snapToAim);
        return true;
    }

    // Builds the table afresh from the fields at each call, so a field counts only for what is
    // built or touched after it is set.
    StationTray table() {
        StationTray tray;
        tray.itemCount = 6;
        tray.unlockState = &GameData::getPaperCupUnLcok;
        tray.storeUnlock = &GameData::setPaperCupUnLock;
        tray.itemPicture = itemPicture;
        tray.itemRotation = itemRotation;
        tray.platePicture = platePicture;
        tray.itemOnPlate = itemOnPlate;
        tray.lockOnPlate = lockOnPlate;
        // On page 0 item 0 stands at x = 70 and item 1 at 70 + 140 = 210, which is 265 in the
        // world; each later page starts one view width further right.
        tray.position = StationTray::columns(
            [](int page, const engine::Size& view) { return Point(page * view.width + 70, 125); }, 140);
        tray.badgeOffset = {60, 40};
        tray.badgeUpright = true;
        tray.unlock = [this](int index) { unlock(index); };
        tray.propPicture = propPicture;
        tray.propTag = kPropTag;
        tray.raisedStart = raisedStart;
        tray.propRotation = propRotation;
        // Shows only with PropRotation::fixed: with none the prop is expected at 0, and with item
        // at the item's own angle.
        tray.propAngle = -45;
        tray.originScale = originScale;
        // Measured from the screen centre, so the aim is (360, 940) in the world, 140 above the
        // fixed snap point.
        tray.aim = StationTray::aimAt(0, 300);
        tray.snapRadius = 200;
        tray.hideItemWhileOut = true;
        return tray;
    }

    PropLayer* addTray() {
        auto* layer = new PropLayer();
        layer->init();
        layer->autorelease();
        layer->setMaxItemCount(6);
        // The lambdas read popUp when they run, so a touch goes by the pop-up tray held at that
        // moment, not by the one held when the page was built.
        layer->setAddItemFunc([this](int page, engine::Node* view) {
            table().buildPage(page, view, [this](engine::Node* item) { touchTrayItem(table(), item, popUp); });
        });
        addChild(layer, 10);
        tray = layer;
        return layer;
    }

    // Gives null while a prop is out. The page number is taken from the view's tag, not from the
    // function's first argument.
    PropPopLayer* openPopUp() {
        return openPopTray(popUp, 6, [this](int, engine::Node* view) {
            table().buildPage(view->getTag(), view,
                              [this](engine::Node* item) { touchTrayItem(table(), item, popUp); });
        });
    }

    // Called through the table once an item is bought. A pop-up tray goes before the paged one;
    // with neither, the view is null and the unlock is stored without touching a badge.
    void unlock(int index) {
        unlocked.push_back(index);
        PropLayer* holder = popUp ? popUp : tray;
        table().storeAndShowUnlocked(index, holder ? holder->getScView() : nullptr);
    }

    // The tag is marked used first, because the homecoming that follows looks at it to decide on
    // the next arrow. The origin is then moved to the aim, so toOriginPos() ends the prop where it
    // is; with the old origin it would fly back to the tray.
    void selPropToAimPosCallBack(bool) override {
        if (!currentProp) return;
        setPropUsed(currentProp->getTag(), true);
        currentProp->setOrginPos(currentProp->getAimWorldPos());
        currentProp->toOriginPos();
    }

    // Serves both endings, a prop dropped short of the cake and one dismissed on arrival. Dropping
    // short marks no tag used, so it cannot bring up the next arrow by itself.
    void selPropToOriginPosCallBack() override { finishPropHome(popUp, kRequiredTag, true); }

    bool snapToAim = false;
    std::string itemPicture = "#icon.png";
    std::string propPicture = "#prop.png";
    float itemRotation = 0;
    std::string platePicture;
    bool itemOnPlate = false;
    bool lockOnPlate = false;
    bool raisedStart = false;
    StationTray::PropRotation propRotation = StationTray::PropRotation::none;
    StationTray::OriginScale originScale = StationTray::OriginScale::itemHeight;
    PropLayer* tray = nullptr;
    PropPopLayer* popUp = nullptr;
    // Indices in the order bought; comparing the whole list also shows that the unlock ran just
    // once.
    std::vector<int> unlocked;
};

class StationTrayTest : public kit_test::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        station = TrayStation::create();
        scene->addChild(station);
    }

    void addTray() {
        station->addTray();
        tick(0);
    }

    // Runs whole frames of a sixtieth of a second: 0.4 seconds is 24 ticks. Rounding keeps a float
    // product just under a whole number from losing a frame.
    void advance(float seconds) { ticks(static_cast<int>(std::lround(seconds * 60))); }

    // Null for an item whose page is not built yet. The paged tray must have been added first.
    engine::Node* item(int index) const { return station->tray->getScView()->getChildByTag(index); }

    BuyTipDlg* shownDialog() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<BuyTipDlg*>(child)) return dialog;
        return nullptr;
    }

    // The node needs a parent, since its position is given in the parent's space.
    static Point worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    TrayStation* station = nullptr;
};

TEST_F(StationTrayTest, APageHoldsItsItemsTaggedByIndexWithBadgesOnTheLockedOnes) {
    addTray();
    for (int index = 0; index < 4; ++index) {
        engine::Node* built = item(index);
        ASSERT_NE(built, nullptr) << index;
        EXPECT_EQ(worldOf(built), kItem0 + Point(140 * index, 0)) << index;
        EXPECT_EQ(UnLockSprite::isItemLocked(built), index > 0) << index;
    }
    EXPECT_EQ(item(4), nullptr) << "page 1 waits for the right arrow";
    // The badge lies at the item's world origin + (60, 40), in the item's own units.
    engine::Node* badge = item(1)->getChildByName(UnLockSprite::nodeName);
    EXPECT_EQ(item(1)->convertToWorldSpace(badge->getPosition()), item(1)->convertToWorldSpace({0, 0}) + Point(60, 40));
}

TEST_F(StationTrayTest, TheBadgeOfATiltedItemStaysUpright) {
    station->itemRotation = 31;
    addTray();
    engine::Node* badge = item(1)->getChildByName(UnLockSprite::nodeName);
    ASSERT_NE(badge, nullptr);
    // The badge is a child of the item, so its -31 cancels the item's 31 and it stands at 0 on the
    // screen.
    EXPECT_FLOAT_EQ(badge->getRotation(), -31);
}

TEST_F(StationTrayTest, ATouchThatMovesTakesThePropAndDragsItInOneGesture) {
    addTray();
    touchDown(kItem0);
    SelProp* prop = station->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getTag(), kPropTag);
    EXPECT_EQ(prop->getExtraData(), 0);
    EXPECT_EQ(prop->getLocalZOrder(), CakeClassifyLayer::propZOrder);
    EXPECT_EQ(prop->getBindedNode(), item(0));
    EXPECT_FALSE(item(0)->isVisible());
    EXPECT_EQ(prop->getPosition(), kItem0);
    EXPECT_EQ(prop->getOrginPos(), kItem0);
    EXPECT_EQ(prop->getAimWorldPos(), vec2Creater(0, 300));
    // The item is 100 high and the prop 200, so 100 / 200 = 0.5 shrinks the prop to the item's
    // size.
    EXPECT_FLOAT_EQ(prop->getOriginScale(), 0.5f);

    touchMove(kItem0 + Point(30, 40));
    EXPECT_EQ(prop->getPosition(), kItem0 + Point(30, 40));
}

// The start point, rotation and origin-scale rules of a table.
struct PropRuleCase {
    const char* name;
    bool raised;
    StationTray::PropRotation rotation;
    StationTray::OriginScale scale;
    float itemRotation;
    // Where the prop must appear: on the item, or 50 above it in the raised row.
    Point start;
    float propRotation;
    float originScale;
};

class StationTrayPropRules : public StationTrayTest, public testing::WithParamInterface<PropRuleCase> {};

TEST_P(StationTrayPropRules, ThePropFollowsTheTable) {
    const PropRuleCase& rule = GetParam();
    // The fields are set before addTray(), since the items are built with the tilt in force at
    // that time.
    station->raisedStart = rule.raised;
    station->propRotation = rule.rotation;
    station->originScale = rule.scale;
    station->itemRotation = rule.itemRotation;
    addTray();
    touchDown(kItem0);
    SelProp* prop = station->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_NEAR(prop->getPositionX(), rule.start.x, 0.01f);
    EXPECT_NEAR(prop->getPositionY(), rule.start.y, 0.01f);
    EXPECT_FLOAT_EQ(prop->getRotation(), rule.propRotation);
    EXPECT_FLOAT_EQ(prop->getOriginScale(), rule.originScale);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StationTrayPropRules,
    testing::Values(PropRuleCase{"plain", false, StationTray::PropRotation::none, StationTray::OriginScale::itemHeight,
                                 0, kItem0, 0, 0.5f},
                    PropRuleCase{"raised", true, StationTray::PropRotation::fixed, StationTray::OriginScale::itemWidth,
                                 0, kItem0 + Point(0, 50), -45, 0.5f},
                    PropRuleCase{"tilted", false, StationTray::PropRotation::item,
                                 StationTray::OriginScale::scaledItemHeight, 31, kItem0, 31, 0.5f}),
    [](const testing::TestParamInfo<PropRuleCase>& info) { return std::string(info.param.name); });

TEST_F(StationTrayTest, APropWithoutAFrameKeepsScaleOneInsteadOfDividingByZero) {
    for (auto rule : {StationTray::OriginScale::itemHeight, StationTray::OriginScale::scaledItemHeight,
                      StationTray::OriginScale::itemWidth}) {
        // Each rule gets a new station, so no page or prop of the round before is carried over.
        station->removeFromParent();
        station = TrayStation::create();
        scene->addChild(station);
        // No frame has this name, so the prop has no size and the item's 100 divided by 0 would
        // give an infinite scale.
        station->propPicture = "#no_such_prop_%d.png";
        station->originScale = rule;
        addTray();
        touchDown(kItem0);
        SelProp* prop = station->getCurrentProp();
        ASSERT_NE(prop, nullptr);
        EXPECT_FLOAT_EQ(prop->getOriginScale(), 1.0f);
        EXPECT_TRUE(std::isfinite(prop->getOriginScale()));
        // Lets the prop get home before the next round drops its station.
        touchUp(kItem0);
        advance(1.0f);
    }
}

TEST_F(StationTrayTest, ReleasedOutsideTheCircleThePropGoesHomeAndTheStepStaysOpen) {
    addTray();
    touchDown(kItem0);
    touchMove(kItem0 + Point(50, 50));
    // (175, 145) lies about 680 from the snap point, far beyond the radius of 200.
    touchUp(kItem0 + Point(50, 50));
    // Keeps the prop alive after the station removes it, so that its parent can still be read.
    engine::Retained<SelProp> prop(station->getCurrentProp());
    ASSERT_NE(prop.get(), nullptr);
    EXPECT_TRUE(prop->getIsMoving());
    advance(1.0f);
    EXPECT_EQ(station->getCurrentProp(), nullptr);
    EXPECT_EQ(prop->getParent(), nullptr) << "removed once home";
    EXPECT_TRUE(item(0)->isVisible());
    EXPECT_FALSE(station->getNextBtn()->isVisible()) << "the required tag is not used yet";
}

TEST_F(StationTrayTest, InsideTheCircleThePropFliesOnItsOwnAndLaterMovesDoNothing) {
    addTray();
    touchDown(kItem0);
    touchMove(kSnapPoint);
    touchMove(kSnapPoint + Point(1, 1));
    SelProp* prop = station->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->getIsMoving());
    const Point before = prop->getPosition();
    // This point is about 360 from the snap point, outside the circle, yet a prop in flight no
    // longer follows the finger.
    touchMove(kSnapPoint + Point(200, -300));
    EXPECT_EQ(prop->getPosition(), before);
    // The finger stays down during the flight; lifting it afterwards must not undo the arrival.
    advance(1.5f);
    touchUp(kSnapPoint);
    advance(0.5f);
    EXPECT_TRUE(station->isPropUsed(kPropTag));
    EXPECT_EQ(station->getCurrentProp(), nullptr);
    EXPECT_TRUE(station->getNextBtn()->isVisible());
    EXPECT_EQ(station->getNextBtn()->getNumberOfRunningActions(), 1u) << "the next arrow pulses";
}

TEST_F(StationTrayTest, AStationThatSnapsToTheAimIgnoresTheFixedPoint) {
    station->removeFromParent();
    // Needs a new station, because the choice of snap point is made in init().
    station = TrayStation::create(true);
    scene->addChild(station);
    addTray();
    touchDown(kItem0);
    SelProp* prop = station->getCurrentProp();
    ASSERT_NE(prop, nullptr);
    // (360, 650) lies 150 from the fixed point and 290 from the aim.
    touchMove({360, 650});
    touchMove({361, 651});
    EXPECT_FALSE(prop->getIsMoving()) << "the fixed point means nothing here";
    // The aim is (360, 940); within 200 of it the prop flies.
    touchMove({360, 900});
    touchMove({361, 901});
    EXPECT_TRUE(prop->getIsMoving());
    // (361, 901) is about 39 from the aim but also about 101 from the fixed point, so it is the
    // check near (360, 650) that tells the two rules apart.
    touchUp({361, 901});
    advance(1.0f);
    EXPECT_TRUE(station->isPropUsed(kPropTag));
}

TEST_F(StationTrayTest, ASecondFingerOnAnItemWhileAPropIsOutDoesNothing) {
    station->unlocked.clear();
    // Item 1 is unlocked so that its lock cannot be what turns the second finger away; that leaves
    // the prop already out.
    GameData::getInstance()->setPaperCupUnLock(1, true);
    addTray();
    touchDown(kItem0, 0);
    SelProp* prop = station->getCurrentProp();
    touchDown(kItem1, 1);
    EXPECT_EQ(station->getCurrentProp(), prop);
    EXPECT_TRUE(item(1)->isVisible());
    int props = 0;
    for (engine::Node* child : station->getChildren()) props += dynamic_cast<SelProp*>(child) != nullptr;
    EXPECT_EQ(props, 1);
}

TEST_F(StationTrayTest, BuyingHidesTheBadgeAtOnceAndTheNextTouchTakesTheItem) {
    GameData::getInstance()->setCoinNum(500);
    addTray();
    tap(kItem1);
    EXPECT_TRUE(logged("please unLock"));
    EXPECT_EQ(station->getCurrentProp(), nullptr);
    ASSERT_NE(shownDialog(), nullptr);
    // A third of a second for the dialog before its button is tapped.
    ticks(20);
    tap(kBuyBtn);
    EXPECT_EQ(station->unlocked, std::vector<int>{1});
    EXPECT_TRUE(GameData::getInstance()->getPaperCupUnLcok(1).isUnLock);
    // Checked before more frames are asked for: the badge must go with the purchase, not when the
    // page is next built.
    EXPECT_FALSE(UnLockSprite::isItemLocked(item(1)));
    advance(0.5f);

    touchDown(kItem1);
    ASSERT_NE(station->getCurrentProp(), nullptr);
    EXPECT_EQ(station->getCurrentProp()->getExtraData(), 1);
}

// Where the tray puts an item and its badge: alone, on a plate that carries the badge, or on a
// plate with the badge on the item itself.
struct BadgePlace {
    const char* name;
    bool onPlate;
    bool lockOnPlate;
};

class StationTrayBadges : public StationTrayTest, public testing::WithParamInterface<BadgePlace> {};

TEST_P(StationTrayBadges, BuyingHidesTheBadgeWhereverTheTrayPutIt) {
    GameData::getInstance()->setCoinNum(500);
    if (GetParam().onPlate) station->platePicture = "#icon.png";
    station->itemOnPlate = GetParam().onPlate;
    station->lockOnPlate = GetParam().lockOnPlate;
    addTray();
    // Taken after the fields are set. findItem() and lockHolder() then give the item and the node
    // with its badge, which may be different nodes.
    const StationTray table = station->table();
    engine::Node* locked = table.findItem(station->tray->getScView(), 1);
    ASSERT_NE(locked, nullptr);
    // Without this check the later expectation would also pass if the badge had never been on that
    // node.
    ASSERT_TRUE(UnLockSprite::isItemLocked(table.lockHolder(locked)));

    tap(worldOf(locked));
    ASSERT_NE(shownDialog(), nullptr);
    ticks(20);
    tap(kBuyBtn);
    EXPECT_FALSE(UnLockSprite::isItemLocked(table.lockHolder(locked)));
    advance(0.5f);

    touchDown(worldOf(locked));
    ASSERT_NE(station->getCurrentProp(), nullptr) << "the bought item is taken at once";
    EXPECT_EQ(station->getCurrentProp()->getExtraData(), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, StationTrayBadges,
                         testing::Values(BadgePlace{"Alone", false, false}, BadgePlace{"OnItsPlate", true, true},
                                         BadgePlace{"OnTheItemOnAPlate", true, false}),
                         [](const testing::TestParamInfo<BadgePlace>& info) { return info.param.name; });

TEST_F(StationTrayTest, APopUpTrayIsPinnedWhileItsPropIsOutAndForgottenOnceItLeaves) {
    // The tray leaves the scene by the end of the test, and the extra reference keeps getParent()
    // readable.
    engine::Retained<PropPopLayer> popUp(station->openPopUp());
    ASSERT_NE(popUp.get(), nullptr);
    advance(0.4f);
    const Point firstItem = worldOf(popUp->getScView()->getChildByTag(0));
    touchDown(firstItem);
    ASSERT_NE(station->getCurrentProp(), nullptr);
    // Closing now would take away the item that the prop is bound to and has to return to.
    EXPECT_FALSE(popUp->getCanClose());
    EXPECT_EQ(station->openPopUp(), nullptr) << "no second tray while a prop is out";
    touchUp(firstItem);
    advance(1.0f);
    EXPECT_TRUE(popUp->getCanClose());

    // A touch above the panel closes the tray: the station forgets it at once.
    tap({360, 1100});
    EXPECT_EQ(station->popUp, nullptr);
    // The station's pointer is cleared at once, but the layer itself needs this time to leave the
    // scene.
    advance(0.5f);
    EXPECT_EQ(popUp->getParent(), nullptr);
}

TEST_F(StationTrayTest, APurchaseForATrayThatHasGoneOnlyStoresTheUnlock) {
    GameData::getInstance()->setCoinNum(500);
    // No paged tray is added in this test, so once popUp is cleared unlock() finds no holder and
    // passes a null view.
    PropPopLayer* popUp = station->openPopUp();
    advance(0.4f);
    tap(worldOf(popUp->getScView()->getChildByTag(1)));
    BuyTipDlg* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    // As once the tray has left: the station no longer holds it.
    station->popUp = nullptr;
    ticks(20);
    tap(kBuyBtn);
    EXPECT_EQ(station->unlocked, std::vector<int>{1});
    EXPECT_TRUE(GameData::getInstance()->getPaperCupUnLcok(1).isUnLock);
    EXPECT_TRUE(UnLockSprite::isItemLocked(popUp->getScView()->getChildByTag(1))) << "the tray is not touched";
}

}  // namespace
}  // namespace cakes_test
