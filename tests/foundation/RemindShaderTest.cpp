#include <gtest/gtest.h>

#include <cmath>

#include "EffectPixelsFixture.h"
#include "foundation/RemindShader.h"

namespace {

using effect_test::near;
using engine::Colour4;

TEST(RemindShaderAlphas, FadeFromTheOldestToTheNewestInGrowingSteps) {
    const std::array<float, RemindShader::slotCount> expected{0.3f, 0.35f, 0.425f, 0.525f, 0.65f};
    const std::array<float, RemindShader::slotCount> alphas = RemindShader::trailAlphas();
    for (int i = 0; i < RemindShader::slotCount; ++i) EXPECT_FLOAT_EQ(alphas[i], expected[i]) << i;
}

// A white square is queued every frame on a black backdrop, so a capture painted with alpha a
// shows a grey of a × 255 where the square stood when it was captured.
class RemindShaderPixelsTest : public effect_test::EffectPixelsFixture {
protected:
    void SetUp() override {
        EffectPixelsFixture::SetUp();
        if (IsSkipped()) return;
        trail = RemindShader::create();
        scene->addChild(trail);
        square = solidSprite("white.png", 8, Colour4(255, 255, 255, 255), place(0));
    }

    // Where the square stands for the i-th capture: one place after another along the view.
    static engine::Point place(int i) { return {8.0f + 16.0f * i, 16}; }
    Colour4 pixelAt(int i) const {
        const engine::Point p = place(i);
        return screenPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static Colour4 greyOf(float alpha) {
        const auto v = static_cast<std::uint8_t>(std::lround(alpha * 255));
        return {v, v, v, 255};
    }

    // Frames with the square queued.
    void framesWithSquare(int count) {
        for (int i = 0; i < count; ++i) {
            trail->push2Draw(square.get());
            tick();
        }
    }
    // One capture of the square at a place: three frames with it queued.
    void captureAt(int i) {
        square->setPosition(place(i));
        framesWithSquare(3);
    }

    RemindShader* trail = nullptr;
    // Held by the test: the trail lets go of it after every frame.
    engine::Retained<engine::Sprite> square;
    const Colour4 black{0, 0, 0, 255};
    const float newest = RemindShader::trailAlphas().back();
};

TEST_F(RemindShaderPixelsTest, MakesFiveCapturesOfTheViewsSize) {
    for (unsigned name : trail->getTextures()) EXPECT_NE(name, 0u);
    EXPECT_NE(trail->getFrameBuffer(), 0u);
    EXPECT_EQ(trail->getFrameSize(), engine::Size(width, height));
}

TEST_F(RemindShaderPixelsTest, CapturesOnEveryThirdFrameWithNodes) {
    framesWithSquare(2);
    EXPECT_EQ(pixelAt(0), black);
    framesWithSquare(1);
    EXPECT_TRUE(near(pixelAt(0), greyOf(newest))) << pixelAt(0);
    // The next two frames only paint the trail; the square moved meanwhile is not captured.
    square->setPosition(place(1));
    framesWithSquare(2);
    EXPECT_TRUE(near(pixelAt(0), greyOf(newest))) << pixelAt(0);
    EXPECT_EQ(pixelAt(1), black);
    framesWithSquare(1);
    EXPECT_TRUE(near(pixelAt(1), greyOf(newest))) << pixelAt(1);
    EXPECT_TRUE(near(pixelAt(0), greyOf(RemindShader::trailAlphas()[3]))) << pixelAt(0);
}

TEST_F(RemindShaderPixelsTest, FrameWithoutNodesClearsTheTrailAndTheNextFrameCapturesAtOnce) {
    captureAt(0);
    ASSERT_TRUE(near(pixelAt(0), greyOf(newest)));
    tick();
    EXPECT_EQ(pixelAt(0), black);
    square->setPosition(place(1));
    framesWithSquare(1);
    EXPECT_TRUE(near(pixelAt(1), greyOf(newest))) << pixelAt(1);
    // The cleared captures stay cleared.
    EXPECT_EQ(pixelAt(0), black);
}

TEST_F(RemindShaderPixelsTest, SixthCaptureReplacesTheOldestAndPaintingStartsAfterIt) {
    const std::array<float, RemindShader::slotCount> alphas = RemindShader::trailAlphas();
    for (int i = 0; i < 5; ++i) captureAt(i);
    EXPECT_EQ(trail->getNextSlot(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(near(pixelAt(i), greyOf(alphas[i]))) << i << ": " << pixelAt(i);

    captureAt(5);
    EXPECT_EQ(trail->getNextSlot(), 1);
    EXPECT_EQ(pixelAt(0), black);
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(near(pixelAt(i), greyOf(alphas[i - 1]))) << i << ": " << pixelAt(i);
}

}  // namespace
