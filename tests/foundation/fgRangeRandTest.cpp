/*
 * Checks the range, the spread and the source of random floats drawn between two bounds. Every
 * test seeds the C library's 48-bit generator first, so the draws, and with them the counted
 * results, repeat from run to run. The last test replays the raw draws beside the function to pin
 * the exact formula, and shows that the engine's own shared generator is not advanced.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Random.h"
#include "foundation/fgRangeRand.h"

namespace {

TEST(fgRangeRandTest, DrawsStayWithinTheBoundsAndSpreadAcrossThem) {
    srand48(20240601);
    struct Case {
        float min;
        float max;
    };
    // The last pair has its bounds reversed, which is why low and high are worked out below; the
    // third checks a narrow range far from zero.
    const Case cases[] = {{0, 1}, {-5, 5}, {100, 100.5f}, {5, -5}};
    for (const Case& c : cases) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        const float middle = (low + high) / 2;
        int below = 0;
        for (int i = 0; i < 2000; ++i) {
            const float value = fgRangeRand(c.min, c.max);
            ASSERT_GE(value, low) << c.min << " " << c.max;
            ASSERT_LE(value, high) << c.min << " " << c.max;
            if (value < middle) ++below;
        }
        // Roughly half fall in each half; a generator stuck at one end would fail this.
        EXPECT_GT(below, 800) << c.min << " " << c.max;
        // About 1000 of 2000 draws should fall below the middle, with a standard deviation near
        // 22, so these limits leave ample room.
        EXPECT_LT(below, 1200) << c.min << " " << c.max;
    }
}

TEST(fgRangeRandTest, EqualBoundsGiveTheBound) {
    srand48(7);
    for (float bound : {0.0f, -3.25f, 1e6f}) EXPECT_EQ(fgRangeRand(bound, bound), bound);
}

TEST(fgRangeRandTest, TheSameSeedGivesTheSameDraws) {
    auto draws = [] {
        std::vector<float> values;
        for (int i = 0; i < 16; ++i) values.push_back(fgRangeRand(-1, 1));
        return values;
    };
    srand48(99);
    const std::vector<float> first = draws();
    srand48(99);
    EXPECT_EQ(draws(), first);
}

TEST(fgRangeRandTest, DrawsComeFromTheFortyEightBitGeneratorAndLeaveTheTwisterAlone) {
    srand48(31337);
    std::vector<long> raw;
    for (int i = 0; i < 8; ++i) raw.push_back(lrand48());
    // Seeded before the draws under test: a single number taken from the twister by them would
    // change the output checked at the end.
    engine::seedSharedRandom(5489);
    srand48(31337);
    for (long draw : raw) {
        // lrand48 gives 0 to 2^31 − 1, so r is at least 0 and below 1. A draw of 2^30 gives r =
        // 0.5 and the value −2 + 8 × 0.5 = 2.
        const double r = static_cast<double>(draw) / 2147483648.0;
        EXPECT_EQ(fgRangeRand(-2, 6), static_cast<float>(-2 + 8 * r));
    }
    // The twister still gives its first output: the orders' draws are not disturbed.
    EXPECT_EQ(engine::sharedRandom()(), 3499211612u);
}

}  // namespace
