/*
 * Draws plain rectangles under scissor and stencil clips and reads single pixels back to see what
 * got through. A scissor clip is a begin and end pair around the drawing. A stencil clip has a
 * step more: what is drawn after beginStencilClip() forms the mask, useStencilClip() switches to
 * content, and endStencilClip() returns to the clip outside it. Clips nest, so they are closed in
 * reverse order. Pixels are checked after endFrame(), on both sides of each edge.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderQuad.h"

namespace render_test {
namespace {

using engine::AffineTransform;
using engine::Colour4;
using engine::Rect;

// Black is what a screen pixel shows where nothing was drawn. Masks are drawn in green and their
// content in red, so a mask that leaked colour would be noticed.
const Colour4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};

class ClipTest : public RenderFixture {
protected:
    // Queues an untextured rectangle and must be called between beginFrame() and endFrame(). The
    // same call draws masks and content; the clip state at that moment decides which it is.
    void fill(const Rect& area, Colour4 colour, const AffineTransform& transform = AffineTransform::identity()) {
        renderer().submitSolidQuad(engine::makeRectQuad(area, colour), 1, 0x0303, transform);
    }
    void fillScreen(Colour4 colour) { fill(Rect(0, 0, side, side), colour); }
};

TEST_F(ClipTest, AScissorClipKeepsDrawingInsideItsRectangle) {
    renderer().beginFrame();
    renderer().beginScissorClip(Rect(8, 8, 16, 16));
    fillScreen(red);
    renderer().endScissorClip();
    renderer().endFrame();
    EXPECT_EQ(pixel(10, 10), red);
    // The clip covers 8 to 24 on both axes, so 22 is just inside and 26 just outside.
    EXPECT_EQ(pixel(22, 22), red);
    EXPECT_EQ(pixel(26, 10), black);
    EXPECT_EQ(pixel(10, 26), black);
}

TEST_F(ClipTest, NestedScissorClipsIntersect) {
    renderer().beginFrame();
    renderer().beginScissorClip(Rect(0, 0, 32, 32));
    // The overlap with the outer clip is 16 to 32. Pixel 40 lies only in the inner rectangle and
    // pixel 10 only in the outer one, and both must stay black.
    renderer().beginScissorClip(Rect(16, 16, 32, 32));
    fillScreen(red);
    renderer().endScissorClip();
    // Drawn under the outer clip again: this square lies outside the inner rectangle, so it shows
    // only if ending the inner clip brought the outer one back.
    fill(Rect(0, 0, 8, 8), green);
    renderer().endScissorClip();
    fill(Rect(56, 56, 8, 8), green);
    renderer().endFrame();
    EXPECT_EQ(pixel(20, 20), red);
    EXPECT_EQ(pixel(40, 40), black);
    EXPECT_EQ(pixel(10, 10), black);
    EXPECT_EQ(pixel(4, 4), green);
    EXPECT_EQ(pixel(60, 60), green);
}

TEST_F(ClipTest, AScissorClipFollowsTheDesignScaleOfTheView) {
    // 64 pixels show 32 design points: one point is two pixels.
    setScreen({side, side}, {32, 32});
    renderer().beginFrame();
    // Eight points are 16 pixels, so pixel 14 is filled and pixel 18 is not. A clip taken in raw
    // pixels would already stop at 8.
    renderer().beginScissorClip(Rect(0, 0, 8, 8));
    fill(Rect(0, 0, 32, 32), red);
    renderer().endScissorClip();
    renderer().endFrame();
    EXPECT_EQ(pixel(14, 14), red);
    EXPECT_EQ(pixel(18, 18), black);
}

TEST_F(ClipTest, AStencilClipShowsContentOnlyWhereTheMaskDrew) {
    renderer().beginFrame();
    renderer().beginStencilClip(1, false);
    // A diamond mask: a square turned by 45 degrees around the screen's centre.
    AffineTransform turn = AffineTransform::translation(32, 32)
                               .after(AffineTransform::rotation(engine::degreesToRadians(45)))
                               .after(AffineTransform::translation(-10, -10));
    // The square's centre is moved to the origin before the turn, so it rotates about itself. Its
    // corners then lie 10 * √2, about 14.1, from the screen's centre along the axes.
    fill(Rect(0, 0, 20, 20), green, turn);
    renderer().useStencilClip();
    fillScreen(red);
    renderer().endStencilClip();
    renderer().endFrame();
    EXPECT_EQ(pixel(32, 32), red);
    EXPECT_EQ(pixel(32, 44), red);
    // The corners of the square around the diamond are cut away; the mask itself left no colour.
    EXPECT_EQ(pixel(26, 26), red);
    // Here the offsets add up to about 10 + 10 = 20, beyond 14.1, while at (26, 26) they add up to
    // about 12. Without the turn the square would reach from 22 to 42 and cover this pixel.
    EXPECT_EQ(pixel(22, 22), black);
    EXPECT_EQ(pixel(42, 42), black);
    EXPECT_EQ(pixel(4, 4), black);
}

TEST_F(ClipTest, AnInvertedStencilClipShowsContentOnlyOutsideTheMask) {
    renderer().beginFrame();
    // The second argument inverts the clip: content now appears where the mask did not draw.
    renderer().beginStencilClip(1, true);
    fill(Rect(16, 16, 32, 32), green);
    renderer().useStencilClip();
    fillScreen(red);
    renderer().endStencilClip();
    renderer().endFrame();
    EXPECT_EQ(pixel(32, 32), black);
    EXPECT_EQ(pixel(4, 4), red);
}

TEST_F(ClipTest, NestedStencilClipsShowTheOverlapOnly) {
    renderer().beginFrame();
    renderer().beginStencilClip(1, false);
    fill(Rect(0, 0, 40, 40), green);
    renderer().useStencilClip();
    // The inner mask is built while the outer clip is in force, so content passes only where both
    // masks drew, from 24 to 40. Pixel (10, 30) is in the outer mask alone and (50, 50) in the
    // inner alone.
    renderer().beginStencilClip(1, false);
    fill(Rect(24, 24, 40, 40), green);
    renderer().useStencilClip();
    fillScreen(red);
    renderer().endStencilClip();
    // Back in the outer clip alone.
    fill(Rect(0, 0, 8, 8), green);
    renderer().endStencilClip();
    renderer().endFrame();
    EXPECT_EQ(pixel(30, 30), red);
    EXPECT_EQ(pixel(10, 30), black);
    EXPECT_EQ(pixel(50, 50), black);
    EXPECT_EQ(pixel(4, 4), green);
}

TEST_F(ClipTest, TransparentPartsOfAMaskDoNotCountBelowTheThreshold) {
    // Every texel has alpha 0, below the threshold of 0.5, so this half of the mask must count as
    // not drawn although its quad covers the area.
    engine::Retained<engine::Texture> half(solidTexture(8, 8, Colour4(0, 0, 0, 0)));
    renderer().beginFrame();
    renderer().beginStencilClip(0.5f, false);
    renderer().submitQuad({half.get(), nullptr, 1, 0x0303}, engine::makeRectQuad(Rect(0, 0, 32, 32), red),
                          AffineTransform::identity());
    // An opaque square in the same mask, to show that the threshold rejects only the transparent
    // part.
    fill(Rect(32, 32, 32, 32), green);
    renderer().useStencilClip();
    fillScreen(red);
    renderer().endStencilClip();
    renderer().endFrame();
    EXPECT_EQ(pixel(10, 10), black);
    EXPECT_EQ(pixel(50, 50), red);
}

TEST_F(ClipTest, ARenderTextureClipsOnItsOwnAndTheScreenClipComesBack) {
    engine::Retained<engine::RenderTexture> texture(engine::RenderTexture::create(16, 16));
    renderer().beginFrame();
    renderer().beginScissorClip(Rect(0, 0, 8, 64));
    texture->beginWithClear(0, 0, 0, 0);
    // Inside the texture the screen's scissor does not apply; a stencil clip of its own does.
    renderer().beginStencilClip(1, false);
    texture->drawNode(engine::ColourLayer::create(green, 12, 12));
    renderer().useStencilClip();
    // The layer fills the whole 16 by 16 texture, but the mask is 12 wide. Column 10 turns red
    // although the screen's scissor ends at 8, and column 14 keeps the transparent clear colour.
    texture->drawNode(engine::ColourLayer::create(red, 16, 16));
    renderer().endStencilClip();
    texture->end();
    // After end() the screen's scissor applies again, so this full fill reaches only columns 0 to
    // 7.
    fillScreen(green);
    renderer().endScissorClip();
    renderer().endFrame();
    engine::Image picture = texture->newImage();
    EXPECT_EQ(picture.getPixel(10, 10), red);
    EXPECT_EQ(picture.getPixel(14, 2), Colour4(0, 0, 0, 0));
    EXPECT_EQ(pixel(4, 32), green);
    EXPECT_EQ(pixel(12, 32), black);
}

}  // namespace
}  // namespace render_test
