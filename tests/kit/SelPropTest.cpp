/*
 * Checks how a prop snaps to a target, flies to its aim and returns home. A new prop sits on a
 * station layer at the origin, and its two callbacks write into one journal, so a test can tell
 * which arrivals were reported and in what order. Flights advance as a test ticks the clock, which
 * lets positions be checked part of the way along. The aim, home position and radius are set
 * before the flight or distance check that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Layer.h"
#include "kit/SelProp.h"

namespace kit_test {
namespace {

using engine::Point;

// A prop on a plain station layer at the world origin, with its callbacks journalled.
class SelPropTest : public KitFixture {
protected:
    // The base SetUp has to run first, because the station is added to the scene at once. The
    // station keeps its default position, so local and world coordinates agree unless a test moves
    // it.
    void SetUp() override {
        KitFixture::SetUp();
        station = engine::Layer::create();
        scene->addChild(station);
        prop = SelProp::create("#prop.png");
        prop->setToAimPosCallBack([this](bool arrived) { journal.push_back(arrived ? "aim true" : "aim false"); });
        prop->setToOriginPosCallBack([this] { journal.push_back("origin"); });
        station->addChild(prop, 100);
    }

    void expectAt(const Point& expected) const {
        EXPECT_NEAR(prop->getPositionX(), expected.x, 0.01f);
        EXPECT_NEAR(prop->getPositionY(), expected.y, 0.01f);
    }

    // Plain pointers that own nothing: the scene tree keeps both nodes alive, so prop must not be
    // used once it has been removed and released.
    engine::Layer* station = nullptr;
    SelProp* prop = nullptr;
    std::vector<std::string> journal;
};

TEST_F(SelPropTest, StartsWithTheDefaultsAndThePicture) {
    SelProp* fresh = SelProp::create("#prop.png");
    EXPECT_EQ(fresh->getContentSize(), kPropSize);
    EXPECT_EQ(fresh->getOrginPos(), Point());
    EXPECT_EQ(fresh->getOriginScale(), 1.0f);
    EXPECT_FALSE(fresh->getIsMoving());
    EXPECT_EQ(fresh->getBindedNode(), nullptr);
    EXPECT_EQ(fresh->getAimWorldPos(), Point());
    EXPECT_EQ(fresh->getEffectRadius(), 100);
    EXPECT_FALSE(fresh->getIsInAimPos());
    EXPECT_TRUE(fresh->getNeedRemoveSelf());
    EXPECT_FALSE(fresh->getToAimPosCallBack());
    EXPECT_FALSE(fresh->getToOriginPosCallBack());
    EXPECT_EQ(fresh->getExtraData(), -1);
}

TEST_F(SelPropTest, APictureThatNamesNothingGivesAnEmptyProp) {
    SelProp* empty = SelProp::create("#no_such_frame.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size());
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(SelPropTest, TheBoundNodeIsRetainedUntilReplacedOrThePropGoes) {
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    // The test holds both nodes itself, so their counts can still be read after the prop has let
    // go. The baselines below are taken after the pool's release, or that drop would be mistaken
    // for the prop's.
    engine::KeepAlive keepFirst(first);
    engine::KeepAlive keepSecond(second);
    tick(0);  // the release pool lets go of the new nodes
    const unsigned firstBefore = first->referenceCount();
    const unsigned secondBefore = second->referenceCount();

    prop->setBindedNode(first);
    EXPECT_EQ(first->referenceCount(), firstBefore + 1);
    prop->setBindedNode(second);
    EXPECT_EQ(first->referenceCount(), firstBefore);
    EXPECT_EQ(second->referenceCount(), secondBefore + 1);
    prop->removeFromParent();
    // Removal takes away the parent's reference; the bound node is given back once the prop itself
    // is destroyed.
    tick(0);
    EXPECT_EQ(second->referenceCount(), secondBefore);
}

// One row of the snap table: useAim picks the aim when true and the fixed point when false, and
// snaps is the expected answer.
struct SnapCase {
    const char* name;
    Point propAt;
    bool useAim;
    bool snaps;
};

void PrintTo(const SnapCase& c, std::ostream* out) { *out << c.name; }

class SnapTest : public SelPropTest, public ::testing::WithParamInterface<SnapCase> {};

// The aim is (100, 100) with radius 50; the fixed point is (360, 800), 160 above the window's
// centre.
TEST_P(SnapTest, SnapsStrictlyInsideTheRadiusOfTheTarget) {
    const SnapCase& c = GetParam();
    prop->setAimWorldPos({100, 100});
    prop->setEffectRadius(50);
    prop->setPosition(c.propAt);
    // The point passed in is far from both targets, so the rows that snap show that the answer
    // comes from the prop's own position.
    EXPECT_EQ(prop->canPlaceInRightPos({-999, -999}, c.useAim), c.snaps);
}

// The comparison is strict: 149.99 - 100 = 49.99 snaps, while (130, 140) is off by 30 and 40, a
// distance of exactly 50, and does not. For the fixed point, y 760 is 40 away and snaps, y 850 is
// 50 away and does not.
INSTANTIATE_TEST_SUITE_P(Distances, SnapTest,
                         ::testing::Values(SnapCase{"on the aim", {100, 100}, true, true},
                                           SnapCase{"a hair inside the radius", {149.99f, 100}, true, true},
                                           SnapCase{"exactly at the radius", {150, 100}, true, false},
                                           SnapCase{"exactly at the radius diagonally", {130, 140}, true, false},
                                           SnapCase{"outside", {200, 100}, true, false},
                                           SnapCase{"fixed point ignores the aim", {100, 100}, false, false},
                                           SnapCase{"near the fixed point", {360, 760}, false, true},
                                           SnapCase{
                                               "exactly at the radius of the fixed point", {360, 850}, false, false}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts letters, digits and underscores in a name, so
                             // "on the aim" becomes on_the_aim. The results must stay unique
                             // within the suite.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(SelPropTest, TheSnapTestMeasuresFromTheWorldPosition) {
    station->setPosition(50, 0);
    prop->setAimWorldPos({100, 100});
    prop->setEffectRadius(10);
    // With the station shifted by 50, local (50, 100) is world (100, 100), right on the aim.
    // Measured locally it would be 50 away, outside the radius of 10.
    prop->setPosition(50, 100);
    EXPECT_TRUE(prop->canPlaceInRightPos({}, true));
}

TEST_F(SelPropTest, FliesToTheAimAtAThousandPointsASecondThenReportsIt) {
    prop->setPosition(100, 100);
    prop->setAimWorldPos({400, 500});  // 500 points away: half a second
    prop->toAimPos();
    EXPECT_TRUE(prop->getIsMoving());

    // Half the flight time covers half of the 300 by 400 path: (100 + 150, 100 + 200).
    tick(0.25f);
    expectAt({250, 300});
    EXPECT_FALSE(prop->getIsInAimPos());
    EXPECT_TRUE(journal.empty());

    tick(0.25f);
    expectAt({400, 500});
    EXPECT_TRUE(prop->getIsInAimPos());
    EXPECT_TRUE(prop->getIsMoving()) << "a prop at its aim stays moving until its return flight ends";
    EXPECT_EQ(journal, std::vector<std::string>{"aim true"});
    EXPECT_EQ(prop->getScale(), 1.0f);
    EXPECT_EQ(prop->getRotation(), 0.0f);
}

TEST_F(SelPropTest, FliesHomeScalingAndTurningToTheBoundNodeThenShowsIt) {
    engine::Node* item = engine::Node::create();
    item->setRotation(30);
    item->setVisible(false);
    station->addChild(item);
    prop->setBindedNode(item);
    prop->setPosition(400, 500);
    prop->setIsInAimPos(true);
    prop->setOrginPos({100, 100});
    prop->setOriginScale(0.5f);
    prop->toOriginPos();
    EXPECT_TRUE(prop->getIsMoving());
    EXPECT_FALSE(prop->getIsInAimPos());

    // The way home is 500 points and takes half a second. At its middle the scale is 0.75, between
    // 1 and 0.5, and the rotation is 15, between 0 and the item's 30.
    tick(0.25f);
    expectAt({250, 300});
    EXPECT_NEAR(prop->getScale(), 0.75f, 1e-4f);
    EXPECT_NEAR(prop->getRotation(), 15, 1e-3f);
    EXPECT_FALSE(item->isVisible());

    tick(0.25f);
    expectAt({100, 100});
    EXPECT_NEAR(prop->getScale(), 0.5f, 1e-4f);
    EXPECT_NEAR(prop->getRotation(), 30, 1e-3f);
    EXPECT_FALSE(prop->getIsMoving());
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(journal, std::vector<std::string>{"origin"});
}

TEST_F(SelPropTest, AReturnFlightWithoutABoundNodeTurnsToZero) {
    prop->setRotation(45);
    prop->setPosition(0, 100);
    // Home is still the default (0, 0), 100 points away, so 0.1 s completes the flight.
    prop->toOriginPos();
    tick(0.1f);
    EXPECT_NEAR(prop->getRotation(), 0, 1e-3f);
    EXPECT_EQ(journal, std::vector<std::string>{"origin"});
}

TEST_F(SelPropTest, AFlightOverNoDistanceArrivesAtTheNextFrame) {
    prop->setPosition(300, 300);
    prop->setAimWorldPos({300, 300});
    prop->toAimPos();
    // Even with nothing to fly, arrival is reported from a frame and not from inside toAimPos, so
    // the caller's own code finishes before the callback runs.
    EXPECT_TRUE(journal.empty());
    tick(1.0f / 60);
    EXPECT_EQ(journal, std::vector<std::string>{"aim true"});

    prop->setOrginPos({300, 300});
    prop->toOriginPos();
    tick(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"aim true", "origin"}));
}

TEST_F(SelPropTest, GoingHomeDuringTheFlightToTheAimCancelsIt) {
    prop->setPosition(100, 100);
    prop->setOrginPos({100, 100});
    prop->setAimWorldPos({100, 600});
    prop->toAimPos();
    tick(0.2f);
    expectAt({100, 300});

    prop->toOriginPos();  // 200 points home: 0.2 s
    tick(0.2f);
    expectAt({100, 100});
    // The abandoned flight had 0.3 s left when the prop turned back. These frames run past that
    // moment, so a late aim report would show in the journal.
    ticks(60);
    EXPECT_FALSE(prop->getIsInAimPos());
    EXPECT_EQ(journal, std::vector<std::string>{"origin"});
}

TEST_F(SelPropTest, AStationMayRemoveThePropFromItsArrivalCallback) {
    prop->setPosition(100, 100);
    prop->setOrginPos({100, 200});
    // The callback replaces itself while running and then reads its captured this again, so the
    // running function has to stay alive until it returns, and so does the prop after it loses its
    // parent.
    prop->setToOriginPosCallBack([this] {
        journal.push_back("origin");
        prop->setToOriginPosCallBack(nullptr);
        prop->removeFromParent();
    });
    prop->toOriginPos();
    tick(0.1f);
    tick(0);
    EXPECT_EQ(journal, std::vector<std::string>{"origin"});
    EXPECT_TRUE(station->getChildren().empty());
}

TEST_F(SelPropTest, TakenFromAnItemItStandsOverItAndShrinksBackToItsSize) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(200, 100);
    station->addChild(holder);
    engine::Node* item = engine::Node::create();
    item->setContentSize({50, 50});
    item->setPosition(30, 40);
    item->setRotation(-12);
    item->setScale(0.8f);
    item->setTag(6);
    holder->addChild(item);

    // The item hangs inside a holder, so the two positions add up: (200 + 30, 100 + 40) = (230,
    // 140).
    prop->takeFromItem(item);
    EXPECT_EQ(prop->getPosition(), Point(230, 140));
    EXPECT_EQ(prop->getOrginPos(), Point(230, 140));
    EXPECT_EQ(prop->getRotation(), -12.0f);
    EXPECT_EQ(prop->getExtraData(), 6);
    EXPECT_EQ(prop->getBindedNode(), item);
    // 0.8 × 50 / 200.
    EXPECT_NEAR(prop->getOriginScale(), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace kit_test
