// The generated pack against its manifest: every picture loads through the game's decode
// routine at the size the manifest gives, every sheet holds its frames, sounds, music, video and
// fonts are what their names say, and the string table speaks both of the game's languages.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "AssetIndex.h"
#include "AssetPackFixture.h"
#include "engine/base/Utf8.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/media/VideoDecoder.h"
#include "foundation/AssetPipeline.h"
#include "foundation/CStrinCfg.h"
#include "promotion/CAdPopView.h"

namespace {

using asset_tests::assetIndex;
using asset_tests::assetPackFolder;
using asset_tests::IndexedAsset;

// Reads the file as it is stored, without the engine's decode routine. A file that cannot be
// opened gives an empty string, which the callers' size assertions turn into a failure.
std::string rawBytes(const std::string& path) {
    std::ifstream in(assetPackFolder() + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns copies in index order, so a caller may extend its list, as the sound test does with the
// music.
std::vector<IndexedAsset> assetsOfKind(const std::string& kind) {
    std::vector<IndexedAsset> found;
    for (const IndexedAsset& asset : assetIndex())
        if (asset.kind == kind) found.push_back(asset);
    return found;
}

// The pack against its manifest.
using AssetPackTest = asset_tests::AssetPackFixture;

TEST_F(AssetPackTest, EveryPictureLoadsThroughTheDecodeRoutineAtItsManifestSize) {
    std::vector<IndexedAsset> pictures = assetsOfKind("picture");
    // Guards against an empty or cut-off index, with which the loop could pass while checking
    // little or nothing.
    ASSERT_GT(pictures.size(), 100u);
    for (const IndexedAsset& asset : pictures) {
        engine::Image image = decodedPicture(asset.path);
        ASSERT_TRUE(image.isValid()) << asset.path << ": " << image.getError();
        EXPECT_EQ(image.getWidth(), asset.width) << asset.path;
        EXPECT_EQ(image.getHeight(), asset.height) << asset.path;
    }
}

TEST_F(AssetPackTest, DigitStripsHoldTenGlyphsOrElevenWithTheColonOfTheCell) {
    for (const IndexedAsset& asset : assetsOfKind("digits")) {
        // A look that starts with "11" marks the strip with the colon. The manifest gives the
        // width of one cell: at a width of 20, eleven glyphs need a picture 220 pixels wide.
        const int glyphs = asset.look.rfind("11", 0) == 0 ? 11 : 10;
        engine::Image image = decodedPicture(asset.path);
        ASSERT_TRUE(image.isValid()) << asset.path;
        EXPECT_EQ(image.getWidth(), asset.width * glyphs) << asset.path;
        EXPECT_EQ(image.getHeight(), asset.height) << asset.path;
    }
}

TEST_F(AssetPackTest, PicturesAreStoredScrambledWithThePipelineTag) {
    std::vector<std::string> pictures;
    for (const IndexedAsset& asset : assetIndex()) {
        if (asset.kind == "picture" || asset.kind == "digits") pictures.push_back(asset.path);
        // A sheet's path names its ".plist", so the texture beside it is checked instead:
        // "a.plist" leads to "a.png".
        if (asset.kind == "sheet") pictures.push_back(textureOf(asset.path));
    }
    const std::string tag(AssetPipeline::kScrambleTag, AssetPipeline::kScrambleTagSize);
    for (const std::string& path : pictures) {
        const std::string bytes = rawBytes(path);
        // For a file shorter than the tag, the subtraction below would wrap and substr would
        // throw.
        ASSERT_GT(bytes.size(), tag.size()) << path;
        EXPECT_EQ(bytes.substr(bytes.size() - tag.size()), tag) << path;
        // Scrambled, the file no longer starts as a PNG or a JPEG does.
        EXPECT_NE(bytes.substr(1, 3), "PNG") << path;
        EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xFF) << path;
    }
}

TEST_F(AssetPackTest, EverySheetHoldsItsFramesAtTheirSizesSomeTrimmedAndSomeRotated) {
    std::map<std::string, std::vector<IndexedAsset>> framesOf;
    // A frame listed for several sheets is expected in each of them.
    for (const IndexedAsset& frame : assetsOfKind("frame"))
        for (const std::string& sheet : frame.sheets) framesOf[sheet].push_back(frame);
    int rotated = 0;
    int trimmed = 0;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const IndexedAsset& sheet : assetsOfKind("sheet")) {
        // Frames are looked up by name alone, so those of the previous sheet must go first;
        // otherwise a frame missing from this sheet could be found in the last one.
        cache->removeSpriteFrames();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet.path)) << sheet.path;
        ASSERT_FALSE(framesOf[sheet.path].empty()) << sheet.path << " has no frame in the manifest";
        for (const IndexedAsset& asset : framesOf[sheet.path]) {
            engine::SpriteFrame* frame = cache->getSpriteFrameByName(asset.path);
            ASSERT_NE(frame, nullptr) << asset.path << " in " << sheet.path;
            EXPECT_EQ(frame->getOriginalSize(), engine::Size(asset.width, asset.height)) << asset.path;
            EXPECT_GT(frame->getRect().size.width, 0) << asset.path;
            EXPECT_GT(frame->getRect().size.height, 0) << asset.path;
            rotated += frame->isRotated() ? 1 : 0;
            // The rectangle keeps the upright size even for a rotated frame, so rotation alone
            // does not count as trimming.
            trimmed += frame->getRect().size != frame->getOriginalSize() ? 1 : 0;
        }
    }
    // Counted over all sheets together: a single sheet may have no rotated or trimmed frame.
    EXPECT_GT(rotated, 0);
    EXPECT_GT(trimmed, 0);
}

