/*
 * Draws sprites, layers, a scene transition and a label through the GL renderer and compares
 * screen pixels with colours worked out by hand. The tests share one course: put nodes in the
 * running scene, tick, then sample points away from edges. Comparison is exact where channels are
 * 0 or 255, and goes through near() where blending rounds. Points given to pixel() count from the
 * bottom, while those read from screen() count from the top.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/text/TrueTypeLabel.h"

namespace render_test {
namespace {

using engine::Colour4;

const Colour4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255},
    black{0, 0, 0, 255};

class SpriteDrawingTest : public RenderFixture {};

// Where each quadrant of the picture lands with the sprite's flips.
struct FlipCase {
    const char* name;
    bool flipX;
    bool flipY;
    // Expected colours by their place on the screen, not by their place in the texture.
    Colour4 topLeft, topRight, bottomLeft, bottomRight;
};

class SpriteFlipTest : public RenderFixture, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipTest, EachQuadrantLandsWhereTheFlipsPutIt) {
    const FlipCase& c = GetParam();
    engine::Scene* scene = runScene();
    // Centred at (32, 32), the 32-pixel sprite covers 16 to 47 with its seams at 32. Samples at 20
    // and 44 lie well inside the quadrants, and 4 and 60 lie outside the sprite.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(quadrantTexture(32));
    sprite->setPosition(32, 32);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    scene->addChild(sprite);
    tick();
    EXPECT_EQ(pixel(20, 44), c.topLeft);
    EXPECT_EQ(pixel(44, 44), c.topRight);
    EXPECT_EQ(pixel(20, 20), c.bottomLeft);
    EXPECT_EQ(pixel(44, 20), c.bottomRight);
    // Outside the sprite the screen keeps its clear colour.
    EXPECT_EQ(pixel(4, 4), black);
    EXPECT_EQ(pixel(60, 60), black);
}

// Flipping both ways equals a half turn: red moves from top-left to bottom-right and white takes
// its place.
INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlipTest,
                         ::testing::Values(FlipCase{"Upright", false, false, red, green, blue, white},
                                           FlipCase{"FlippedX", true, false, green, red, white, blue},
                                           FlipCase{"FlippedY", false, true, blue, white, red, green},
                                           FlipCase{"FlippedBoth", true, true, white, blue, green, red}),
                         [](const ::testing::TestParamInfo<FlipCase>& info) { return info.param.name; });

TEST_F(SpriteDrawingTest, ColourAndOpacityTintThePicture) {
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(16, 16, white));
    sprite->setPosition(32, 32);
    // The colour scales the white picture's channels and the opacity blends the result over black:
    // red 255 × 128/255 = 128, green 128 × 128/255 = 64, blue 0.
    sprite->setColour({255, 128, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    tick();
    EXPECT_TRUE(near(pixel(32, 32), Colour4(128, 64, 0, 255))) << pixel(32, 32);
}

TEST_F(SpriteDrawingTest, ScaleAndRotationMoveTheCorners) {
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(quadrantTexture(16));
    sprite->setPosition(32, 32);
    // Doubled, the 16-pixel sprite covers 16 to 47, so the sample points lie inside it; at its own
    // size, 24 to 39, they would miss it.
    sprite->setScale(2);
    // A quarter turn clockwise takes the top-left quadrant to the top-right.
    sprite->setRotation(90);
    scene->addChild(sprite);
    tick();
    // The quarter turn carries the other quadrants along: top-right (green) goes to bottom-right
    // and bottom-left (blue) to top-left.
    EXPECT_EQ(pixel(44, 44), red);
    EXPECT_EQ(pixel(44, 20), green);
    EXPECT_EQ(pixel(20, 44), blue);
}

TEST_F(SpriteDrawingTest, ChildrenDrawInZOrderOverTheirParent) {
    engine::Scene* scene = runScene();
    engine::Sprite* below = engine::Sprite::createWithTexture(solidTexture(20, 20, red));
    engine::Sprite* above = engine::Sprite::createWithTexture(solidTexture(20, 20, green));
    below->setPosition(32, 32);
    above->setPosition(32, 32);
    // Added in the opposite order to their z values. If the order of adding decided, red would be
    // drawn last and cover the green.
    scene->addChild(above, 1);
    scene->addChild(below, -1);
    tick();
    EXPECT_EQ(pixel(32, 32), green);
}

TEST_F(SpriteDrawingTest, ColourLayerFillsItsRectangleBlendingByItsOpacity) {
    engine::Scene* scene = runScene();
    scene->addChild(engine::ColourLayer::create(red));
    // Opacity 128 leaves 255 × 127/255 = 127 of the red below and adds 255 × 128/255 = 128 of
    // blue. The layer covers x and y 0 to 31, so (50, 50) keeps the plain red.
    scene->addChild(engine::ColourLayer::create(Colour4(0, 0, 255, 128), 32, 32));
    tick();
    EXPECT_TRUE(near(pixel(10, 10), Colour4(127, 0, 128, 255))) << pixel(10, 10);
    EXPECT_EQ(pixel(50, 50), red);
}

TEST_F(SpriteDrawingTest, FadeTransitionCoversTheScenesWithItsColour) {
    engine::Scene* first = engine::Scene::create();
    first->addChild(engine::ColourLayer::create(white));
    runScene(first);
    engine::Scene* second = engine::Scene::create();
    second->addChild(engine::ColourLayer::create(green));
    director()->replaceScene(engine::FadeTransition::create(1.0f, second));
    // Lets the director take up the new scene with no time passing, so the frames counted below
    // start from zero.
    tick(0);
    ticks(15);  // a quarter in: the outgoing scene half covered
    Colour4 quarter = pixel(32, 32);
    // The covering half of the transition lasts 30 frames, so brightness falls by 255 / 30 = 8.5 a
    // frame. A tolerance of 12 allows for being one frame off.
    EXPECT_TRUE(near(quarter, Colour4(127, 127, 127, 255), 12)) << quarter;
    ticks(45);  // past the end: the incoming scene alone
    tick();
    EXPECT_EQ(pixel(32, 32), green);
}

TEST_F(SpriteDrawingTest, LabelDrawsItsGlyphsInTheTextColour) {
    engine::Scene* scene = runScene();
    engine::TrueTypeLabel* label = engine::TrueTypeLabel::create("HI", "fonts/default/DejaVuSans.ttf", 40);
    ASSERT_NE(label, nullptr);
    label->setTextColour(red);
    label->setPosition(32, 32);
    scene->addChild(label);
    tick();
    // One readback serves the whole scan; calling pixel() in the loop would read the view back
    // 4096 times.
    engine::Image shot = screen();
    int lit = 0, wrongColour = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Colour4 p = shot.getPixel(x, y);
            if (p == black) continue;
            ++lit;
            // Smoothed glyph edges blend with black into darker reds, so the red channel is left
            // out. Green or blue would show a wrong text colour.
            if (p.g != 0 || p.b != 0) ++wrongColour;
        }
    }
    // Two capitals of 40 points cover a good part of the box, all of it in red.
    EXPECT_GT(lit, 200);
    EXPECT_EQ(wrongColour, 0);
    // Inside the stem of the H, left of the centre, the text is solid.
    EXPECT_EQ(shot.getPixel(static_cast<int>(32 - label->getContentSize().width / 2) + 5, 32), red);
}

}  // namespace
}  // namespace render_test
