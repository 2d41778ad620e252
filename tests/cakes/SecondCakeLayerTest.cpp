#include <gtest/gtest.h>

#include "BirthCakeLayerTest.h"
#include "cakes/TargetDlg.h"
#include "foundation/NodeFunctions.h"

namespace cakes_test {
namespace {

// The birthday controller carrying one cake by touches from the batter station through the
// oven back to the birthday station, in both modes.
class SecondCakeLayerTest : public BirthCakeLayerTest, public testing::WithParamInterface<bool> {
protected:
    bool targetMode() const { return GetParam(); }
    // The controller's children of a type.
    template <typename Child>
    int childrenOf() const {
        int count = 0;
        for (engine::Node* child : birthday->getChildren())
            if (dynamic_cast<Child*>(child)) ++count;
        return count;
    }
};

TEST_P(SecondCakeLayerTest, TheCakeGoesFromTheBatterStationThroughTheOvenBackToTheStation) {
    // In target mode the drawn order is replaced by a fresh record, which the station gets.
    addBirthday(targetMode(), BirthTargetData());
    TargetDlg* card = birthday->getTargetDlg();
    EXPECT_EQ(card != nullptr, targetMode());
    finishStageZero();
    finishBatter(0);
    tap(nextArrow);
    tick(0);

    BirthCakeLayer* birthStation = station();
    ASSERT_NE(birthStation, nullptr);
    EXPECT_EQ(birthday->getDoughLayer(), nullptr);
    EXPECT_EQ(childrenOf<DoughLayer>(), 0);
    EXPECT_EQ(birthStation->getLocalZOrder(), 21);
    EXPECT_EQ(birthStation->getCurStep(), BirthCakeLayer::stepPour);
    EXPECT_EQ(birthStation->getAimTargetData(), BirthTargetData());
    EXPECT_EQ(birthStation->getTargetDlg(), card);
    if (card) {
        EXPECT_EQ(card->getParent(), birthStation);
        EXPECT_EQ(card->getLocalZOrder(), 98);
    }
    engine::Node* tin = cup();
    ASSERT_NE(tin, nullptr);

    // The pour; once the bowl is home the station moves on and the oven takes the tin.
    pourBatter();
    OvenLayer* oven = birthday->getOvenLayer();
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(oven->getParent(), birthday);
    EXPECT_EQ(oven->getLocalZOrder(), 0);
    EXPECT_EQ(oven->getCupNode(), tin);
    EXPECT_FALSE(birthStation->isVisible());
    if (card) {
        EXPECT_FALSE(g_isVisibleInSecene(card)) << "the card hides with the station";
    }

    bake();
    EXPECT_EQ(birthday->getOvenLayer(), nullptr);
    EXPECT_EQ(childrenOf<OvenLayer>(), 0);
    EXPECT_TRUE(birthStation->isVisible());
    EXPECT_EQ(birthStation->getCurStep(), BirthCakeLayer::stepKnife);
    engine::Node* cake = cup();
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->getParent(), birthStation);
    EXPECT_EQ(cake->getLocalZOrder(), 0);
    ASSERT_NE(birthStation->getKnifeLayer(), nullptr) << "the step after the oven";
    if (card) {
        EXPECT_TRUE(g_isVisibleInSecene(card));
    }
    EXPECT_EQ(stationsBuilt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, SecondCakeLayerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Target" : "Free"; });

}  // namespace
}  // namespace cakes_test
