#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "foundation/fgRangeRand.h"

namespace {

TEST(fgRangeRandTest, DrawsStayWithinTheBoundsAndSpreadAcrossThem) {
    engine::seedSharedRandom(20240601);
    struct Case {
        float min;
        float max;
    };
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
        EXPECT_LT(below, 1200) << c.min << " " << c.max;
    }
}

TEST(fgRangeRandTest, EqualBoundsGiveTheBound) {
    engine::seedSharedRandom(7);
    for (float bound : {0.0f, -3.25f, 1e6f}) EXPECT_EQ(fgRangeRand(bound, bound), bound);
}

TEST(fgRangeRandTest, TheSameSeedGivesTheSameDraws) {
    auto draws = [] {
        std::vector<float> values;
        for (int i = 0; i < 16; ++i) values.push_back(fgRangeRand(-1, 1));
        return values;
    };
    engine::seedSharedRandom(99);
    const std::vector<float> first = draws();
    engine::seedSharedRandom(99);
    EXPECT_EQ(draws(), first);
}

}  // namespace
