#include <gtest/gtest.h>

#include "BatterFixture.h"

namespace kit_test {
namespace {

using engine::Point;

// A second finger on the batter station while an ingredient is out: the ingredient follows, and
// is let go by, only the finger that took it.
class DoughLayerFingersTest : public BatterFixture {
protected:
    void SetUp() override {
        BatterFixture::SetUp();
        addController();
    }

    // A tap of the second finger away from the shelf and the bowl, with a move on the way.
    void tapWithSecondFinger() {
        const Point spot = fromCentre(220, 380);
        touchDown(spot, 1);
        touchMove(spot + Point(60, -40), 1);
        touchUp(spot + Point(60, -40), 1);
    }
};

TEST_F(DoughLayerFingersTest, SecondFingerNeitherMovesNorReleasesTheDraggedIngredient) {
    touchDown(milkIcon());
    touchMove(milkIcon() + Point(0, 80));
    SelProp* milk = station()->getCurProp();
    ASSERT_NE(milk, nullptr);
    const Point held = milk->getPosition();

    tapWithSecondFinger();
    advance(1.0f);
    EXPECT_EQ(station()->getCurProp(), milk);
    EXPECT_TRUE(milk->getPosition().near(held));
    EXPECT_FALSE(milk->getIsMoving());

    // The finger that took it still drags it and sends it home on its lift.
    touchMove(milkIcon() + Point(0, 120));
    EXPECT_FALSE(milk->getPosition().near(held));
    touchUp(milkIcon() + Point(0, 120));
    advance(2.0f);
    EXPECT_EQ(station()->getCurProp(), nullptr);
}

TEST_F(DoughLayerFingersTest, PouringButterStaysUntilItsOwnFingerIsCancelled) {
    dragIntoBowl(butterIcon());
    SelProp* butter = station()->getCurProp();
    advance(0.3f);
    ASSERT_TRUE(butter->getIsInAimPos());

    tapWithSecondFinger();
    EXPECT_TRUE(butter->getIsInAimPos());
    EXPECT_EQ(station()->getCurProp(), butter);

    // A cancel of the holding finger is its lift.
    touchCancel(fingerAt);
    EXPECT_FALSE(butter->getIsInAimPos());
    advance(2.0f);
    EXPECT_EQ(station()->getCurProp(), nullptr);
}

}  // namespace
}  // namespace kit_test
