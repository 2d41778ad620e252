/*
 * Checks how sprite sheets on disk become named frames in the shared SpriteFrameCache. Most tests
 * write a sheet and its picture into the fixture's folder, load it with addSpriteFramesWithFile,
 * and look frames up by name to inspect their geometry, texture and identity. The later tests
 * follow the frames' lifetime through loading twice, removing by name or by sheet, and sprites
 * that outlive their sheet. Exact frame counts are expected throughout, so the cache has to be
 * empty when a test begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxFixture.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "support/PictureFixtures.h"

namespace gfx_test {
namespace {

using engine::Point;
using engine::Rect;
using engine::Retained;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using testing_support::SheetFrame;
using testing_support::SheetOptions;

// Common ground for the cache tests, including the parameterised ones derived from it.
class SpriteFrameCacheTest : public GfxFixture {
protected:
    SpriteFrameCache* frames() const { return SpriteFrameCache::getInstance(); }

    // Two frames side by side in a row, untrimmed, the second stored rotated.
    std::string writePairSheet(const std::string& base, const std::string& prefix, const SheetOptions& options = {}) {
        // The prefix keeps frame names apart between sheets: "cake_" gives "cake_1.png" and
        // "cake_2.png". Sizes are given upright, so the rotated 30 × 12 frame takes up 12 × 30
        // pixels in the picture.
        return testing_support::writeSheet(
            folder(), base,
            testing_support::framesInRow({{prefix + "1.png", Size(10, 20)}, {prefix + "2.png", Size(30, 12)}}, true),
            options);
    }
};

// A sheet written in one format: a plain frame, a rotated one and a trimmed one.
struct SheetFormatCase {
    int format;
    // Whether a frame written as rotated is expected to read back as rotated in this format.
    bool rotationKept;
};

class SheetFormatTest : public SpriteFrameCacheTest, public ::testing::WithParamInterface<SheetFormatCase> {};

// The same three frames go through every format, and all but the rotation flag must come out
// alike.
TEST_P(SheetFormatTest, ReadsFramesRotationAndTrimming) {
    SheetFrame plain{"plain.png", Rect(0, 0, 40, 30)};
    SheetFrame turned{"turned.png", Rect(41, 0, 20, 50), true};
    SheetFrame trimmed{"trimmed.png", Rect(0, 51, 10, 12), false, Point(1, -2), Size(16, 20)};
    SheetOptions options;
    options.format = GetParam().format;
    testing_support::writeSheet(folder(), "sheet", {plain, turned, trimmed}, options);

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 3u);

    SpriteFrame* first = frames()->getSpriteFrameByName("plain.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRect(), Rect(0, 0, 40, 30));
    EXPECT_FALSE(first->isRotated());
    EXPECT_EQ(first->getOffset(), Point());
    EXPECT_EQ(first->getOriginalSize(), Size(40, 30));
    ASSERT_NE(first->getTexture(), nullptr);
    // The turned frame starts at x 41 and is stored 50 wide, since its 20 × 50 lies on its side,
    // which gives 91. The trimmed frame starts at y 51 and is 12 high, which gives 63.
    EXPECT_EQ(first->getTexture()->getContentSize(), Size(91, 63));
    // The frames use the texture held by the texture cache, not a copy of their own, so it can
    // also be found under the picture's name.
    EXPECT_EQ(first->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("sheet.png"));

    SpriteFrame* second = frames()->getSpriteFrameByName("turned.png");
    ASSERT_NE(second, nullptr);
    // The rectangle keeps the upright size, 20 × 50, whether or not the frame is rotated; code
    // that reads the texture has to swap the sides itself.
    EXPECT_EQ(second->getRect(), Rect(41, 0, 20, 50));
    EXPECT_EQ(second->isRotated(), GetParam().rotationKept);
    EXPECT_EQ(second->getTexture(), first->getTexture());

    SpriteFrame* third = frames()->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getRect(), Rect(0, 51, 10, 12));
    EXPECT_EQ(third->getOffset(), Point(1, -2));
    EXPECT_EQ(third->getOriginalSize(), Size(16, 20));

    Retained<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrameName("trimmed.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 20));
    // The trimmed picture is centred in the original size and then moved by its offset: (16 - 10)
    // / 2 + 1 = 4 across and (20 - 12) / 2 - 2 = 2 up.
    EXPECT_EQ(sprite->getOffsetPosition(), Point(4, 2));
}

// Formats 0 and 1 have no rotation: the writer leaves it out, so the frame reads upright.
INSTANTIATE_TEST_SUITE_P(Formats, SheetFormatTest,
                         ::testing::Values(SheetFormatCase{0, false}, SheetFormatCase{1, false},
                                           SheetFormatCase{2, true}, SheetFormatCase{3, true}),
                         [](const ::testing::TestParamInfo<SheetFormatCase>& info) {
                             return "Format" + std::to_string(info.param.format);
                         });

// The frame has no offset entry, so the offset is worked out from where the cut-out lay in the
// source. Its centre is at 4 + 5 = 9 across, 1 right of the middle 8, and at 6 + 6 = 12 from the
// top, 2 below the middle 10. As the offset's y axis points up, the result is (1, -2).
TEST_F(SpriteFrameCacheTest, TheSourceColourRectStandsInForAMissingOffset) {
    std::string xml = R"(<plist><dict><key>frames</key><dict>
        <key>a.png</key><dict>
          <key>frame</key><string>{{0,0},{10,12}}</string>
          <key>rotated</key><false/>
          <key>sourceColorRect</key><string>{{4,6},{10,12}}</string>
          <key>sourceSize</key><string>{16,20}</string>
        </dict></dict>
        <key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)";
    writeBytes("old.plist", std::vector<unsigned char>(xml.begin(), xml.end()));
    // A sheet loads only together with its picture, so even a test about offsets has to write one.
    testing_support::writePng(folder(), "old.png", 10, 12);
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("old.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("a.png")->getOffset(), Point(1, -2));
}

// An alias leads to the very same frame object, not to an equal one. Aliases belong to the sheet
// too: removing the sheet must take them along, or the count would not fall to 0.
TEST_F(SpriteFrameCacheTest, AliasesNameTheSameFrame) {
    SheetFrame frame{"cup.png", Rect(0, 0, 8, 8)};
    frame.aliases = {"cup_copy.png", "cup_again.png"};
    SheetOptions options;
    options.format = 3;
    testing_support::writeSheet(folder(), "aliased", {frame}, options);
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("aliased.plist"));
    SpriteFrame* original = frames()->getSpriteFrameByName("cup.png");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("cup_copy.png"), original);
    EXPECT_EQ(frames()->getSpriteFrameByName("cup_again.png"), original);
    frames()->removeSpriteFramesFromFile("aliased.plist");
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
}

struct TextureNameCase {
    const char* name;
    // Is put directly in front of the file name, so it is either empty or ends with a slash.
    std::string sheetFolder;
    SheetOptions options;
    std::string texturePath;  // relative to the test folder
};

class SheetTextureTest : public SpriteFrameCacheTest, public ::testing::WithParamInterface<TextureNameCase> {};

// The key is compared as a full path, which shows the folder the texture was taken from. A picture
// name inside a sheet is resolved against the sheet's folder, so "atlas.png" in a sheet under
// "img/" means "img/atlas.png".
TEST_P(SheetTextureTest, TheTextureLiesBesideTheSheet) {
    const TextureNameCase& c = GetParam();
    testing_support::writeSheet(folder() + c.sheetFolder, "ui", {SheetFrame{"button.png", Rect(0, 0, 4, 4)}},
                                c.options);
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(c.sheetFolder + "ui.plist"));
    EXPECT_EQ(engine::TextureCache::getInstance()->getKeyForTexture(
                  frames()->getSpriteFrameByName("button.png")->getTexture()),
              folder() + c.texturePath);
}

// Builds the options in one expression, as the parameter list below needs.
SheetOptions namedTexture(const std::string& name, bool real) {
    SheetOptions options;
    options.textureFileName = name;
    options.realTextureFileName = real;
    return options;
}

// The first two cases expect a picture named after the sheet, the last two the name given in the
// options.
INSTANTIATE_TEST_SUITE_P(
    Names, SheetTextureTest,
    ::testing::Values(TextureNameCase{"TopFolder", "", namedTexture("", false), "ui.png"},
                      TextureNameCase{"SubFolder", "img/dlgs/", namedTexture("", false), "img/dlgs/ui.png"},
                      TextureNameCase{"OtherName", "img/", namedTexture("atlas.png", false), "img/atlas.png"},
                      TextureNameCase{"RealNameWins", "img/", namedTexture("real.png", true), "img/real.png"}),
    [](const ::testing::TestParamInfo<TextureNameCase>& info) { return std::string(info.param.name); });

// The sheet's own picture is never written, so loading succeeds only if the cache uses the given
// path instead. That path counts from the test folder, and the width of 60 identifies the picture.
TEST_F(SpriteFrameCacheTest, AnExplicitTextureFileReplacesTheNamedOne) {
    SheetOptions options;
    options.writeTexture = false;
    writePairSheet("cakes", "cake_", options);
    testing_support::writePng(folder(), "pictures/cakes_hd.png", 60, 40);
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("cakes.plist", "pictures/cakes_hd.png"));
    EXPECT_EQ(frames()->getSpriteFrameByName("cake_1.png")->getTexture()->getPixelsWide(), 60);
}

// The sheet itself is readable and only its picture is missing. Loading is all or nothing: no
// frame is added, the sheet does not count as loaded, and the log names the picture.
TEST_F(SpriteFrameCacheTest, ASheetWithoutItsTextureAddsNothing) {
    SheetOptions options;
    options.writeTexture = false;
    writePairSheet("lost", "lost_", options);
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("lost.plist"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(logLinesWith("lost.png").empty());
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("lost.plist"));
}

// A file that parses as a property list can still be something else; without frames it is refused,
// and the log says why.
TEST_F(SpriteFrameCacheTest, MissingOrForeignFilesAreNotSheets) {
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("absent.plist"));
    std::string xml = "<plist><dict><key>particles</key><integer>3</integer></dict></plist>";
    writeBytes("particles.plist", std::vector<unsigned char>(xml.begin(), xml.end()));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("particles.plist"));
    EXPECT_FALSE(logLinesWith("not a sprite sheet").empty());
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
}

// Sprites may hold frames from the first load, so a second load must succeed without putting new
// objects in their place. Comparing the pointers shows this, where comparing rectangles would not.
TEST_F(SpriteFrameCacheTest, AddingASheetTwiceKeepsTheFramesSpritesShow) {
    writePairSheet("bowl", "bowl_");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("bowl.plist"));
    SpriteFrame* before = frames()->getSpriteFrameByName("bowl_1.png");
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("bowl.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("bowl.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("bowl_1.png"), before);
    EXPECT_EQ(frames()->getSpriteFrameCount(), 2u);
}

// A sheet counts as loaded only while all its frames are present, so removing one frame makes the
// next load do real work. That load fills the gap and leaves the surviving frame object as it was.
TEST_F(SpriteFrameCacheTest, AddingASheetAgainRestoresFramesRemovedOneByOne) {
    writePairSheet("bowl", "bowl_");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("bowl.plist"));
    SpriteFrame* kept = frames()->getSpriteFrameByName("bowl_2.png");
    frames()->removeSpriteFrameByName("bowl_1.png");
    EXPECT_EQ(frames()->getSpriteFrameByName("bowl_1.png"), nullptr);
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("bowl.plist"));

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("bowl.plist"));
    EXPECT_NE(frames()->getSpriteFrameByName("bowl_1.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("bowl_2.png"), kept);
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("bowl.plist"));
}

// Both sheets have a "cup_1.png", 10 × 20 in the first and 5 × 5 in the second. The frame already
// present wins, so it still belongs to the first sheet, and removing the second takes away
// "bow.png" alone.
TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyTheFramesItAdded) {
    writePairSheet("first", "cup_");
    testing_support::writeSheet(folder(), "second",
                                testing_support::framesInRow({{"cup_1.png", Size(5, 5)}, {"bow.png", Size(6, 6)}}));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("first.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("second.plist"));
    SpriteFrame* shared = frames()->getSpriteFrameByName("cup_1.png");
    EXPECT_EQ(shared->getRect().size, Size(10, 20));

    frames()->removeSpriteFramesFromFile("second.plist");
    EXPECT_EQ(frames()->getSpriteFrameByName("cup_1.png"), shared);
    EXPECT_NE(frames()->getSpriteFrameByName("cup_2.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("bow.png"), nullptr);

    frames()->removeSpriteFramesFromFile("first.plist");
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    // Removing a sheet that was never added has no effect; the call only has to return.
    frames()->removeSpriteFramesFromFile("never.plist");
}

TEST_F(SpriteFrameCacheTest, ASpriteKeepsItsFrameAfterTheSheetIsRemoved) {
    writePairSheet("oven", "oven_");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("oven.plist"));
    Retained<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrameName("oven_2.png"));
    // The sheet, the cached textures and the pool are given up in turn, so that what the sprite
    // itself holds is all that keeps the picture alive.
    frames()->removeSpriteFramesFromFile("oven.plist");
    engine::TextureCache::getInstance()->removeAllTextures();
    drainPool();
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The first frame's width, a gap of one pixel, and the stored width of the second frame, which
    // is its upright height because it is rotated.
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 10 + 1 + 12);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 12));
}

TEST_F(SpriteFrameCacheTest, RemovesFramesThatNothingElseHolds) {
    writePairSheet("tray", "tray_");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("tray.plist"));
    // This reference marks the first frame as used; the second has no holder besides the cache.
    Retained<SpriteFrame> held(frames()->getSpriteFrameByName("tray_1.png"));
    // References still waiting in the pool would count as holders, so they have to go before
    // unused frames are looked for.
    drainPool();
    frames()->removeUnusedSpriteFrames();
    EXPECT_EQ(frames()->getSpriteFrameByName("tray_1.png"), held.get());
    EXPECT_EQ(frames()->getSpriteFrameByName("tray_2.png"), nullptr);
}

}  // namespace
}  // namespace gfx_test
