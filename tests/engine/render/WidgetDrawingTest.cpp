/*
 * Renders small widget scenes made of flat colours and compares single pixels with the colour that
 * the geometry predicts. The tests build a node, add it to the running scene, tick so that a frame
 * is drawn, and then probe points inside and outside the expected shape. The last test draws
 * straight into a render texture instead, without a scene or a tick. Coordinates count from the
 * bottom left, so y grows upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"

namespace render_test {
namespace {

using engine::Colour4;

const Colour4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255},
    black{0, 0, 0, 255};

class WidgetDrawingTest : public RenderFixture {
protected:
    // A 12 × 12 picture in a three-by-three grid of 4-pixel cells: red corners, green edges, a
    // blue centre.
    static engine::Texture* gridTexture() {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Counts on how many axes the pixel lies in an outer cell: 2 is a corner, 1 an
                // edge, 0 the centre. Pixel (5, 1) has x / 4 = 1 and y / 4 = 0, which gives 1 and
                // so green.
                int edges = (x / 4 == 1 ? 0 : 1) + (y / 4 == 1 ? 0 : 1);
                Colour4 c = edges == 2 ? red : edges == 1 ? green : blue;
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        }
        engine::Image picture;
        picture.initWithRgbaData(std::move(pixels), 12, 12, false);
        return engine::Texture::createWithImage(std::move(picture));
    }
    // A scroll view of 32 × 32 at (16, 16) whose container is a 64 × 64 green layer.
    engine::ScrollView* scrollView() {
        engine::Node* container = engine::ColourLayer::create(green, 64, 64);
        engine::ScrollView* view = engine::ScrollView::create({32, 32}, container);
        view->setPosition(16, 16);
        // The offset cancels the view's position, so the container spans 0 to 64 on both axes
        // while the view spans 16 to 48. Without clipping, green would therefore reach the points
        // that the tests expect to be black.
        view->setContentOffset({-16, -16});
        return view;
    }
};

TEST_F(WidgetDrawingTest, ANineSliceStretchesItsEdgesAndCentreButNotItsCorners) {
    engine::Scene* scene = runScene();
    engine::Texture* texture = gridTexture();
    engine::NineSliceSprite* panel =
        engine::NineSliceSprite::createWithSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {0, 0, 12, 12}));
    panel->setPreferredSize({48, 32});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(8, 8);
    scene->addChild(panel);
    tick();
    // Corners stay 4 × 4; the centre spans the rest.
    EXPECT_EQ(pixel(10, 10), red);
    // The panel ends at (56, 40), so its top right corner cell covers x 52 to 56 and y 36 to 40.
    EXPECT_EQ(pixel(53, 37), red);
    EXPECT_EQ(pixel(30, 10), green);
    EXPECT_EQ(pixel(10, 24), green);
    // Stretched cells blend with their neighbours within half a texel of their edges only.
    EXPECT_EQ(pixel(32, 24), blue);
    EXPECT_EQ(pixel(4, 4), black);
    // Nine cells of one texture are one draw.
    EXPECT_EQ(renderer().getDrawCallCount(), 1u);
}

TEST_F(WidgetDrawingTest, ANineSliceCellShowsNoneOfItsNeighboursColours) {
    engine::Scene* scene = runScene();
    engine::Texture* texture = gridTexture();
    engine::NineSliceSprite* panel =
        engine::NineSliceSprite::createWithSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {0, 0, 12, 12}));
    panel->setPreferredSize({48, 32});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(8, 8);
    scene->addChild(panel);
    tick();
    // The panel covers x 8..56 and y 8..40; its corners are 4 × 4. Just inside each stretched
    // cell, next to a corner or an edge, only the cell's own colour shows.
    struct Probe {
        int x, y;
        Colour4 expected;
    };
    // The centre's 4 texels stretch over 40 pixels across, so the middle of the first pixel, x =
    // 12, lies just 0.05 texel inside the cell. Linear filtering that reached over the cell's
    // border would mix in the neighbour's colour there. The blue probes sit in the four corners of
    // the centre cell, x 12 to 51 and y 12 to 35.
    const Probe probes[] = {
        {12, 10, green}, {13, 38, green}, {54, 13, green}, {10, 35, green},
        {12, 12, blue},  {51, 12, blue},  {13, 35, blue},  {51, 35, blue},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
        EXPECT_EQ(pixel(p.x, p.y), p.expected);
    }
}

TEST_F(WidgetDrawingTest, ABarProgressTimerShowsItsShareFromTheMidpoint) {
    engine::Scene* scene = runScene();
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(engine::Sprite::createWithTexture(solidTexture(32, 16, red)));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    // The bar shrinks along x alone, and the midpoint at 0 keeps its left end fixed. The sprite
    // covers x 16 to 48, so 50 percent leaves 16 to 32 visible: 20 is red and 44 is black.
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(32, 32);
    scene->addChild(bar);
    tick();
    EXPECT_EQ(pixel(20, 32), red);
    EXPECT_EQ(pixel(44, 32), black);
}

TEST_F(WidgetDrawingTest, ARadialProgressTimerSweepsClockwiseFromTwelve) {
    engine::Scene* scene = runScene();
    engine::ProgressTimer* clock =
        engine::ProgressTimer::create(engine::Sprite::createWithTexture(solidTexture(32, 32, blue)));
    // No type is set, so this also relies on the radial type being the default. A quarter turn
    // clockwise from twelve uncovers the upper right quarter of the sprite, where x and y are both
    // above 32.
    clock->setPercentage(25);
    clock->setPosition(32, 32);
    scene->addChild(clock);
    tick();
    EXPECT_EQ(pixel(40, 40), blue);
    EXPECT_EQ(pixel(24, 40), black);
    EXPECT_EQ(pixel(40, 24), black);
    EXPECT_EQ(pixel(24, 24), black);
}

TEST_F(WidgetDrawingTest, ParticlesDrawTheirSquaresAsOneBatch) {
    engine::Scene* scene = runScene();
    engine::ParticleSettings settings;
    settings.maxParticles = 20;
    // At 1000 particles a second the limit of 20 is reached after 0.02 seconds, and a life of 10
    // seconds keeps them all alive through the three ticks, so the count below is exact.
    settings.emissionRate = 1000;
    settings.life = {10, 0};
    settings.startSize = {6, 0};
    settings.startColour.value = {1, 1, 1, 1};
    settings.finishColour.value = {1, 1, 1, 1};
    settings.sourcePositionVariance = {20, 20};
    engine::ParticleSystem* system = engine::ParticleSystem::createWithSettings(settings, solidTexture(4, 4, white));
    system->setPosition(32, 32);
    scene->addChild(system);
    ticks(3);
    ASSERT_EQ(system->getParticleCount(), 20);
    engine::Image shot = screen();
    int lit = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) lit += shot.getPixel(x, y) == black ? 0 : 1;
    }
    // Random positions may make squares overlap, so the bound is loose: one square covers about 36
    // pixels, and three that lie apart already pass 100.
    EXPECT_GT(lit, 100);
    EXPECT_EQ(renderer().getDrawCallCount(), 1u);
}

TEST_F(WidgetDrawingTest, AScrollViewShowsItsContentOnlyInsideItsView) {
    engine::Scene* scene = runScene();
    scene->addChild(scrollView());
    tick();
    EXPECT_EQ(pixel(20, 20), green);
    EXPECT_EQ(pixel(46, 46), green);
    EXPECT_EQ(pixel(12, 30), black);
    EXPECT_EQ(pixel(52, 30), black);
    EXPECT_EQ(pixel(30, 52), black);
}

TEST_F(WidgetDrawingTest, ATurnedScrollViewClipsThroughTheStencil) {
    engine::Scene* scene = runScene();
    engine::ScrollView* view = scrollView();
    // Turned about its centre by 45 degrees: a diamond with corners 22.6 points from the centre.
    view->setIgnoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(32, 32);
    view->setRotation(45);
    scene->addChild(view);
    tick();
    EXPECT_EQ(pixel(32, 32), green);
    // This point is 20 above the centre: inside the diamond, but beyond the 48 where the unturned
    // view would end.
    EXPECT_EQ(pixel(32, 52), green);
    // Here the distances along x and y add up to 28, more than the diamond's 22.6, so the point is
    // outside. It still lies within the diamond's bounding box, about 9.4 to 54.6, so clipping to
    // an upright rectangle would wrongly leave it green.
    EXPECT_EQ(pixel(18, 18), black);
    EXPECT_EQ(pixel(46, 46), black);
}

TEST_F(WidgetDrawingTest, AClippingNodeWithAStencilShowsItsChildrenWhereTheStencilDraws) {
    engine::Scene* scene = runScene();
    engine::Sprite* mask = engine::Sprite::createWithTexture(solidTexture(16, 16, white));
    // The mask is centred on its position and covers 8 to 24 on both axes, while the red layer
    // covers 0 to 64. Inverting the clipper must therefore swap the results at (16, 16) and (30,
    // 30).
    mask->setPosition(16, 16);
    engine::ClippingNode* clipper = engine::ClippingNode::create(mask);
    clipper->addChild(engine::ColourLayer::create(red, 64, 64));
    scene->addChild(clipper);
    tick();
    EXPECT_EQ(pixel(16, 16), red);
    EXPECT_EQ(pixel(30, 30), black);
    clipper->setInverted(true);
    tick();
    EXPECT_EQ(pixel(16, 16), black);
    EXPECT_EQ(pixel(30, 30), red);
}

TEST_F(WidgetDrawingTest, AScrollViewDrawnIntoARenderTextureClipsThere) {
    engine::Retained<engine::RenderTexture> texture(engine::RenderTexture::create(64, 64));
    engine::ScrollView* view = scrollView();
    texture->beginWithClear(0, 0, 0, 1);
    texture->drawNode(view);
    texture->end();
    engine::Image picture = texture->newImage();
    // Rows from the top.
    EXPECT_EQ(picture.getPixel(20, 63 - 20), green);
    EXPECT_EQ(picture.getPixel(12, 63 - 30), black);
    EXPECT_EQ(picture.getPixel(52, 63 - 30), black);
}

}  // namespace
}  // namespace render_test
