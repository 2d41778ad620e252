/*
 * Checks how a nine-slice sprite splits a picture into cells, places them at a chosen size and
 * maps them onto the texture. The free helpers reduce the sprite's quads to rectangles, a total
 * area or expected texture coordinates, so the tests compare geometry without depending on the
 * order of the quads. Pictures and sheets are written into the fixture's folder first and then
 * loaded by name, so writing has to come before creation. Two parameterised suites run one body
 * over upright and rotated sheet frames, and over the ways in which a picture can be missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NineSliceSprite.h"
#include "support/PictureFixtures.h"

namespace ui_test {
namespace {

using engine::Colour3;
using engine::NineSliceSprite;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::SpriteQuad;
using engine::SpriteVertex;

// The rectangle a quad covers in the nine-slice's space.
Rect placementOf(const SpriteQuad& quad) {
    // Reads just two opposite corners, so the result is right for a quad whose sides run along the
    // axes. The origin is the lower-left corner, with y growing upwards.
    return {quad.bottomLeft.position, Size(quad.topRight.position.x - quad.bottomLeft.position.x,
                                           quad.topRight.position.y - quad.bottomLeft.position.y)};
}

// Gives one rectangle per quad, in the order of getQuads(). The tests look cells up with holds(),
// so they don't rely on that order.
std::vector<Rect> placements(const NineSliceSprite* sprite) {
    std::vector<Rect> rects;
    for (const SpriteQuad& quad : sprite->getQuads()) rects.push_back(placementOf(quad));
    return rects;
}

// Adds up the cells one by one, so an overlap counts twice and a gap counts as nothing. Comparing
// the sum with width × height shows whether the cells tile the sprite.
float coveredArea(const NineSliceSprite* sprite) {
    float area = 0;
    for (const Rect& r : placements(sprite)) area += r.size.width * r.size.height;
    return area;
}

// The origin is compared with a tolerance, but the width and height must match exactly.
bool holds(const std::vector<Rect>& rects, const Rect& wanted) {
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
        return r.origin.near(wanted.origin) && r.size.width == wanted.size.width && r.size.height == wanted.size.height;
    });
}

// The texture coordinates at a point of the whole picture, from the plain sprite's quad.
Point uvAt(const SpriteQuad& whole, const Point& fraction) {
    // Interpolates along the bottom and top edges by fraction.x, then between those two results by
    // fraction.y. Both u and v are mixed in both directions because in a rotated frame u changes
    // along the picture's height and v along its width. For example, the fraction (0.5, 0) gives
    // the middle of the bottom edge.
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    float bottomU = mix(whole.bottomLeft.u, whole.bottomRight.u, fraction.x);
    float bottomV = mix(whole.bottomLeft.v, whole.bottomRight.v, fraction.x);
    float topU = mix(whole.topLeft.u, whole.topRight.u, fraction.x);
    float topV = mix(whole.topLeft.v, whole.topRight.v, fraction.x);
    return {mix(bottomU, topU, fraction.y), mix(bottomV, topV, fraction.y)};
}

// Adds nothing to UiFixture. It gives the suite its name and serves as the base of the two
// parameterised fixtures below.
class NineSliceTest : public UiFixture {};

TEST_F(NineSliceTest, PictureFileKeepsItsOwnSizeUntilAPreferredSizeIsSet) {
    writePicture("panel.png", 30, 60);
    NineSliceSprite* panel = NineSliceSprite::create("panel.png");

    ASSERT_TRUE(panel->hasPicture());
    EXPECT_EQ(panel->getContentSize(), Size(30, 60));
    EXPECT_EQ(panel->getOriginalSize(), Size(30, 60));
    EXPECT_EQ(panel->getQuads().size(), 9u);
    // The nine cells must add up to 30 × 60 = 1800 before a size is set, and to 100 × 90 = 9000
    // after it.
    EXPECT_FLOAT_EQ(coveredArea(panel), 30 * 60);

    panel->setPreferredSize(Size(100, 90));
    EXPECT_EQ(panel->getContentSize(), Size(100, 90));
    EXPECT_EQ(panel->getPreferredSize(), Size(100, 90));
    EXPECT_FLOAT_EQ(coveredArea(panel), 100 * 90);
}

TEST_F(NineSliceTest, CornersKeepTheirSizeAndTheCentreStretches) {
    writePicture("panel.png", 30, 60);
    NineSliceSprite* panel = NineSliceSprite::create("panel.png");
    panel->setContentSize(Size(100, 90));

    // The default centre is the middle third: corners of 10 × 20.
    std::vector<Rect> cells = placements(panel);
    EXPECT_TRUE(holds(cells, Rect(0, 0, 10, 20)));
    EXPECT_TRUE(holds(cells, Rect(90, 70, 10, 20)));
    // The centre takes what the borders leave: 100 - 10 - 10 = 80 across and 90 - 20 - 20 = 50 up,
    // starting at (10, 20).
    EXPECT_TRUE(holds(cells, Rect(10, 20, 80, 50)));
    // An edge cell stretches along one axis. The left edge stays 10 wide and grows to 50 high, and
    // the top edge stays 20 high and grows to 80 wide.
    EXPECT_TRUE(holds(cells, Rect(0, 20, 10, 50)));
    EXPECT_TRUE(holds(cells, Rect(10, 70, 80, 20)));
}

// The insets measure y downwards from the top, while the cells are placed with y upwards. In a 20
// × 20 picture, Rect(2, 3, 14, 12) leaves 20 - 2 - 14 = 4 on the right and 20 - 3 - 12 = 5 at the
// bottom.
TEST_F(NineSliceTest, CapInsetsNameTheCentreCellFromTheTopLeftCorner) {
    writePicture("frame.png", 20, 20);
    // Borders: 2 left, 4 right, 3 top, 5 bottom.
    NineSliceSprite* frame = NineSliceSprite::create("frame.png", Rect(2, 3, 14, 12));
    frame->setPreferredSize(Size(600, 850));

    EXPECT_EQ(frame->getCapInsets(), Rect(2, 3, 14, 12));
    std::vector<Rect> cells = placements(frame);
    // The lower-left cell has the bottom border's height of 5. Mixing up the two y directions
    // would give it the top border's 3.
    EXPECT_TRUE(holds(cells, Rect(0, 0, 2, 5)));
    // The upper-right cell starts at 600 - 4 = 596 and 850 - 3 = 847. The centre below spans 600 -
    // 2 - 4 = 594 by 850 - 3 - 5 = 842.
    EXPECT_TRUE(holds(cells, Rect(596, 847, 4, 3)));
    EXPECT_TRUE(holds(cells, Rect(2, 5, 594, 842)));
}

TEST_F(NineSliceTest, BordersShrinkInProportionWhenThePreferredSizeIsTooSmall) {
    writePicture("panel.png", 30, 30);
    NineSliceSprite* panel = NineSliceSprite::create("panel.png");
    panel->setPreferredSize(Size(10, 40));

    // Across, the borders (10 + 10) shrink to 5 each and the centre column vanishes.
    std::vector<Rect> cells = placements(panel);
    // Two columns by three rows remain, because a column without width yields no quads. Upwards,
    // the borders (10 + 10) fit into 40 and keep their size, with a centre row of 20.
    EXPECT_EQ(cells.size(), 6u);
    EXPECT_TRUE(holds(cells, Rect(0, 0, 5, 10)));
    EXPECT_TRUE(holds(cells, Rect(5, 30, 5, 10)));
    EXPECT_FLOAT_EQ(coveredArea(panel), 10 * 40);
}

// The name becomes part of the test's name, so it has to be unique in the suite and made of
// letters, digits or underscores.
struct FrameCase {
    const char* name;
    bool rotated;
};

class NineSliceFrameTest : public NineSliceTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(NineSliceFrameTest, CellsSampleThePictureWhereThePlainSpriteDoes) {
    // The filler takes the sheet's corner and the panel starts at (9, 2), so a cell that ignored
    // the frame's offset would sample the wrong texels.
    testing_support::SheetFrame filler{"filler.png", Rect(0, 0, 8, 8)};
    testing_support::SheetFrame panel{"panel.png", Rect(9, 2, 24, 12), GetParam().rotated};
    testing_support::writeSheet(folder(), "sheet", {filler, panel});
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));

    // These insets leave four different borders: 4 left, 24 - 4 - 12 = 8 right, 3 top and 12 - 3 -
    // 5 = 4 bottom, apart from left and bottom being equal.
    NineSliceSprite* sliced = NineSliceSprite::createWithSpriteFrameName("panel.png", Rect(4, 3, 12, 5));
    ASSERT_TRUE(sliced->hasPicture());
    // The size is that of the upright picture in both cases. Rotation in the sheet must not swap
    // width and height.
    EXPECT_EQ(sliced->getContentSize(), Size(24, 12));
    SpriteQuad whole = engine::Sprite::createWithSpriteFrameName("panel.png")->getQuad();

    // At its own size the grid tiles the picture, so every corner of every cell must sample
    // the texture exactly where the plain sprite samples that point.
    for (const SpriteQuad& cell : sliced->getQuads()) {
        for (const SpriteVertex* vertex : {&cell.bottomLeft, &cell.bottomRight, &cell.topLeft, &cell.topRight}) {
            // Dividing by 24 and 12 works because the sprite still has its own size. The inner
            // corner at (4, 4) becomes the fraction (1/6, 1/3).
            Point fraction(vertex->position.x / 24, vertex->position.y / 12);
            Point expected = uvAt(whole, fraction);
            EXPECT_NEAR(vertex->u, expected.x, 1e-5) << "at " << vertex->position;
            EXPECT_NEAR(vertex->v, expected.y, 1e-5) << "at " << vertex->position;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, NineSliceFrameTest,
                         ::testing::Values(FrameCase{"upright", false}, FrameCase{"rotated", true}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// make is a plain function pointer, which accepts a lambda without captures. The sprite is thus
// created inside the test body, once the fixture is set up, and not while the parameter list is
// being built.
struct MissingCase {
    const char* name;
    NineSliceSprite* (*make)();
    const char* logged;
};

class NineSliceMissingTest : public NineSliceTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(NineSliceMissingTest, GivesAnEmptyHarmlessNineSliceAndOneLogLine) {
    NineSliceSprite* sprite = GetParam().make();

    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->hasPicture());
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_TRUE(sprite->getQuads().empty());
    EXPECT_EQ(sprite->getTexture(), nullptr);
    // The inner sprite exists even without a picture, so callers can reach it without a null
    // check.
    ASSERT_NE(sprite->getSprite(), nullptr);
    EXPECT_EQ(logLinesWith(GetParam().logged).size(), 1u);

    // It still behaves as a node: it can be sized, added and run actions.
    sprite->setPreferredSize(Size(50, 50));
    scene->addChild(sprite);
    tick();
    // A preferred size alone must not produce cells, since there is no picture to sample.
    EXPECT_TRUE(sprite->getQuads().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, NineSliceMissingTest,
    ::testing::Values(
        MissingCase{"file", [] { return NineSliceSprite::create("missing.png"); }, "missing.png"},
        MissingCase{"frame", [] { return NineSliceSprite::createWithSpriteFrameName("nope.png"); }, "nope.png"},
        MissingCase{"nullFrame", [] { return NineSliceSprite::createWithSpriteFrame(nullptr); }, "no sprite frame"},
        MissingCase{"emptyName", [] { return NineSliceSprite::create(std::string()); }, "no picture name"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

// Creating a nine-slice without naming a picture is a valid request, unlike the failed loads
// above, so the log stays empty.
TEST_F(NineSliceTest, DeliberatelyEmptyNineSliceLogsNothing) {
    NineSliceSprite* empty = NineSliceSprite::create();
    EXPECT_FALSE(empty->hasPicture());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(NineSliceTest, ColourAndOpacityTintEveryCellAndCascade) {
    writePicture("panel.png", 30, 30);
    NineSliceSprite* shadow = NineSliceSprite::create("panel.png");
    engine::Node* child = engine::Node::create();
    shadow->addChild(child);

    shadow->setColour(Colour3::grey);
    shadow->setOpacity(200);

    bool premultiplied = shadow->getTexture()->hasPremultipliedAlpha();
    // With premultiplied alpha the vertex colour is scaled by the opacity as well: 166 × 200 / 255
    // = 130 after integer division. Otherwise the channel stays at 166.
    std::uint8_t channel = premultiplied ? static_cast<std::uint8_t>(166 * 200 / 255) : 166;
    for (const SpriteQuad& quad : shadow->getQuads()) {
        EXPECT_EQ(quad.topLeft.colour, engine::Colour4(channel, channel, channel, 200));
        EXPECT_EQ(quad.bottomRight.colour, quad.topLeft.colour);
    }
    // The displayed colour is the plain tint, without the alpha factor that the vertices may
    // carry.
    EXPECT_EQ(shadow->getSprite()->getDisplayedColour(), Colour3::grey);
    // The child was given no colour or opacity of its own, so these values must come from its
    // parent.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(child->getDisplayedColour(), Colour3::grey);
}

TEST_F(NineSliceTest, ANewPictureKeepsTheInnerSpriteAndAnExplicitPreferredSize) {
    writePicture("small.png", 10, 10);
    writePicture("large.png", 40, 20);
    NineSliceSprite* panel = NineSliceSprite::create("small.png");
    engine::Sprite* inner = panel->getSprite();
    // Just the pointer is compared later, so a plain node can act as the program state. Retained
    // keeps it alive until the checks are done.
    engine::Retained<engine::RefCounted> program(engine::Node::create());
    inner->setProgramState(program.get());

    panel->initWithFile("large.png");
    // No preferred size has been set yet, so the content size follows the new picture.
    EXPECT_EQ(panel->getContentSize(), Size(40, 20));
    // Loading reuses the inner sprite. Replacing it would lose the program state and leave
    // pointers held by callers stale.
    EXPECT_EQ(panel->getSprite(), inner);
    EXPECT_EQ(inner->getProgramState(), program.get());
    EXPECT_EQ(inner->getTexture(), panel->getTexture());

    panel->setPreferredSize(Size(70, 70));
    panel->initWithFile("small.png");
    // Once a preferred size is set, a new picture changes the original size but not the content
    // size.
    EXPECT_EQ(panel->getContentSize(), Size(70, 70));
    EXPECT_EQ(panel->getOriginalSize(), Size(10, 10));
}

TEST_F(NineSliceTest, RegionOfAFileIsSlicedOnItsOwn) {
    writePicture("atlas.png", 64, 64);
    NineSliceSprite* part = NineSliceSprite::create("atlas.png", Rect(16, 16, 32, 16), Rect());
    ASSERT_TRUE(part->hasPicture());
    EXPECT_EQ(part->getContentSize(), Size(32, 16));
    // The search starts from the opposite extremes, so the first quads replace both values.
    // Without quads they would stay at 1 and 0 and the checks would fail.
    float minU = 1, maxU = 0;
    for (const SpriteQuad& quad : part->getQuads()) {
        minU = std::min({minU, quad.bottomLeft.u, quad.topLeft.u});
        maxU = std::max({maxU, quad.bottomRight.u, quad.topRight.u});
    }
    // The region spans pixels 16 to 48 of 64 across, which is 0.25 to 0.75 in texture coordinates.
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 0.75f);
}

}  // namespace
}  // namespace ui_test
