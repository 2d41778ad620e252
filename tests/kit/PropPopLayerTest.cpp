/*
 * Exercises the pop-up tray through its whole life: it rises from below, settles, lets items be
 * taken or paged, then slides away and removes itself. TestStation holds the pop-up and keeps a
 * journal, whose entries show which touches came through and how often the leaving was announced.
 * Once leaving has begun, the pop-up must ignore its items and arrows. The fixture keeps its own
 * reference, so state can still be read after the pop-up has left the station.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "TestStation.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureCache.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/MySprite.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"

namespace kit_test {
namespace {

using engine::Point;

constexpr float kPanelHeight = 300;
// Once it has settled the pop-up stands a tenth of its panel's height below the origin.
const Point kSettled{0, -30};
// World positions once settled: item d at (145 + 140 d, 170), the close button at (707, 239),
// the arrows at (30, 120) and (690, 120).
const Point kItem0{145, 170};
// The settled panel's lower left corner is at (40, 20), and the button is at (667, 219) inside it:
// 667 + 40 = 707 and 219 + 20 = 239.
const Point kClose{707, 239};
// The arrows belong to the pop-up and not to the panel, so only the settling shift applies: 150 -
// 30 = 120.
const Point kRightArrow{690, 120};
const Point kOutside{360, 1000};

class PropPopLayerTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        station = TestStation::create();
        scene->addChild(station);
    }

    // Opens a pop-up of n items and lets it rise and settle; a reference is kept, so the tests
    // can look at it after it has gone.
    PropPopLayer* openSettled(int items) {
        PropPopLayer* pop = station->openPopUp(items);
        held = pop;
        // The pop-up starts at y -300; 0.3 s brings it up to 0 and another 0.05 s lets it drop to
        // -30. The world positions above hold only from then on.
        tick(0);
        tick(0.3f);
        tick(0.05f);
        tick(0);
        return pop;
    }

    // An item's world position now.
    static Point worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    // Counts journal entries equal to the whole text; a prefix does not match.
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(station->journal.begin(), station->journal.end(), entry));
    }

    TestStation* station = nullptr;
    engine::Retained<PropPopLayer> held;
};

// Checks the start before any frame has run, then the top of the rise, then the resting place.
TEST_F(PropPopLayerTest, RisesByItsPanelHeightAndSettlesBackByATenth) {
    PropPopLayer* pop = station->openPopUp(4);
    EXPECT_EQ(pop->getParent(), station);
    EXPECT_EQ(pop->getLocalZOrder(), 100);
    EXPECT_EQ(pop->getPosition(), Point(0, -kPanelHeight));
    tick(0);
    tick(0.3f);
    EXPECT_NEAR(pop->getPositionY(), 0, 0.01f);
    tick(0.05f);
    EXPECT_NEAR(pop->getPositionY(), kSettled.y, 0.01f);
}

TEST_F(PropPopLayerTest, LaysItsTrayOntoThePanel) {
    PropPopLayer* pop = openSettled(4);
    engine::Sprite* panel = pop->getPanel();
    EXPECT_EQ(panel->getContentSize(), kPopPanelSize);
    EXPECT_EQ(panel->getPosition(), Point(360, 200));
    engine::WidgetScrollView* view = pop->getScView();
    EXPECT_EQ(view->getParent(), panel);
    EXPECT_EQ(view->getContentSize(), engine::Size(570, 250));
    // Inside the panel the window is centred on 320 instead of 360, because positions there count
    // from the panel's own corner.
    EXPECT_EQ(view->getPosition(), Point(320, 150));
    EXPECT_EQ(pop->getLeftBtn()->getPosition(), Point(30, 150));
    EXPECT_EQ(pop->getRightBtn()->getPosition(), Point(690, 150));
    EXPECT_EQ(pop->getCloseBtn()->getParent(), panel);
    EXPECT_EQ(pop->getCloseBtn()->getPosition(), Point(667, 219));
    EXPECT_EQ(view->getChildrenCount(), 4u);
    EXPECT_TRUE(pop->getCanClose());
    EXPECT_NEAR(worldOf(view->getChildByTag(0)).x, kItem0.x, 0.01f);
    EXPECT_NEAR(worldOf(view->getChildByTag(0)).y, kItem0.y, 0.01f);
}

// The holder is told when the slide starts, not when the pop-up goes: station->popUp is already
// null while the pop-up is still a child of the station.
TEST_F(PropPopLayerTest, TheCloseButtonSlidesThePopUpAwayAndItRemovesItself) {
    PropPopLayer* pop = openSettled(4);
    tap(kClose);
    EXPECT_TRUE(pop->getIsLeaving());
    EXPECT_EQ(pop->getPanel()->getName(), "moving");
    EXPECT_EQ(station->popUp, nullptr) << "the holder heard that the pop-up is gone";
    EXPECT_EQ(count("popUpLeaving"), 1);
    tick(0);
    tick(0.29f);
    EXPECT_EQ(pop->getParent(), station);
    // After 0.29 s it is below -30 - 270 = -300 but still present; 0.02 s more passes the end of
    // the slide at 0.3 s.
    EXPECT_LT(pop->getPositionY(), kSettled.y - 0.9f * kPanelHeight);
    tick(0.02f);
    EXPECT_EQ(pop->getParent(), nullptr);
}

TEST_F(PropPopLayerTest, ATouchOutsideThePanelSlidesItAwayInsteadOfRemovingItAtOnce) {
    PropPopLayer* pop = openSettled(4);
    tap(kOutside);
    EXPECT_TRUE(pop->getIsLeaving());
    // A tenth of a second is well within the slide, so the pop-up must still be there.
    tick(0.1f);
    EXPECT_EQ(pop->getParent(), station);
    ticks(30);
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_EQ(count("popUpLeaving"), 1);
}

TEST_F(PropPopLayerTest, ATouchOnThePanelKeepsItOpen) {
    PropPopLayer* pop = openSettled(4);
    // The settled panel covers y 20 to 320, so this point is on it.
    tap({360, 60});
    ticks(30);
    EXPECT_FALSE(pop->getIsLeaving());
    EXPECT_EQ(pop->getParent(), station);
}

TEST_F(PropPopLayerTest, ASecondCloseDuringTheSlideStartsNoSecondSlide) {
    PropPopLayer* pop = openSettled(4);
    tap(kClose);
    tick(0);
    tick(0.1f);
    const float slidY = pop->getPositionY();
    // The button hangs over the panel's edge, so a tap where it has slid to counts as a touch
    // outside; the button's own second request is made directly.
    pop->getCloseBtn()->activate();
    // One running action means that the first slide goes on alone.
    EXPECT_EQ(pop->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(pop->getPositionY(), slidY);
    tick(0.1f);
    EXPECT_EQ(pop->getParent(), station);
    // The total is now 0.32 s. A slide restarted at 0.1 s would last until 0.4 s, and the pop-up
    // would still have its parent here.
    tick(0.12f);
    EXPECT_EQ(pop->getParent(), nullptr) << "the first slide ends on time";
    EXPECT_EQ(count("popUpLeaving"), 1);
}

// A touch outside starts the slide, and another one cuts it short. The holder still hears of the
// leaving only once.
TEST_F(PropPopLayerTest, ASecondTouchOutsideDuringTheSlideRemovesThePopUpAtOnce) {
    PropPopLayer* pop = openSettled(4);
    tap(kOutside);
    tick(0.1f);
    tap(kOutside);
    tick(0);
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_EQ(count("popUpLeaving"), 1);
}

TEST_F(PropPopLayerTest, WhileAPropFromItIsOutItNeitherClosesNorSwallows) {
    PropPopLayer* pop = openSettled(4);
    // Finger 0 takes the item and stays down, so the taps below use finger 1.
    touchDown(kItem0, 0);
    ASSERT_NE(station->currentProp, nullptr);
    EXPECT_FALSE(pop->getCanClose());
    EXPECT_FALSE(pop->getCloseBtn()->isVisible());

    const int beganBefore = count("began");
    // With the close button hidden and closing suspended, both taps pass through the pop-up and
    // are recorded by the station.
    tap(kClose, 1);
    tap(kOutside, 1);
    EXPECT_EQ(count("began"), beganBefore + 2) << "the touches reach the station";
    ticks(30);
    EXPECT_FALSE(pop->getIsLeaving());
    EXPECT_EQ(pop->getParent(), station);

    // Letting go sends the prop home; sixty frames later the pop-up can be closed again.
    touchUp({400, 600}, 0);
    ticks(60);
    EXPECT_EQ(station->currentProp, nullptr);
    EXPECT_TRUE(pop->getCanClose());
    EXPECT_TRUE(pop->getCloseBtn()->isVisible());
    tap(kOutside);
    EXPECT_TRUE(pop->getIsLeaving());
}

TEST_F(PropPopLayerTest, ALeavingPopUpTakesNoItemTaps) {
    // Regression: a tap on an item while the pop-up slid away used to lay a prop over it, and
    // the prop's return then called into the pop-up after it had removed itself.
    PropPopLayer* pop = openSettled(4);
    engine::Node* item = pop->getScView()->getChildByTag(0);
    tap(kClose);
    tick(0.1f);
    // The slide moves the items, so the position is read after the tick; the settled position
    // would miss the item.
    const Point itemNow = worldOf(item);
    touchDown(itemNow);
    EXPECT_EQ(count("item 0"), 0);
    EXPECT_EQ(station->currentProp, nullptr);
    touchMove(itemNow + Point(50, 50));
    touchUp(itemNow + Point(50, 50));
    ticks(60);
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_EQ(station->popUp, nullptr);
    for (engine::Node* child : station->getChildren()) EXPECT_EQ(dynamic_cast<SelProp*>(child), nullptr);
}

TEST_F(PropPopLayerTest, ALeavingPopUpBuildsNoMorePages) {
    // Nine items make three pages, so the right arrow would have a page to build if the tap were
    // accepted.
    PropPopLayer* pop = openSettled(9);
    tap(kClose);
    tick(0.05f);
    tap(worldOf(pop->getRightBtn()));
    EXPECT_EQ(pop->getScView()->getTag(), 0);
    EXPECT_EQ(station->pagesBuilt, std::vector<int>{0});
}

TEST_F(PropPopLayerTest, ItsArrowsPageThroughItsItems) {
    PropPopLayer* pop = openSettled(5);
    tap(kRightArrow);
    EXPECT_EQ(pop->getScView()->getTag(), 1);
    EXPECT_EQ(station->pagesBuilt, (std::vector<int>{0, 1}));
    EXPECT_FALSE(pop->getRightBtn()->isVisible());
    ticks(40);
    // A page here is as wide as the pop-up's window, 570, not the 610 of the plain tray.
    EXPECT_NEAR(pop->getScView()->getInnerContainer()->getPositionX(), -570, 0.01f);
}

TEST_F(PropPopLayerTest, DestroyingItFreesThePanelPicture) {
    openSettled(1);
    auto* cache = engine::TextureCache::getInstance();
    ASSERT_NE(cache->getTextureForKey(folder.file("img/cake/zhibei_2_1.png")), nullptr);
    tap(kClose);
    // The fixture's reference has to go before the slide ends; otherwise the pop-up would survive
    // its removal and the picture would stay in the cache.
    held = nullptr;
    ticks(30);
    EXPECT_EQ(cache->getTextureForKey(folder.file("img/cake/zhibei_2_1.png")), nullptr);
}

}  // namespace
}  // namespace kit_test
