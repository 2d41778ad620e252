/*
 * Checks the birthday order record: its defaults, copying, printed form and score. Except for the
 * default check, the tests start from fullOrder(). The scoring suite turns each row of kScoreCases
 * into one test: the row's change edits two equal records, then player.similarity(order) must give
 * the row's points divided by nine. Those nine points are one each for colour, lower fruit, lower
 * cream, upper fruit, upper cream, decoration, candles, candy and banner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "cakes/BirthTargetData.h"

namespace {

// An order with every slot set and a colour other than black.
BirthTargetData fullOrder() {
    BirthTargetData order;
    order.color = {0.8f, 0.4f, 0.2f, 1};
    order.fruit = 1;
    order.cream = 2;
    order.upFruit = 3;
    // Zero is a real choice here, since an empty slot holds -1; the same goes for hengfu below.
    order.upCream = 0;
    order.decorate = 2;
    order.candles = {1, 3};
    order.candy = 1;
    order.hengfu = 0;
    return order;
}

TEST(BirthTargetDataTest, AFreshRecordIsOpaqueBlackWithNothingChosen) {
    const BirthTargetData fresh;
    EXPECT_EQ(fresh.color, engine::Colour4F(0, 0, 0, 1));
    EXPECT_EQ(fresh.spare, 0);
    for (std::int32_t slot :
         {fresh.fruit, fresh.cream, fresh.upFruit, fresh.upCream, fresh.decorate, fresh.candy, fresh.hengfu})
        EXPECT_EQ(slot, -1);
    EXPECT_TRUE(fresh.candles.empty());
}

TEST(BirthTargetDataTest, CopiesCarryEveryMemberAndOwnTheirCandleSet) {
    BirthTargetData original = fullOrder();
    original.spare = 7;
    BirthTargetData copy(original);
    EXPECT_EQ(copy, original);
    BirthTargetData assigned;
    assigned = original;
    EXPECT_EQ(assigned, original);
    EXPECT_EQ(assigned.spare, 7);

    // Changing the original after the copy shows whether the sets are separate: a shared set would
    // now read {1, 3, 8} in the copy.
    original.candles.insert(8);
    EXPECT_EQ(copy.candles, (std::set<std::int32_t>{1, 3}));
}

// One case: how the player's record differs from the full order, and the points it earns.
struct ScoreCase {
    // Also becomes the test's name suffix, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // Takes both records because some cases need the order itself to lack a slot; the player's
    // record comes first.
    std::function<void(BirthTargetData& player, BirthTargetData& order)> change;
    int points;
};

// Names the case in test listings.
void PrintTo(const ScoreCase& scoreCase, std::ostream* os) { *os << scoreCase.name; }

class BirthTargetDataScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(BirthTargetDataScoreTest, ScoresTheRecordAgainstTheOrderInNinths) {
    BirthTargetData order = fullOrder();
    BirthTargetData player = fullOrder();
    GetParam().change(player, order);
    // Snapshots are taken after the case's change, so the comparisons below see only what
    // similarity() does.
    const BirthTargetData orderBefore = order;
    const BirthTargetData playerBefore = player;

    EXPECT_FLOAT_EQ(player.similarity(order), GetParam().points / 9.0f);
    EXPECT_EQ(order, orderBefore) << "scoring changes neither record";
    EXPECT_EQ(player, playerBefore);
}

// Each row starts from colour (0.8, 0.4, 0.2) and candles {1, 3} on both sides, so an untouched
// slot earns its point. Alpha and spare carry no points.
const ScoreCase kScoreCases[] = {
    {"Identical", [](BirthTargetData&, BirthTargetData&) {}, 9},
    {"FreshAgainstFullOrder", [](BirthTargetData& player, BirthTargetData&) { player = BirthTargetData(); }, 0},
    {"RedOffBy0_02", [](BirthTargetData& player, BirthTargetData&) { player.color.r += 0.02f; }, 8},
    {"BlueOffByMinus0_02", [](BirthTargetData& player, BirthTargetData&) { player.color.b -= 0.02f; }, 8},
    {"AllOffBy0_005",
     [](BirthTargetData& player, BirthTargetData&) {
         // Every colour channel moves by 0.005 and the colour still matches, while 0.02 in red or
         // blue alone loses the point above.
         player.color.r += 0.005f;
         player.color.g -= 0.005f;
         player.color.b += 0.005f;
     },
     9},
    {"OnlyAlphaDiffers", [](BirthTargetData& player, BirthTargetData&) { player.color.a = 0.2f; }, 9},
    {"SpareDiffers", [](BirthTargetData& player, BirthTargetData&) { player.spare = 5; }, 9},
    {"OtherFruit", [](BirthTargetData& player, BirthTargetData&) { player.fruit = 0; }, 8},
    {"NoUpperCream", [](BirthTargetData& player, BirthTargetData&) { player.upCream = -1; }, 8},
    {"OrderWithoutDecorationPlayerNone",
     [](BirthTargetData& player, BirthTargetData& order) { order.decorate = player.decorate = -1; }, 9},
    {"OrderWithoutDecorationPlayerPlacedOne",
     [](BirthTargetData& player, BirthTargetData& order) {
         // A decoration nobody ordered costs its point: -1 against 0 is a mismatch, leaving 8.
         // Candles behave differently when none are ordered.
         order.decorate = -1;
         player.decorate = 0;
     },
     8},
    {"OrderedDecorationLeftOut", [](BirthTargetData& player, BirthTargetData&) { player.decorate = -1; }, 8},
    {"OtherCandyAndBanner",
     [](BirthTargetData& player, BirthTargetData&) {
         player.candy = 3;
         player.hengfu = 2;
     },
     7},
    {"CandlesMissingOne", [](BirthTargetData& player, BirthTargetData&) { player.candles = {1}; }, 8},
    {"CandlesOneDiffers",
     [](BirthTargetData& player, BirthTargetData&) {
         // Same number of candles as ordered, but 1 is missing and 5 is extra; the candle point
         // goes as a whole, with no part credit for 3.
         player.candles = {3, 5};
     },
     8},
    {"CandlesOneTooMany",
     [](BirthTargetData& player, BirthTargetData&) {
         // Holding all the ordered candles is not enough: the extra 5 loses the point.
         player.candles = {1, 3, 5};
     },
     8},
    {"CandlesNoneWhenOrdered", [](BirthTargetData& player, BirthTargetData&) { player.candles.clear(); }, 8},
    {"OrderWithoutCandlesPlayerSome",
     [](BirthTargetData& player, BirthTargetData& order) {
         // With no candles ordered the point is earned whatever the player placed, so three
         // candles still score 9.
         order.candles.clear();
         player.candles = {0, 4, 8};
     },
     9},
    {"OrderWithoutCandlesPlayerNone",
     [](BirthTargetData& player, BirthTargetData& order) { order.candles = player.candles = {}; }, 9},
    {"OnlyTheColourMatches",
     [](BirthTargetData& player, BirthTargetData&) {
         // Saved first, because the reset on the next line turns the colour black.
         const engine::Colour4F colour = player.color;
         player = BirthTargetData();
         player.color = colour;
     },
     1},
};

INSTANTIATE_TEST_SUITE_P(Records, BirthTargetDataScoreTest, ::testing::ValuesIn(kScoreCases),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

TEST(BirthTargetDataTest, TheScoreIsAnExactNinthNeverRounded) {
    BirthTargetData order = fullOrder();
    BirthTargetData player = fullOrder();
    // Three slots now differ from the order's 1, 2 and 3, so 9 - 3 = 6 points remain.
    player.fruit = 0;
    player.cream = 0;
    player.upFruit = 0;
    // Exact comparison on purpose: the division is done in double and then narrowed, and the
    // result must be that very float.
    EXPECT_EQ(player.similarity(order), static_cast<float>(6 / 9.0));
}

TEST(BirthTargetDataTest, PrintsEveryMember) {
    std::ostringstream out;
    out << fullOrder();
    EXPECT_EQ(out.str(),
              "{color (0.8, 0.4, 0.2, 1), spare 0, fruit 1, cream 2, upFruit 3, upCream 0, decorate 2, "
              "candles {1, 3}, candy 1, hengfu 0}");
}

}  // namespace
