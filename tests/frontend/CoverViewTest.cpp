/*
 * Drives a carousel of cards with simulated touches and checks where its layer comes to rest and
 * which card it reports. A drag moves the layer, while the cards keep their places inside it; the
 * release starts a snap that brings the nearest card to the middle, and the callback then records
 * the card with its index. The tests therefore let the snap run out before reading the resting
 * place. getIsMove tells a drag from a tap and is meaningful for a tap only between the release
 * and the end of the snap, so some tests read it before finishing the snap.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frontend/CoverView.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Point;

namespace {

// The home screen's values: box 720 × 500, layer 1000 × 500, spacing 400, step 0.4, horizontal,
// card 0 at (360, 0). The carousel lies at the window's origin, so its space is the window's.
constexpr float kSpacing = 400;
// The centre of the 720 × 500 box, and so a point that the carousel claims.
const Point kMiddle{360, 250};

class CoverViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }

    // Builds a horizontal carousel whose cards carry their index as tag. The callback is set after
    // the cards are laid out, so the reports hold only what a test causes afterwards. The scene
    // owns the carousel once it is added.
    CoverView* makeCarousel(int cards, float scaleStep = 0.4f) {
        CoverView* view = CoverView::create({0, 0, 720, 500}, {1000, 500}, kSpacing, scaleStep);
        view->setIsHorizontal(true);
        for (int i = 0; i < cards; ++i) {
            Node* card = Node::create();
            card->setContentSize({100, 100});
            // Anchored at the middle of the bottom edge, so a card's x is its centre and can be
            // compared directly with the middle at 360.
            card->setAnchorPoint({0.5f, 0});
            card->setTag(i);
            view->addCard(card);
        }
        view->setOffsetPosition({360, 0});
        view->cardSelectedCallback = [this](Node* card, int index) { reports.emplace_back(card, index); };
        scene->addChild(view);
        return view;
    }

    // A card's place in the window is this value plus the card's own x, since the cards are not
    // moved by a drag.
    float layerX(CoverView* view) const { return view->getscrollLayer()->getPositionX(); }

    // Lets a snap run out.
    void finishSnap() { ticks(15, 1.0f / 60); }

    engine::Scene* scene = nullptr;
    // Holds plain card pointers, which stay good only while their carousel exists.
    std::vector<std::pair<Node*, int>> reports;
};

TEST_F(CoverViewTest, CardsLieAlongTheAxisScaledAndOrderedByTheirDistanceFromTheMiddle) {
    CoverView* view = makeCarousel(4);
    // One step of 0.4 is lost for each spacing of 400 from the middle: card 2 lies 800 away and
    // gets 1 − 2 × 0.4 = 0.2. The value is not held at zero, so card 3 gets −0.2.
    const float expectedScale[] = {1.0f, 0.6f, 0.2f, -0.2f};
    // Falls by 40 for each spacing, so nearer cards are drawn above farther ones.
    const int expectedZ[] = {1000, 960, 920, 880};
    for (int i = 0; i < 4; ++i) {
        Node* card = view->getCardByIndex(i);
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->getPositionX(), 360 + kSpacing * static_cast<float>(i));
        EXPECT_FLOAT_EQ(card->getPositionY(), 0);
        EXPECT_NEAR(card->getScale(), expectedScale[i], 1e-5) << "card " << i;
        EXPECT_EQ(card->getLocalZOrder(), expectedZ[i]) << "card " << i;
    }
    EXPECT_EQ(view->getCardByIndex(4), nullptr);
    EXPECT_EQ(view->getCardByIndex(-1), nullptr);
    EXPECT_EQ(view->getCardNum(), 4);
    EXPECT_TRUE(view->getIsMove());
    EXPECT_EQ(view->getCurCardIndex(), 0);
}

TEST_F(CoverViewTest, ADragMovesTheLayerAndTheReleaseSnapsTheNearestCardToTheMiddle) {
    CoverView* view = makeCarousel(4);
    // The layer moves by −350, which puts card 0 at 10 and card 1 at 410. Card 1 is only 50 from
    // the middle, so the snap adds the remaining −50.
    drag({600, 250}, {250, 250});
    EXPECT_TRUE(view->getIsMove());
    finishSnap();
    EXPECT_FLOAT_EQ(layerX(view), -kSpacing);
    // Taking back() of an empty vector is undefined, so the test must stop here if nothing was
    // reported.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().second, 1);
    EXPECT_EQ(reports.back().first, view->getCardByIndex(1));
    EXPECT_EQ(view->getCurCardIndex(), 1);
    EXPECT_EQ(view->getCardByIndex(1)->getLocalZOrder(), 1000);
    EXPECT_NEAR(view->getCardByIndex(1)->getScale(), 1.0f, 1e-5);
    EXPECT_EQ(view->getSlayerPosition(), Point(-kSpacing, 0));
}

TEST_F(CoverViewTest, OfTwoCardsEquallyNearTheMiddleTheOnePlacedFirstWins) {
    CoverView* view = makeCarousel(4);
    // Half a spacing: card 0 lies 200 right of the middle, card 1 200 left of it.
    drag({600, 250}, {400, 250});
    finishSnap();
    // With the layer at −200 card 0 stands at 160 and card 1 at 560, both 200 from 360. The tie
    // goes to card 0 and the layer returns to 0.
    EXPECT_FLOAT_EQ(layerX(view), 0);
    EXPECT_EQ(reports.back().second, 0);
}

TEST_F(CoverViewTest, AReleaseUnderFiveUnitsFromTheLastSnapIsATap) {
    struct Case {
        float move;
        bool tap;
    };
    // The limit itself counts as a move: 4.9 is still a tap and 5.0 is not.
    for (const Case& c : {Case{0, true}, Case{4.9f, true}, Case{5.0f, false}, Case{30, false}}) {
        SCOPED_TRACE(c.move);
        reports.clear();
        CoverView* view = makeCarousel(4);
        touchDown({300, 250});
        touchMove({300 + c.move, 250});
        touchUp({300 + c.move, 250});
        // Must be read before the snap is finished, because its end sets the flag back to true.
        EXPECT_EQ(view->getIsMove(), !c.tap);
        finishSnap();
        EXPECT_TRUE(view->getIsMove()) << "the snap's end makes every later release a move again";
        // Otherwise the old carousel would lie in the same place and take part in the next round's
        // touches.
        view->removeFromParent();
    }
}

// A listener like a card's: it does not swallow, and at each release it reads what the carousel
// says of that very release.
TEST_F(CoverViewTest, TheCarouselHearsEachTouchBeforeTheCardsInsideIt) {
    CoverView* view = makeCarousel(4);
    Node* card = view->getCardByIndex(0);
    std::vector<bool> movesAtRelease;
    auto* listener = engine::TouchOneByOneListener::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { movesAtRelease.push_back(view->getIsMove()); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, card);

    tap({360, 50});
    finishSnap();
    drag({360, 50}, {100, 50});
    finishSnap();
    // The first value is the telling one: the flag is true before the tap, so the card can read
    // false only if the carousel has handled the release already.
    EXPECT_EQ(movesAtRelease, (std::vector<bool>{false, true}));
}

TEST_F(CoverViewTest, ADragThatCutsASnapShortIsNotATap) {
    CoverView* view = makeCarousel(4);
    tap({360, 250});
    // The tap's snap is still running, so the flag has not been set back yet.
    ASSERT_FALSE(view->getIsMove());
    // The next touch drags the layer while the tap's snap is still under way, which stops it.
    touchDown({600, 250});
    EXPECT_TRUE(view->getIsMove()) << "a new touch starts as a move";
    touchMove({450, 250});
    touchMove({300, 250});
    touchUp({300, 250});
    // The stopped snap never reached its end, so the new touch itself has to clear the tap;
    // otherwise a card would take this drag for a tap.
    EXPECT_TRUE(view->getIsMove());
}

TEST_F(CoverViewTest, ATouchOutsideTheBoxIsNotClaimed) {
    CoverView* view = makeCarousel(4);
    int began = 0;
    view->touchBeganCallback = [&began] { ++began; };
    // The box ends at y = 500, so the whole drag runs above it.
    drag({360, 700}, {0, 700});
    finishSnap();
    EXPECT_EQ(began, 0);
    EXPECT_FLOAT_EQ(layerX(view), 0);
    EXPECT_TRUE(reports.empty());
    tap(kMiddle);
    EXPECT_EQ(began, 1);
}

TEST_F(CoverViewTest, MovesOutsideTheBoxLeaveTheLayerButTheFirstOneIsStillReported) {
    CoverView* view = makeCarousel(4);
    int firstMoves = 0;
    view->firstMoveCallback = [&firstMoves] { ++firstMoves; };
    touchDown(kMiddle);
    touchMove({360, 900});
    EXPECT_EQ(firstMoves, 1);
    EXPECT_FLOAT_EQ(layerX(view), 0);
    touchUp({360, 900});
    finishSnap();
    drag({600, 250}, {200, 250});
    finishSnap();
    // The second drag lies inside the box and moves the layer, yet the count stays at 1.
    EXPECT_EQ(firstMoves, 1) << "once for the carousel's whole life";
}

TEST_F(CoverViewTest, TheMiddleIndexIsHeldWithinTheCards) {
    CoverView* view = makeCarousel(4);
    view->getscrollLayer()->setPositionX(3000);
    EXPECT_EQ(view->getCurCardIndex(), 0);
    view->getscrollLayer()->setPositionX(-3000);
    // 3000 is 7.5 spacings, far beyond the last card, so the index is held at 3.
    EXPECT_EQ(view->getCurCardIndex(), 3);
    // The 5 units of slack absorb a snap that stopped a little short.
    view->getscrollLayer()->setPositionX(-kSpacing + 4);
    // The layer stands at −396: with the slack 401 covers one whole spacing, whereas 396 alone
    // would cover none and give card 0.
    EXPECT_EQ(view->getCurCardIndex(), 1);
}

TEST_F(CoverViewTest, StartMiddleIndexRelaysTheCardsWithoutMovingTheLayer) {
    CoverView* view = makeCarousel(4);
    // Valid indices here are 0 to 3; the count itself and −1 are ignored without a report.
    view->startMiddleIndex(4);
    view->startMiddleIndex(-1);
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(view->getCardByIndex(0)->getPositionX(), 360);

    view->startMiddleIndex(2);
    EXPECT_FLOAT_EQ(layerX(view), 0);
    // Card 2 lay at 360 + 2 × 400 = 1160. The cards were shifted to put it in the middle, while
    // the layer stayed at 0.
    EXPECT_FLOAT_EQ(view->getCardByIndex(2)->getPositionX(), 360);
    EXPECT_NEAR(view->getCardByIndex(2)->getScale(), 1.0f, 1e-5);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(view->getCardByIndex(2), 2));
    EXPECT_TRUE(view->getIsMove());
}

TEST_F(CoverViewTest, WithoutAScaleStepCardsKeepTheirScaleButTheSnapStillOrdersThem) {
    // A step this small counts as no scaling, even though it is not exactly zero.
    CoverView* view = makeCarousel(4, 0.00005f);
    ASSERT_TRUE(view->getIsIgnoreScale());
    // A scale set by hand, so that any rescaling by the carousel would show.
    view->getCardByIndex(1)->setScale(0.5f);
    touchDown({600, 250});
    touchMove({250, 250});
    EXPECT_FLOAT_EQ(view->getCardByIndex(1)->getScale(), 0.5f);
    EXPECT_EQ(view->getCardByIndex(1)->getLocalZOrder(), 1000 - 1) << "live dragging leaves the order";
    touchUp({250, 250});
    finishSnap();
    EXPECT_FLOAT_EQ(view->getCardByIndex(1)->getScale(), 0.5f);
    EXPECT_EQ(view->getCardByIndex(1)->getLocalZOrder(), 1000);
    // The snap orders by distance even without scaling: card 0 ends one spacing away, at 1000 −
    // 40.
    EXPECT_EQ(view->getCardByIndex(0)->getLocalZOrder(), 960);
}

TEST_F(CoverViewTest, TheOpeningSlideRunsFromTheLastCardToTheFirst) {
    CoverView* view = makeCarousel(4);
    view->fromLastToFirst();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, 3);
    // Card 3 now lies in the middle with the layer still at 0, so card 0 lies at 360 − 1200 = −840
    // and the layer must travel 1200 to show it.
    EXPECT_FLOAT_EQ(view->getCardByIndex(3)->getPositionX(), 360);

    tick(0.1f);
    EXPECT_FLOAT_EQ(layerX(view), 100) << "1000 units a second";
    // 1200 units to go: the slide ends in the first frame past them, and the snap pulls card 0
    // back to the middle.
    ticks(12, 0.1f);
    EXPECT_GT(layerX(view), 1200);
    finishSnap();
    // One report came from the start at card 3 and one from the final snap; the cards passed on
    // the way are not reported.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].second, 0);
    EXPECT_FLOAT_EQ(layerX(view), 1200);
    ticks(10, 0.1f);
    EXPECT_FLOAT_EQ(layerX(view), 1200) << "the slide has stopped";
}

TEST_F(CoverViewTest, AReleaseOnACarouselWithoutCardsReportsNothingToPull) {
    CoverView* view = makeCarousel(0);
    tap(kMiddle);
    finishSnap();
    ASSERT_EQ(reports.size(), 1u);
    // The callback receives a null card with index 0, so a handler must check the card before
    // using it.
    EXPECT_EQ(reports[0], std::make_pair(static_cast<Node*>(nullptr), 0));
    EXPECT_FLOAT_EQ(layerX(view), 0);
}

}  // namespace
