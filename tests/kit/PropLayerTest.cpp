/*
 * Exercises the paged item tray through its arrows. TestStation supplies a tray and records in
 * pagesBuilt the index of each page it is asked to build, which lets the tests tell building a
 * page from merely showing it. The scroll view's tag holds the current page and its inner
 * container's x the slide, so the tests read progress from those two. The item count has to be set
 * before the tray enters the scene, because the page count and the arrows are settled then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "TestStation.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/MySprite.h"
#include "kit/PropLayer.h"

namespace kit_test {
namespace {

using engine::Point;

// The arrows' world positions: 324 to either side of the window's centre, 506 below it.
const Point kLeftArrow{36, 134};
// Taps go to these fixed positions, so a hidden or disabled arrow is tested by tapping where it
// stands.
const Point kRightArrow{684, 134};
// Equal to the scroll window's width: page p rests with the inner container at -610 * p.
constexpr float kPageWidth = 610;

class PropLayerTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        station = TestStation::create();
        scene->addChild(station);
    }

    // Adds the tray and runs one frame of zero length, so that it has entered and its first page
    // is built before the test looks at it.
    PropLayer* enterTray(int items) {
        PropLayer* tray = station->addTray(items);
        tick(0);
        return tray;
    }

    static float innerX(PropLayer* tray) { return tray->getScView()->getInnerContainer()->getPositionX(); }

    TestStation* station = nullptr;
};

TEST_F(PropLayerTest, LaysOutArrowsAndAScrollWindowThatNeverScrolls) {
    PropLayer* tray = enterTray(0);
    engine::WidgetScrollView* view = tray->getScView();
    EXPECT_EQ(view->getName(), "scView");
    EXPECT_EQ(view->getTag(), 0);
    EXPECT_EQ(view->getContentSize(), engine::Size(610, 250));
    EXPECT_EQ(view->getPosition(), Point(360, 95));
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::None);
    EXPECT_EQ(tray->getLeftBtn()->getPosition(), kLeftArrow);
    EXPECT_FALSE(tray->getLeftBtn()->isVisible());
    EXPECT_EQ(tray->getRightBtn()->getPosition(), kRightArrow);
    EXPECT_EQ(tray->getRightBtn()->getName(), "rightArrowBtn");
    EXPECT_TRUE(tray->getRightBtn()->isFlippedX());
    EXPECT_EQ(tray->getRightBtn()->getLocalZOrder(), 100);

    // A drag of 300 that begins on the window must leave the content still, since only the arrows
    // change pages.
    drag({200, 100}, {500, 150});
    EXPECT_EQ(innerX(tray), 0.0f);
}

// The backstop counts the touches that get past the tray. The tap at y 100 lands on the window and
// is swallowed; the one at y 600 is above it and gets through.
TEST_F(PropLayerTest, TheScrollWindowSwallowsTheTouchesThatBeginOnIt) {
    enterTray(0);
    addBackstop(-10);
    tap({200, 100});
    EXPECT_EQ(backstopTouches, 0);
    tap({200, 600});
    EXPECT_EQ(backstopTouches, 1);
}

// Pages hold four items and a tray has at least one page: 0 items still give 1 page, 5 give 2, and
// 22 give 6 with two items on the last.
struct PageCase {
    int items;
    int pages;
    int itemsOnFirstPage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PageCase's namespace;
// failures then name the item count instead of dumping raw bytes.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.items << " items"; }

class PageCountTest : public PropLayerTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageCountTest, BuildsTheFirstPageOnEntryAndCountsPagesOfFour) {
    const PageCase& c = GetParam();
    PropLayer* tray = enterTray(c.items);
    EXPECT_EQ(station->pagesBuilt, std::vector<int>{0});
    EXPECT_EQ(tray->getPageCount(), c.pages);
    EXPECT_EQ(static_cast<int>(tray->getScView()->getChildrenCount()), c.itemsOnFirstPage);
    EXPECT_EQ(tray->getRightBtn()->isVisible(), c.pages > 1);
}

// The counts sit on either side of the page boundaries, 4 and 5, then 8 and 9; 22 is the size used
// by most of the sliding tests.
INSTANTIATE_TEST_SUITE_P(ItemCounts, PageCountTest,
                         ::testing::Values(PageCase{0, 1, 0}, PageCase{1, 1, 1}, PageCase{4, 1, 4}, PageCase{5, 2, 4},
                                           PageCase{8, 2, 4}, PageCase{9, 3, 4}, PageCase{22, 6, 4}));

TEST_F(PropLayerTest, TheRightArrowSlidesOnePageAndBuildsItTheFirstTime) {
    PropLayer* tray = enterTray(22);
    tap(kRightArrow);
    EXPECT_EQ(tray->getScView()->getTag(), 1);
    EXPECT_EQ(station->pagesBuilt, (std::vector<int>{0, 1}));
    // Item tags run on across pages, so tag 4 is the first item of page 1 and lies one page width
    // further right than item 0.
    ASSERT_NE(tray->getScView()->getChildByTag(4), nullptr);
    EXPECT_EQ(tray->getScView()->getChildByTag(4)->getPositionX(), kPageWidth + TestStation::itemBaseX);
    EXPECT_TRUE(tray->getLeftBtn()->isVisible());

    // The zero-length tick comes first so that the quarter seconds are measured from the slide's
    // start: x is -305 halfway and -610 at 0.5 s.
    tick(0);
    tick(0.25f);
    EXPECT_NEAR(innerX(tray), -kPageWidth / 2, 0.01f);
    tick(0.25f);
    EXPECT_NEAR(innerX(tray), -kPageWidth, 0.01f);
    EXPECT_TRUE(tray->getLeftBtn()->isEnabled());
    EXPECT_TRUE(tray->getRightBtn()->isEnabled());

    tap(kLeftArrow);
    EXPECT_EQ(tray->getScView()->getTag(), 0);
    // Forty frames outlast the half-second slide.
    ticks(40);
    EXPECT_NEAR(innerX(tray), 0, 0.01f);
    EXPECT_FALSE(tray->getLeftBtn()->isVisible());

    tap(kRightArrow);
    ticks(40);
    EXPECT_EQ(station->pagesBuilt, (std::vector<int>{0, 1})) << "a page once built is not built again";
    EXPECT_NEAR(innerX(tray), -kPageWidth, 0.01f);
}

TEST_F(PropLayerTest, TheArrowsIgnoreTapsWhileASlideRuns) {
    PropLayer* tray = enterTray(22);
    tap(kRightArrow);
    tick(0.2f);
    // The left arrow was shown for the slide, which would also enable it, so it is disabled
    // after being shown: neither arrow can start a second slide.
    EXPECT_TRUE(tray->getLeftBtn()->isVisible());
    EXPECT_FALSE(tray->getLeftBtn()->isEnabled());
    EXPECT_FALSE(tray->getRightBtn()->isEnabled());
    // Either tap would change the tag if it were accepted: the right one to 2, the left one to 0.
    tap(kRightArrow);
    tap(kLeftArrow);
    EXPECT_EQ(tray->getScView()->getTag(), 1);
    ticks(40);
    EXPECT_NEAR(innerX(tray), -kPageWidth, 0.01f);
    EXPECT_EQ(station->pagesBuilt, (std::vector<int>{0, 1}));

    // The same check on the way back, where the right arrow is the one that must stay disabled
    // although it is visible.
    tap(kLeftArrow);
    tick(0.2f);
    EXPECT_TRUE(tray->getRightBtn()->isVisible());
    EXPECT_FALSE(tray->getRightBtn()->isEnabled());
    tap(kRightArrow);
    tap(kLeftArrow);
    ticks(40);
    EXPECT_EQ(tray->getScView()->getTag(), 0);
    EXPECT_NEAR(innerX(tray), 0, 0.01f);
}

// Five taps lead from page 0 to page 5, the last of six. The arrow must be visible before each tap
// and hidden after the final one.
TEST_F(PropLayerTest, TheRightArrowHidesOnTheLastPage) {
    PropLayer* tray = enterTray(22);
    for (int page = 1; page <= 5; ++page) {
        ASSERT_TRUE(tray->getRightBtn()->isVisible()) << "page " << page - 1;
        tap(kRightArrow);
        ticks(40);
    }
    EXPECT_EQ(tray->getScView()->getTag(), 5);
    EXPECT_FALSE(tray->getRightBtn()->isVisible());
    EXPECT_NEAR(innerX(tray), -5 * kPageWidth, 0.05f);
    // Each page was built once on the way: five pages of four and one of two.
    EXPECT_EQ(tray->getScView()->getChildrenCount(), 22u);
}

TEST_F(PropLayerTest, ATwoPageTrayHidesTheRightArrowOnItsSecondPage) {
    PropLayer* tray = enterTray(5);
    tap(kRightArrow);
    // The arrow is hidden by the tap itself, before the slide has run.
    EXPECT_FALSE(tray->getRightBtn()->isVisible());
    ticks(40);
    EXPECT_EQ(tray->getScView()->getChildrenCount(), 5u);
}

TEST_F(PropLayerTest, BackToTheFirstPageAtOnce) {
    PropLayer* tray = enterTray(22);
    tap(kRightArrow);
    ticks(40);
    tap(kRightArrow);
    ticks(40);
    // No frame runs between this call and the checks, so the jump has to take effect immediately,
    // without a slide. Pages already built are neither dropped nor built again.
    tray->toOriginPage();
    EXPECT_EQ(tray->getScView()->getTag(), 0);
    EXPECT_EQ(innerX(tray), 0.0f);
    EXPECT_FALSE(tray->getLeftBtn()->isVisible());
    EXPECT_TRUE(tray->getRightBtn()->isVisible());
    EXPECT_EQ(station->pagesBuilt, (std::vector<int>{0, 1, 2}));
}

TEST_F(PropLayerTest, BackToTheFirstPageDuringASlideStaysThere) {
    PropLayer* tray = enterTray(22);
    tap(kRightArrow);
    tick(0.2f);
    // The call comes 0.2 s into a slide of 0.5 s. It has to stop that slide, which would otherwise
    // carry the container on to -610, and the arrows must be usable again although the slide never
    // reached its end.
    tray->toOriginPage();
    ticks(40);
    EXPECT_EQ(innerX(tray), 0.0f);
    EXPECT_TRUE(tray->getRightBtn()->isEnabled());
    tap(kRightArrow);
    ticks(40);
    EXPECT_NEAR(innerX(tray), -kPageWidth, 0.01f);
}

// Returning to page 0 shows the right arrow only if there is a second page.
TEST_F(PropLayerTest, BackToTheFirstPageOfAOnePageTrayKeepsTheRightArrowHidden) {
    PropLayer* tray = enterTray(3);
    tray->toOriginPage();
    EXPECT_FALSE(tray->getRightBtn()->isVisible());
    EXPECT_FALSE(tray->getLeftBtn()->isVisible());
}

TEST_F(PropLayerTest, AnItemCountSetAfterEntryIsNotReflectedInTheArrows) {
    PropLayer* tray = enterTray(2);
    // Nine items would make three pages, but the tray entered with two, so the page count stays at
    // 1.
    tray->setMaxItemCount(9);
    tick(0);
    EXPECT_EQ(tray->getPageCount(), 1);
    EXPECT_FALSE(tray->getRightBtn()->isVisible());
}

TEST_F(PropLayerTest, ATrayThatEntersAgainDoesNotBuildItsFirstPageTwice) {
    PropLayer* tray = enterTray(3);
    // Taking the tray out gives up the station's reference; this one keeps it alive until it is
    // added again.
    engine::KeepAlive keep(tray);
    tray->removeFromParentAndCleanup(false);
    station->addChild(tray, 100);
    tick(0);
    EXPECT_EQ(station->pagesBuilt, std::vector<int>{0});
    EXPECT_EQ(tray->getScView()->getChildrenCount(), 3u);
}

// This tray is made directly instead of through addTray() and is given no page builder. Nine items
// still make three pages, so the right arrow works and the tag moves on, but no items appear.
TEST_F(PropLayerTest, WithoutABuilderTheTrayStaysEmpty) {
    auto* tray = new PropLayer();
    tray->init();
    // Once the pool releases its reference, the station's is the one that keeps the tray alive.
    tray->autorelease();
    tray->setMaxItemCount(9);
    station->addChild(tray);
    tick(0);
    EXPECT_EQ(tray->getScView()->getChildrenCount(), 0u);
    tap(kRightArrow);
    ticks(40);
    EXPECT_EQ(tray->getScView()->getTag(), 1);
    EXPECT_EQ(tray->getScView()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace kit_test
