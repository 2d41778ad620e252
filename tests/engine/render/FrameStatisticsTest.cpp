/*
 * Checks the text of the frame statistics and that the Director draws it only while it is switched
 * on, by counting the screen's pixels that are not black.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/FrameStatistics.h"
#include "engine/scene/Scene.h"

namespace render_test {
namespace {

class FrameStatisticsTest : public RenderFixture {};

TEST_F(FrameStatisticsTest, TheLineGivesTheFrameRateAndTheFiguresOfTheFrameBefore) {
    EXPECT_EQ(engine::FrameStatistics::describe(1.0f / 60, 3, 120), "60.0 fps  3 draws  120 triangles");
    // A frame time of zero gives a rate of 0.0 instead of a division by zero.
    EXPECT_EQ(engine::FrameStatistics::describe(0, 0, 0), "0.0 fps  0 draws  0 triangles");
}

TEST_F(FrameStatisticsTest, TheDisplayDrawsOverTheSceneOnlyWhenSwitchedOn) {
    // Each pixel covers four design points, which shrinks the line and keeps it clear of the
    // opposite corner.
    setScreen({side, side}, {256, 256});
    runScene();
    auto litPixels = [this] {
        engine::Image shot = screen();
        int lit = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) lit += shot.getPixel(x, y) == engine::Colour4(0, 0, 0, 255) ? 0 : 1;
        }
        return lit;
    };
    tick();
    EXPECT_EQ(litPixels(), 0);
    director()->setDisplayStats(true);
    tick();
    EXPECT_GT(litPixels(), 0);
    // The line is in the lower-left corner.
    EXPECT_EQ(pixel(side - 2, side - 2), engine::Colour4(0, 0, 0, 255));
    // Switching off must also clear what the last frame showed, so the count returns to 0.
    director()->setDisplayStats(false);
    tick();
    EXPECT_EQ(litPixels(), 0);
}

}  // namespace
}  // namespace render_test