TEST_F(AssetPackTest, SoundsAndMusicAreInTheFormatsTheirNamesSay) {
    std::vector<IndexedAsset> sounds = assetsOfKind("sound");
    for (const IndexedAsset& music : assetsOfKind("music")) sounds.push_back(music);
    ASSERT_FALSE(sounds.empty());
    for (const IndexedAsset& asset : sounds) {
        const std::string bytes = rawBytes(asset.path);
        // A plain WAV header takes 44 bytes, so the file must hold more than that, and the fixed
        // offsets read below exist.
        ASSERT_GT(bytes.size(), 44u) << asset.path;
        if (asset.path.size() > 4 && asset.path.substr(asset.path.size() - 4) == ".wav") {
            EXPECT_EQ(bytes.substr(0, 4), "RIFF") << asset.path;
            EXPECT_EQ(bytes.substr(8, 4), "WAVE") << asset.path;
        } else {
            // An MP3 starts with an ID3 tag or directly with a frame, whose sync is eleven set
            // bits: 0xFF, then the top three bits of the next byte. A second byte of 0xFB passes,
            // as 0xFB & 0xE0 is 0xE0.
            const bool tagged = bytes.substr(0, 3) == "ID3";
            const bool frameSync =
                static_cast<unsigned char>(bytes[0]) == 0xFF && (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
            EXPECT_TRUE(tagged || frameSync) << asset.path << " is no MP3";
        }
    }
}

TEST_F(AssetPackTest, TheIntroVideoPlaysForAFewSecondsAtItsSize) {
    std::vector<IndexedAsset> videos = assetsOfKind("video");
    ASSERT_EQ(videos.size(), 1u);
    engine::VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(assetPackFolder() + videos[0].path));
    EXPECT_EQ(decoder.width(), videos[0].width);
    EXPECT_EQ(decoder.height(), videos[0].height);
    // The duration is optional, so it must be known to exist before it is dereferenced below.
    ASSERT_TRUE(decoder.duration().has_value());
    EXPECT_GE(*decoder.duration(), 2.0);
    EXPECT_LE(*decoder.duration(), 6.0);
}

TEST_F(AssetPackTest, TheStringTableHasTheGameKeysInChineseAndEnglishAndTheFontDrawsThem) {
    CStrinCfg table;
    FT_Library freetype = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&freetype), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(freetype, (assetPackFolder() + "fonts/jianti.ttf").c_str(), 0, &face), 0);
    for (const char* key : {"coinUnenough", "jewelUnenough", "saveTip", "saveFaild"}) {
        const std::string text = table[key];
        // A text equal to its own key counts as a missing entry.
        ASSERT_NE(text, key) << key << " is not in the string table";
        bool chinese = false;
        bool english = false;
        for (char32_t character : engine::decodeUtf8(text)) {
            // This range is the Unicode block of the CJK Unified Ideographs.
            chinese = chinese || (character >= 0x4E00 && character <= 0x9FFF);
            english = english || (character >= 'A' && character <= 'z');
            // Control characters such as line breaks need no glyph. For the others, index 0 is
            // FreeType's sign that the font lacks the character.
            if (character < ' ') continue;
            EXPECT_NE(FT_Get_Char_Index(face, character), 0u) << key << ": U+" << std::hex << int(character);
        }
        EXPECT_TRUE(chinese) << key;
        EXPECT_TRUE(english) << key;
    }
    // The face goes first, because closing the library also destroys the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(freetype);
}

// The relative luminance of a colour, 0 for black to 1 for white.
double luminanceOf(const engine::Colour4& colour) {
    // Undoes the sRGB curve, since the weights below apply to linear light: channel 128 is 0.502
    // of the range but gives about 0.216.
    auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

TEST_F(AssetPackTest, ThePromotionPopUpsWhiteGameNameSitsOnAPlateDarkEnoughToRead) {
    // One line of the name's 50-pixel type, centred where the pop-up puts the label (y upwards).
    constexpr int lineHeight = 60;
    for (const char* language : {"chinese/", "english/"}) {
        const std::string path = std::string(language) + CAdPopView::m_bgImage;
        engine::Image image = decodedPicture(path);
        ASSERT_TRUE(image.isValid()) << path;
        const int centreX = static_cast<int>(CAdPopView::m_namePos.x);
        // The label's y counts from the bottom and pixel rows from the top, so it is mirrored: in
        // a picture 600 high, y 200 is row 400.
        const int centreY = image.getHeight() - static_cast<int>(CAdPopView::m_namePos.y);
        const int halfWidth = static_cast<int>(CAdPopView::m_nameDim.width) / 2;
        // The lightest pixel decides, so one pale spot behind the name is enough to fail.
        double lightest = 0;
        for (int y = centreY - lineHeight / 2; y < centreY + lineHeight / 2; ++y)
            for (int x = centreX - halfWidth; x < centreX + halfWidth; ++x)
                lightest = std::max(lightest, luminanceOf(image.getPixel(x, y)));
        // White type needs a contrast of 4.5 to 1 to read at a glance.
        EXPECT_GE((1.0 + 0.05) / (lightest + 0.05), 4.5) << path << ": the lightest pixel behind the name";
    }
}

}  // namespace
