/*
 * Plays finger sequences against a station with a six-item tray and checks how the prop pulled
 * from it follows, snaps, flies and ends. A press on an item sets the station's currentProp, the
 * moves and the release steer it, and ticks run its flights at 1000 points a second. Arrivals are
 * read from the station's journal, as "aim" or "origin". Whether a move snaps depends on where the
 * prop stood before that move, so a snap needs one move to bring it close and another to trigger
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "TestStation.h"
#include "engine/base/RefCounted.h"
#include "kit/PropLayer.h"
#include "kit/SelProp.h"

namespace kit_test {
namespace {

using engine::Point;

// The station's tray puts item d of page 0 at world (125 + 140 d, 95); the aim is (360, 900)
// with radius 100; the fixed snap point is (360, 800).
const Point kItem0{125, 95};
const Point kItem1{265, 95};
const Point kAim{TestStation::aimX, TestStation::aimY};

class DragProtocolTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        station = TestStation::create();
        scene->addChild(station);
        station->addTray(6);
        tick(0);
    }

    // The props on the station.
    std::vector<SelProp*> props() const {
        std::vector<SelProp*> found;
        // The tray and other nodes are children of the station too, so the cast picks out the
        // props.
        for (engine::Node* child : station->getChildren())
            if (auto* prop = dynamic_cast<SelProp*>(child)) found.push_back(prop);
        return found;
    }

    // Counts whole entries that match exactly, so "item 1" would not count an "item 10".
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(station->journal.begin(), station->journal.end(), entry));
    }

    static void expectAt(SelProp* prop, const Point& expected) {
        EXPECT_NEAR(prop->getPositionX(), expected.x, 0.05f);
        EXPECT_NEAR(prop->getPositionY(), expected.y, 0.05f);
    }

    TestStation* station = nullptr;
};

TEST_F(DragProtocolTest, ATouchOnAnItemPullsOutAPropThatFollowsTheSameFinger) {
    touchDown(kItem0);
    ASSERT_NE(station->currentProp, nullptr);
    SelProp* prop = station->currentProp;
    EXPECT_EQ(prop->getTag(), TestStation::propKind);
    EXPECT_EQ(prop->getExtraData(), 0);
    EXPECT_EQ(prop->getLocalZOrder(), 100);
    expectAt(prop, kItem0);
    EXPECT_EQ(prop->getOrginPos(), kItem0);
    // The icon is 100 high and the prop 200, so the prop starts at scale 0.5 and looks as big as
    // its icon.
    EXPECT_NEAR(prop->getOriginScale(), kIconSize.height / kPropSize.height, 1e-6f);

    touchMove({200, 300});
    expectAt(prop, {200, 300});
    touchMove({260, 250});
    expectAt(prop, {260, 250});
}

TEST_F(DragProtocolTest, ADragThatComesCloseEnoughSnapsAndFliesToTheAimByItself) {
    // Without this the station would send the prop home on arrival, and it could not be seen
    // resting at the aim.
    station->sendHomeOnArrival = false;
    touchDown(kItem0);
    SelProp* prop = station->currentProp;
    touchMove({340, 880});  // 28.3 points from the aim: the next move snaps
    expectAt(prop, {340, 880});
    EXPECT_FALSE(prop->getIsMoving());

    touchMove({345, 860});
    EXPECT_TRUE(prop->getIsMoving());
    // The move that snaps does not also follow the finger.
    expectAt(prop, {340, 880});
    // Once the flight has begun, neither moves nor the release steer the prop.
    touchMove({100, 100});
    touchUp({100, 100});
    tick(0.01f);
    EXPECT_EQ(count("aim"), 0);
    tick(0.02f);  // 28.3 points take 0.0283 s
    expectAt(prop, kAim);
    EXPECT_TRUE(prop->getIsInAimPos());
    EXPECT_EQ(count("aim"), 1);
    EXPECT_EQ(count("origin"), 0);
}

TEST_F(DragProtocolTest, AfterItsPlacingThePropFliesHomeAndIsRemoved) {
    touchDown(kItem0);
    SelProp* prop = station->currentProp;
    // The station drops the prop when it gets home; this reference keeps it readable for the
    // checks after that.
    engine::KeepAlive keep(prop);
    touchMove(kAim);
    // The first move puts the prop on the aim, and this one finds it there and snaps.
    touchMove(kAim);
    touchUp(kAim);
    tick(0);  // arrives at once: it was on its aim already
    EXPECT_EQ(count("aim"), 1);
    // Home lies 838.6 points away.
    tick(0.4193f);
    expectAt(prop, (kAim + kItem0) / 2);
    // Halfway home the scale is halfway between 1 and the origin scale 0.5.
    EXPECT_NEAR(prop->getScale(), 0.75f, 1e-3f);
    // Together 0.8387 s, just past the 0.8386 s the flight takes.
    tick(0.4194f);
    tick(0);
    EXPECT_EQ(count("origin"), 1);
    EXPECT_EQ(prop->getParent(), nullptr);
    EXPECT_EQ(station->currentProp, nullptr);
}

TEST_F(DragProtocolTest, ADragThatMissesFliesHomeOnRelease) {
    touchDown(kItem0);
    SelProp* prop = station->currentProp;
    engine::KeepAlive keep(prop);
    touchMove({500, 500});
    touchUp({500, 500});
    EXPECT_TRUE(prop->getIsMoving());
    // 551.9 points home: 0.5519 s.
    tick(0.27595f);
    expectAt(prop, (Point(500, 500) + kItem0) / 2);
    // 0.47595 s so far, still short of 0.5519; the next step brings it to 0.57595.
    tick(0.2f);
    EXPECT_EQ(count("origin"), 0);
    tick(0.1f);
    EXPECT_EQ(count("origin"), 1);
    EXPECT_EQ(count("aim"), 0);
    EXPECT_EQ(prop->getParent(), nullptr);
    EXPECT_EQ(station->currentProp, nullptr);
}

TEST_F(DragProtocolTest, AReleaseExactlyAtTheRadiusDoesNotSnap) {
    touchDown(kItem0);
    SelProp* prop = station->currentProp;
    // This is also the fixed snap point, which plays no part while the station uses the aim.
    touchMove({360, 800});  // exactly 100 points below the aim
    touchMove({360, 800});
    EXPECT_FALSE(prop->getIsMoving()) << "exactly one radius away is not close enough";
    touchUp({360, 800});
    ticks(60);
    EXPECT_EQ(count("aim"), 0);
    EXPECT_EQ(count("origin"), 1);
}

TEST_F(DragProtocolTest, JustInsideTheRadiusSnaps) {
    touchDown(kItem0);
    SelProp* prop = station->currentProp;
    touchMove({360, 801});
    touchMove({360, 801});
    EXPECT_TRUE(prop->getIsMoving());
    // The finger lets go outside the radius, but the prop is already flying and goes on to its
    // aim.
    touchUp({360, 800});
    ticks(10);  // 99 points: 0.099 s
    EXPECT_EQ(count("aim"), 1);
}

TEST_F(DragProtocolTest, TheFixedPointSnapsAPropWhateverItsAimThenItFliesToItsAim) {
    station->useAim = false;
    station->sendHomeOnArrival = false;
    touchDown(kItem0);
    SelProp* prop = station->currentProp;
    prop->setAimWorldPos({600, 300});
    // 10 points from the fixed point but about 546 from the prop's own aim, so only the fixed
    // point can cause the snap.
    touchMove({360, 790});
    touchMove({360, 700});
    EXPECT_TRUE(prop->getIsMoving());
    touchUp({360, 700});
    ticks(60);
    expectAt(prop, {600, 300});
    EXPECT_EQ(count("aim"), 1);
}

TEST_F(DragProtocolTest, ASecondFingerOnAnItemWhileAPropIsOutDoesNothing) {
    touchDown(kItem0, 0);
    SelProp* first = station->currentProp;
    touchDown(kItem1, 1);
    // The station does hear of the second touch; it just makes no second prop while the first is
    // out.
    EXPECT_EQ(count("item 1"), 1);
    EXPECT_EQ(station->currentProp, first);
    EXPECT_EQ(props().size(), 1u);
    touchUp(kItem1, 1);
    touchUp(kItem0, 0);
    ticks(60);
    EXPECT_TRUE(props().empty());
}

TEST_F(DragProtocolTest, ATouchThatBeginsWhileThePropFliesIsNotClaimed) {
    touchDown(kItem0);
    SelProp* prop = station->currentProp;
    // The flight home takes 0.55 s, so the prop is in mid-air after the 0.1 s below.
    touchMove({500, 500});
    touchUp({500, 500});
    tick(0.1f);
    const Point flying = prop->getPosition();

    touchDown({600, 1000}, 1);
    touchMove({650, 1100}, 1);
    EXPECT_EQ(prop->getPosition(), flying) << "the new touch's moves do not drag a flying prop";
    touchUp({650, 1100}, 1);
    EXPECT_TRUE(prop->getIsMoving());
    ticks(60);
    EXPECT_EQ(count("origin"), 1);
}

TEST_F(DragProtocolTest, TouchesLeaveAPropAtItsAimAlone) {
    station->sendHomeOnArrival = false;
    touchDown(kItem0);
    SelProp* prop = station->currentProp;
    touchMove(kAim);
    touchMove(kAim);
    touchUp(kAim);
    // The prop already stands on its aim, so its flight has no distance to cover.
    ticks(2);
    ASSERT_TRUE(prop->getIsInAimPos());

    drag({100, 1000}, {300, 1100});
    expectAt(prop, kAim);
    EXPECT_TRUE(prop->getIsInAimPos());
    EXPECT_EQ(count("origin"), 0);
}

}  // namespace
}  // namespace kit_test
