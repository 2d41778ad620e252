/*
 * Checks the score that a finished cake's record earns against an order, for the paper-cup,
 * wedding and princess records, and the state of a fresh record. Each case starts from two
 * identical records, changes one or both, and names the points that should be left. The score is
 * those points divided by the number of things compared, seven for the paper cup and four for the
 * other two. The paper cup's colour counts in each comparison, while the other two kinds compare
 * it only when a sheer cream lets it show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>

#include "cakes/MarryTargetData.h"
#include "cakes/PaperTargetData.h"
#include "cakes/PrincessTargetData.h"

namespace {

// --- Paper cup ---------------------------------------------------------------------------------

// A paper-cup order with every family set and a colour other than black.
PaperTargetData fullPaperOrder() {
    PaperTargetData order;
    order.color = {0.5f, 0.25f, 0.75f, 1};
    order.cup = 12;
    order.decorate = 3;
    order.cream = 2;
    order.candy = 1;
    // Index 0 is a real choice; an absent part is -1.
    order.sugar = 0;
    order.fruit = 3;
    return order;
}

// One case: how the player's record differs from the order, and the points it earns.
template <typename Record>
struct RecordCase {
    // Also becomes the last part of the test's name, so it has to be unique in its table and made
    // of characters GoogleTest accepts there.
    const char* name;
    // Gets both records, because the tolerance cases need exact values on either side.
    std::function<void(Record& made, Record& order)> change;
    // The numerator of the expected score; the test that uses the table supplies the denominator.
    int points;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter. Without
// it, the struct would appear as raw bytes.
template <typename Record>
void PrintTo(const RecordCase<Record>& recordCase, std::ostream* os) {
    *os << recordCase.name;
}

using PaperCase = RecordCase<PaperTargetData>;

class PaperTargetDataScoreTest : public testing::TestWithParam<PaperCase> {};

TEST_P(PaperTargetDataScoreTest, ScoresTheRecordAgainstTheOrderInSevenths) {
    PaperTargetData order = fullPaperOrder();
    // A copy of the order scores full points, so each point lost comes from the case's change
    // alone.
    PaperTargetData made = order;
    GetParam().change(made, order);
    EXPECT_FLOAT_EQ(made.similarity(order), GetParam().points / 7.0f);
}

// The seven points are the colour, cup, decoration, cream, candy, sugar and fruit. A part absent
// from both records counts as a match, and a colour channel that is not a number counts as a
// mismatch.
const PaperCase kPaperCases[] = {
    {"Identical", [](PaperTargetData&, PaperTargetData&) {}, 7},
    {"OnlyAlphaDiffers", [](PaperTargetData& made, PaperTargetData&) { made.color.a = 0.2f; }, 7},
    // Red 0 against 0.01 differs by exactly the tolerance in float, which is outside.
    {"RedExactlyTheToleranceAbove",
     [](PaperTargetData& made, PaperTargetData& order) {
         order.color.r = 0;
         made.color.r = 0.01f;
     },
     6},
    {"RedExactlyTheToleranceBelow",
     [](PaperTargetData& made, PaperTargetData& order) {
         // The mirror of the case before, so the result can't depend on which of the two records
         // is the larger.
         order.color.r = 0.01f;
         made.color.r = 0;
     },
     6},
    {"RedJustWithin",
     [](PaperTargetData& made, PaperTargetData& order) {
         order.color.r = 0;
         made.color.r = 0.0099f;
     },
     7},
    {"BlueNotANumber", [](PaperTargetData& made, PaperTargetData&) { made.color.b = std::nanf(""); }, 6},
    {"NoCreamInEither",
     [](PaperTargetData& made, PaperTargetData& order) { made.cream = order.cream = PaperTargetData::none; }, 7},
    {"CreamLeftOut", [](PaperTargetData& made, PaperTargetData&) { made.cream = PaperTargetData::none; }, 6},
    {"OtherCup", [](PaperTargetData& made, PaperTargetData&) { made.cup = 13; }, 6},
    {"EveryFamilyOther",
     [](PaperTargetData& made, PaperTargetData&) {
         // No family in the order is 4, so all six are lost and the untouched colour leaves 1 of
         // 7.
         made.cup = made.decorate = made.cream = made.candy = made.sugar = made.fruit = 4;
     },
     1},
    {"NothingMatches",
     [](PaperTargetData& made, PaperTargetData&) {
         // A fresh record has -1 in every family, and the order has none of those; white then
         // takes the colour point as well.
         made = PaperTargetData();
         made.color = {1, 1, 1, 1};
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Records, PaperTargetDataScoreTest, testing::ValuesIn(kPaperCases),
                         [](const testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

TEST(PaperTargetDataTest, AFreshRecordIsOpaqueBlackWithNothingChosenAndCopiesWhole) {
    const PaperTargetData fresh;
    EXPECT_EQ(fresh.color, engine::Colour4F(0, 0, 0, 1));
    EXPECT_EQ(fresh.reserved, 0);
    for (std::int32_t family : {fresh.cup, fresh.decorate, fresh.cream, fresh.candy, fresh.sugar, fresh.fruit})
        EXPECT_EQ(family, -1);
    PaperTargetData original = fullPaperOrder();
    // Moves this field off its default of 0 too, so the record being copied differs from a fresh
    // one there as well.
    original.reserved = 5;
    const PaperTargetData copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_NE(copy, fresh);
    std::ostringstream printed;
    printed << copy;
    EXPECT_NE(printed.str().find("cup 12"), std::string::npos) << printed.str();
}

// --- Wedding -----------------------------------------------------------------------------------

MarryTargetData fullMarryOrder() {
    MarryTargetData order;
    order.color = {0.5f, 0.25f, 0.75f, 1};
    // Creams 1 and 6 are opaque ones, for which the colour is not compared. The cases that need
    // the colour to count switch to 3 or 4.
    order.cream = 1;
    order.upCream = 6;
    order.decorate = 2;
    return order;
}

using MarryCase = RecordCase<MarryTargetData>;

class MarryTargetDataScoreTest : public testing::TestWithParam<MarryCase> {};

TEST_P(MarryTargetDataScoreTest, ScoresTheRecordAgainstTheOrderInQuarters) {
    MarryTargetData order = fullMarryOrder();
    MarryTargetData made = order;
    GetParam().change(made, order);
    EXPECT_FLOAT_EQ(made.similarity(order), GetParam().points / 4.0f);
}

// Moves the made colour's red by exactly the tolerance.
void shiftRed(MarryTargetData& made, MarryTargetData& order) {
    // Replaces the order's red of 0.5, because the difference between 0 and 0.01f is exactly the
    // tolerance in float. That is already too much.
    order.color.r = 0;
    made.color.r = 0.01f;
}

// The four points are the colour, the lower cream, the upper cream and the decoration.
const MarryCase kMarryCases[] = {
    {"Identical", [](MarryTargetData&, MarryTargetData&) {}, 4},
    {"AnyColourWithOpaqueCreams",
     [](MarryTargetData& made, MarryTargetData&) {
         made.color = {1, 1, 1, 1};
     },
     4},
    {"RedOffWithSheerLowerCream",
     [](MarryTargetData& made, MarryTargetData& order) {
         // Both records get the same sheer cream, so the cream point stays and only the colour
         // point is lost: 3 of 4.
         order.cream = made.cream = 3;
         shiftRed(made, order);
     },
     3},
    {"RedOffWithSheerUpperCream",
     [](MarryTargetData& made, MarryTargetData& order) {
         // The lower cream stays opaque here; one sheer cream, upper or lower, is enough to make
         // the colour count.
         order.upCream = made.upCream = 4;
         shiftRed(made, order);
     },
     3},
    {"RedJustWithinWithSheerCream",
     [](MarryTargetData& made, MarryTargetData& order) {
         order.cream = made.cream = 4;
         order.color.r = 0;
         made.color.r = 0.0099f;
     },
     4},
    {"OtherUpperCream", [](MarryTargetData& made, MarryTargetData&) { made.upCream = 0; }, 3},
    {"NoDecoration", [](MarryTargetData& made, MarryTargetData&) { made.decorate = MarryTargetData::none; }, 3},
    {"NothingButTheColourPoint", [](MarryTargetData& made, MarryTargetData&) { made = MarryTargetData(); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Records, MarryTargetDataScoreTest, testing::ValuesIn(kMarryCases),
                         [](const testing::TestParamInfo<MarryCase>& info) { return std::string(info.param.name); });

// --- Princess ----------------------------------------------------------------------------------

PrincessTargetData fullPrincessOrder() {
    PrincessTargetData order;
    order.color = {0.5f, 0.25f, 0.75f, 1};
    order.head = 2;
    // An opaque cream, so by default any colour earns its point. That is why even a fresh record
    // still scores 1 of 4 in the last case below.
    order.cream = 1;
    order.decorate = 3;
    return order;
}

using PrincessCase = RecordCase<PrincessTargetData>;

class PrincessTargetDataScoreTest : public testing::TestWithParam<PrincessCase> {};

TEST_P(PrincessTargetDataScoreTest, ScoresTheRecordAgainstTheOrderInQuarters) {
    PrincessTargetData order = fullPrincessOrder();
    PrincessTargetData made = order;
    GetParam().change(made, order);
    EXPECT_FLOAT_EQ(made.similarity(order), GetParam().points / 4.0f);
}

// The four points are the colour, head, cream and decoration.
const PrincessCase kPrincessCases[] = {
    {"Identical", [](PrincessTargetData&, PrincessTargetData&) {}, 4},
    {"AnyColourWithAnOpaqueCream",
     [](PrincessTargetData& made, PrincessTargetData&) {
         made.color = {1, 1, 1, 1};
     },
     4},
    {"GreenOffWithTheSheerCream",
     [](PrincessTargetData& made, PrincessTargetData& order) {
         order.cream = made.cream = PrincessTargetData::sheerCream;
         order.color.g = 0;
         made.color.g = 0.01f;
     },
     3},
    {"GreenNotANumberWithTheSheerCream",
     [](PrincessTargetData& made, PrincessTargetData& order) {
         // A comparison with NaN is false, so a check written the other way round, for a
         // difference that is too large, would let this colour through.
         order.cream = made.cream = PrincessTargetData::sheerCream;
         made.color.g = std::nanf("");
     },
     3},
    {"GreenJustWithinWithTheSheerCream",
     [](PrincessTargetData& made, PrincessTargetData& order) {
         order.cream = made.cream = PrincessTargetData::sheerCream;
         order.color.g = 0;
         made.color.g = 0.0099f;
     },
     4},
    {"OtherHead", [](PrincessTargetData& made, PrincessTargetData&) { made.head = 0; }, 3},
    {"NothingButTheColourPoint", [](PrincessTargetData& made, PrincessTargetData&) { made = PrincessTargetData(); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Records, PrincessTargetDataScoreTest, testing::ValuesIn(kPrincessCases),
                         [](const testing::TestParamInfo<PrincessCase>& info) { return std::string(info.param.name); });

TEST(TargetRecordsTest, FreshWeddingAndPrincessRecordsAreAllZeroWithNothingChosen) {
    const MarryTargetData marry;
    // Alpha is 0 here, unlike the fresh paper-cup record, which starts as opaque black.
    EXPECT_EQ(marry.color, engine::Colour4F(0, 0, 0, 0));
    EXPECT_EQ(marry.cream, -1);
    EXPECT_EQ(marry.upCream, -1);
    EXPECT_EQ(marry.decorate, -1);
    const PrincessTargetData princess;
    EXPECT_EQ(princess.color, engine::Colour4F(0, 0, 0, 0));
    EXPECT_EQ(princess.head, -1);
    EXPECT_EQ(princess.cream, -1);
    EXPECT_EQ(princess.decorate, -1);
}

}  // namespace
