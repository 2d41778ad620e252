/*
 * Checks what a sprite shows and how large it is, without a renderer. Sprites are made from files,
 * textures and frames, then changed through their setters, and the tests read back the content
 * size, texture region, blend function and the quad of four vertices. SpriteTest prepares a
 * picture and a small sheet for most of them. The quad tests paint their own texture and look up
 * the pixel that each vertex samples, which checks rotation and flips together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GfxFixture.h"
#include "engine/action/InstantActions.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/PictureFixtures.h"

namespace gfx_test {
namespace {

using engine::BlendFunc;
using engine::Colour3;
using engine::Colour4;
using engine::Point;
using engine::Rect;
using engine::Retained;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteVertex;
using engine::Texture;

class SpriteTest : public GfxFixture {
protected:
    // The base set-up runs first, because the files below go into its folder. If the sheet does
    // not load, the fatal assertion here keeps the test body from running, so the tests can use
    // its frames without checking for null.
    void SetUp() override {
        GfxFixture::SetUp();
        // The sides differ so that a swapped width and height would show.
        testing_support::writePng(folder(), "cake.png", 64, 32);
        testing_support::SheetFrame trimmed{"trimmed.png", Rect(0, 0, 10, 12), false, Point(1, -2), Size(16, 20)};
        testing_support::SheetFrame turned{"turned.png", Rect(11, 0, 20, 8), true};
        testing_support::writeSheet(folder(), "sheet", {trimmed, turned});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }

    // Gives the cache's own frame object, which lets tests compare identity as well as contents.
    static SpriteFrame* frameNamed(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

struct ContentSizeCase {
    const char* name;
    // A function rather than a finished sprite, because the cases are built when tests are
    // registered, before SetUp has written any file.
    std::function<Sprite*()> make;
    Size expected;
};

class SpriteContentSizeTest : public SpriteTest, public ::testing::WithParamInterface<ContentSizeCase> {};

// The size must be right as soon as the sprite exists, since layout code may ask for it before a
// first frame is drawn. Every way of making a sprite also puts the anchor in the middle.
TEST_P(SpriteContentSizeTest, IsRightWithoutAnyDrawing) {
    Sprite* sprite = GetParam().make();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), GetParam().expected);
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
}

// Trimmed frames report the size before trimming, and rotated frames their upright size. The last
// case shows that setting a new region on an existing sprite changes its content size as well.
INSTANTIATE_TEST_SUITE_P(
    Sources, SpriteContentSizeTest,
    ::testing::Values(
        ContentSizeCase{"Empty", [] { return Sprite::create(); }, Size()},
        ContentSizeCase{"File", [] { return Sprite::create("cake.png"); }, Size(64, 32)},
        ContentSizeCase{"FileRegion", [] { return Sprite::create("cake.png", Rect(4, 4, 10, 6)); }, Size(10, 6)},
        ContentSizeCase{
            "Texture",
            [] { return Sprite::createWithTexture(engine::TextureCache::getInstance()->addImage("cake.png")); },
            Size(64, 32)},
        ContentSizeCase{"TrimmedFrame", [] { return Sprite::createWithSpriteFrameName("trimmed.png"); }, Size(16, 20)},
        ContentSizeCase{"RotatedFrame", [] { return Sprite::createWithSpriteFrameName("turned.png"); }, Size(20, 8)},
        ContentSizeCase{"FrameObject",
                        [] {
                            return Sprite::createWithSpriteFrame(
                                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png"));
                        },
                        Size(16, 20)},
        ContentSizeCase{"NewRegion",
                        [] {
                            Sprite* sprite = Sprite::create("cake.png");
                            sprite->setTextureRect(Rect(0, 0, 5, 7));
                            return sprite;
                        },
                        Size(5, 7)}),
    [](const ::testing::TestParamInfo<ContentSizeCase>& info) { return std::string(info.param.name); });

// Every creation function reports failure by returning null, never a half-made sprite. Missing
// files and unknown frame names also leave a log line with the name.
TEST_F(SpriteTest, FailedCreationsReturnNull) {
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::create("missing.png", Rect(0, 0, 2, 2)), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing_frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_FALSE(logLinesWith("missing.png").empty());
    EXPECT_FALSE(logLinesWith("missing_frame.png").empty());
}

// When the sprite already exists, failure is reported by the return value instead. The object
// stays usable, with no texture and a zero size.
TEST_F(SpriteTest, AFailedFileLeavesAnInitialisedSpriteEmpty) {
    Sprite* sprite = Sprite::create();
    EXPECT_FALSE(sprite->initWithFile("missing.png"));
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(sprite->typeName(), "Sprite");
}

TEST_F(SpriteTest, SettingAFrameKeepsFlipsAndTheProgram) {
    Sprite* sprite = Sprite::create("cake.png");
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    // Any counted object will do here, because the test looks only at identity and the reference
    // count.
    Retained<engine::Node> program(engine::Node::create());
    sprite->setProgramState(program.get());
    EXPECT_EQ(program->referenceCount(), 3u);  // pool, test, sprite

    sprite->setSpriteFrame(frameNamed("trimmed.png"));
    EXPECT_EQ(sprite->getTexture(), frameNamed("trimmed.png")->getTexture());
    EXPECT_EQ(sprite->getContentSize(), Size(16, 20));
    // The region covers just the trimmed pixels, while the content size above includes the margins
    // that were cut off.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 10, 12));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getProgramState(), program.get());
    // The offset (1, -2) mirrors with the picture: from (4, 2) to (2, 6).
    EXPECT_EQ(sprite->getOffsetPosition(), Point(2, 6));

    // The second change goes by name and to a rotated frame, and the program must survive this
    // route too.
    sprite->setSpriteFrame("turned.png");
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getContentSize(), Size(20, 8));
    EXPECT_EQ(sprite->getProgramState(), program.get());
}

// Neither an unknown name nor a null frame may clear the sprite; it goes on showing the frame it
// had.
TEST_F(SpriteTest, AnUnknownFrameNameChangesNothing) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    sprite->setSpriteFrame("no_such_frame.png");
    // The cast spells out that the overload taking a frame is meant, not the one taking a name.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_TRUE(sprite->isFrameDisplayed(frameNamed("turned.png")));
    EXPECT_FALSE(logLinesWith("no_such_frame.png").empty());
}

TEST_F(SpriteTest, GivesAFrameOfWhatItShows) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    SpriteFrame* frame = sprite->getSpriteFrame();
    // The sprite hands out a newly made frame, not the cached one. For isFrameDisplayed to accept
    // it below, that check has to go by what the frame describes and not by its address.
    EXPECT_NE(frame, frameNamed("trimmed.png"));
    EXPECT_EQ(frame->getTexture(), sprite->getTexture());
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 10, 12));
    EXPECT_EQ(frame->getOffset(), Point(1, -2));
    EXPECT_EQ(frame->getOriginalSize(), Size(16, 20));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_FALSE(sprite->isFrameDisplayed(frameNamed("turned.png")));

    // A sprite without a texture still returns a frame, one whose texture is null. A sprite can be
    // made from that frame, whereas a null frame pointer makes creation fail.
    SpriteFrame* nothing = Sprite::create()->getSpriteFrame();
    EXPECT_EQ(nothing->getTexture(), nullptr);
    Sprite* copy = Sprite::createWithSpriteFrame(nothing);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size());
}

// The region (2, 2, 10, 10) was chosen for the old picture but stays when the texture changes. A
// sprite that had no texture has no region to keep, so it takes the whole 80 × 40 picture. If a
// file cannot be loaded, the previous texture remains.
TEST_F(SpriteTest, ANewTextureKeepsTheRegionUnlessThereIsNone) {
    testing_support::writePng(folder(), "other.png", 80, 40);
    Texture* other = engine::TextureCache::getInstance()->addImage("other.png");
    Sprite* sprite = Sprite::create("cake.png", Rect(2, 2, 10, 10));
    sprite->setTexture(other);
    EXPECT_EQ(sprite->getTexture(), other);
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 2, 10, 10));

    Sprite* empty = Sprite::create();
    empty->setTexture("other.png");
    EXPECT_EQ(empty->getContentSize(), Size(80, 40));
    empty->setTexture("missing.png");
    EXPECT_EQ(empty->getTexture(), other);
}

// The PNG texture uses premultiplied alpha and the JPEG one does not, so swapping them changes the
// default blending. Once a function has been set by hand, later texture changes must leave it
// alone.
TEST_F(SpriteTest, TheBlendFunctionFollowsTheTextureUntilSet) {
    testing_support::writeJpeg(folder(), "photo.jpg", 4, 4);
    Sprite* sprite = Sprite::create("cake.png");
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::alphaPremultiplied());
    sprite->setTexture("photo.jpg");
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::alphaNonPremultiplied());
    sprite->setBlendFunc(BlendFunc::additive());
    sprite->setTexture("cake.png");
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::additive());
}

// With premultiplied alpha the colour is scaled by the opacity: 255 × 128 / 255 = 128 in red.
// Otherwise red stays at 255 and only the alpha channel carries the 128.
TEST_F(SpriteTest, VertexColoursCarryColourAndOpacity) {
    testing_support::writeJpeg(folder(), "photo.jpg", 4, 4);
    Sprite* premultiplied = Sprite::create("cake.png");
    Sprite* straight = Sprite::create("photo.jpg");
    for (Sprite* sprite : {premultiplied, straight}) {
        sprite->setColour(Colour3(255, 0, 0));
        sprite->setOpacity(128);
    }
    EXPECT_EQ(premultiplied->getQuad().topLeft.colour, Colour4(128, 0, 0, 128));
    EXPECT_EQ(straight->getQuad().bottomRight.colour, Colour4(255, 0, 0, 128));
}

// The actions take effect through the scene's tick, so the sprite is first added to the running
// scene.
TEST_F(SpriteTest, FlipActionsReachTheSprite) {
    engine::Scene* scene = runScene();
    Sprite* sprite = Sprite::create("cake.png");
    scene->addChild(sprite);
    sprite->runAction(engine::FlipX::create(true));
    sprite->runAction(engine::FlipY::create(true));
    tick(0.1f);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
}

// A 4 × 3 picture whose corners have their own colours, on an 8 × 8 texture at (1, 1), stored
// upright or turned clockwise as sprite sheets store rotated frames.
const Colour4 topLeftColour{255, 0, 0, 255}, topRightColour{0, 255, 0, 255};
// All four differ, so a corner shown in the wrong place always gives the wrong colour.
const Colour4 bottomLeftColour{0, 0, 255, 255}, bottomRightColour{255, 255, 255, 255};

// The colour expected at a corner of the unflipped picture. The tests express a flip by inverting
// the matching argument.
Colour4 uprightCorner(bool right, bool top) {
    if (top) return right ? topRightColour : topLeftColour;
    return right ? bottomRightColour : bottomLeftColour;
}

// Rows run from the top down. Pixels outside the picture stay fully transparent and those inside
// that are not corners are opaque black, so sampling a wrong place matches none of the corner
// colours.
Texture* cornerTexture(bool rotated) {
    const int width = 4, height = 3, side = 8;
    std::vector<unsigned char> pixels(side * side * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour4 colour{0, 0, 0, 255};
            if ((x == 0 || x == width - 1) && (y == 0 || y == height - 1))
                colour = uprightCorner(x == width - 1, y == 0);
            // Turning clockwise sends the top row to the right-hand column: the top left (0, 0)
            // goes to (2, 0), the top right (3, 0) to (2, 3) and the bottom left (0, 2) to (0, 0).
            // The picture then takes up 3 × 4 pixels.
            int storedX = rotated ? height - 1 - y : x;
            int storedY = rotated ? x : y;
            // Adding 1 to both coordinates moves the picture to (1, 1); with four bytes a pixel,
            // the stored pixel (0, 0) begins at byte (1 × 8 + 1) × 4 = 36.
            unsigned char* p = pixels.data() + ((storedY + 1) * side + storedX + 1) * 4;
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
        }
    }
    engine::Image image;
    EXPECT_TRUE(image.initWithRgbaData(pixels, side, side, false));
    // Each orientation has its own key, so the two textures cannot be mistaken for each other in
    // the cache.
    return engine::TextureCache::getInstance()->addImage(image, rotated ? "corners turned" : "corners upright");
}

// The texture pixel a corner of the quad samples, half a pixel inside the quad.
Colour4 sampledAt(const Texture& texture, const engine::SpriteQuad& quad, const SpriteVertex& corner) {
    // Opposite corners average to the centre whichever way the quad is turned or flipped.
    float centreU = (quad.bottomLeft.u + quad.topRight.u) / 2;
    float centreV = (quad.bottomLeft.v + quad.topRight.v) / 2;
    // Vertex coordinates lie on pixel borders, so the sample moves half a pixel towards the
    // centre. On the 8-pixel texture, u = 1/8 gives 1.5 and pixel 1, while u = 5/8 gives 4.5 and
    // pixel 4, the last one inside. Without the step, the far corner would read pixel 5, outside
    // the picture.
    float x = corner.u * texture.getPixelsWide() + (centreU > corner.u ? 0.5f : -0.5f);
    float y = corner.v * texture.getPixelsHigh() + (centreV > corner.v ? 0.5f : -0.5f);
    return texture.getImage().getPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

struct QuadCase {
    bool rotated;
    bool flippedX;
    bool flippedY;
};

// Based on GfxFixture directly, as these tests paint their own texture and need no sheet.
class SpriteQuadTest : public GfxFixture, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(SpriteQuadTest, EachCornerShowsThePicturesCorner) {
    const QuadCase& c = GetParam();
    Texture* texture = cornerTexture(c.rotated);
    // The region is given by its upright size, 4 × 3, even when the texture holds it turned; the
    // rotated flag alone says how it is stored.
    Sprite* sprite = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(1, 1, 4, 3), c.rotated, Point(), Size(4, 3)));
    sprite->setFlippedX(c.flippedX);
    sprite->setFlippedY(c.flippedY);
    engine::SpriteQuad quad = sprite->getQuad();

    // Rotation and flips may change only the texture coordinates, so the positions are the same in
    // all cases. With nothing trimmed, the picture fills the quad from the origin.
    EXPECT_EQ(quad.bottomLeft.position, Point(0, 0));
    EXPECT_EQ(quad.topRight.position, Point(4, 3));
    // A horizontal flip makes the left corners show the picture's right side: with flippedX alone,
    // the top left corner must sample the top right colour.
    EXPECT_EQ(sampledAt(*texture, quad, quad.topLeft), uprightCorner(c.flippedX, !c.flippedY));
    EXPECT_EQ(sampledAt(*texture, quad, quad.topRight), uprightCorner(!c.flippedX, !c.flippedY));
    EXPECT_EQ(sampledAt(*texture, quad, quad.bottomLeft), uprightCorner(c.flippedX, c.flippedY));
    EXPECT_EQ(sampledAt(*texture, quad, quad.bottomRight), uprightCorner(!c.flippedX, c.flippedY));
}

// All eight combinations are listed because rotation swaps the texture's axes, and a flip that is
// right for an upright frame could then act along the wrong one.
INSTANTIATE_TEST_SUITE_P(Orientations, SpriteQuadTest,
                         ::testing::Values(QuadCase{false, false, false}, QuadCase{false, true, false},
                                           QuadCase{false, false, true}, QuadCase{false, true, true},
                                           QuadCase{true, false, false}, QuadCase{true, true, false},
                                           QuadCase{true, false, true}, QuadCase{true, true, true}),
                         [](const ::testing::TestParamInfo<QuadCase>& info) {
                             // Each combination gives a different name, such as
                             // "RotatedFlipXFlipY", as the test framework requires.
                             return std::string(info.param.rotated ? "Rotated" : "Upright") +
                                    (info.param.flippedX ? "FlipX" : "") + (info.param.flippedY ? "FlipY" : "");
                         });

TEST_F(SpriteTest, ATrimmedRegionSitsAtItsOffsetInTheQuad) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    engine::SpriteQuad quad = sprite->getQuad();
    // The lower left corner is the offset position, (3 + 1, 4 - 2), and the upper right adds the
    // trimmed size of 10 × 12 to it.
    EXPECT_EQ(quad.bottomLeft.position, Point(4, 2));
    EXPECT_EQ(quad.topRight.position, Point(14, 14));
    // Setting the content size by hand does not move the picture.
    sprite->setContentSize(Size(100, 100));
    EXPECT_EQ(sprite->getQuad().bottomLeft.position, Point(4, 2));
}

}  // namespace
}  // namespace gfx_test
