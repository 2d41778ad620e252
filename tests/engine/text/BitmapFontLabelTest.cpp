/*
 * Tests loading bitmap fonts from their text format and the labels built on them. One fixture
 * writes a matching picture and font file into a temporary folder before each test; its tests then
 * go through the font cache or BitmapFontLabel::create and compare sizes, glyph boxes and log
 * lines with numbers worked out from the constants at the top. A second, parameterised suite hands
 * font text straight to BitmapFont::createWithText, so it needs no files, and pairs each malformed
 * input with a fragment its error message must contain.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/base/ReleasePool.h"
#include "engine/gfx/Texture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/FontCache.h"

namespace {

using engine::BitmapFont;
using engine::BitmapFontLabel;
using engine::Size;

const std::string info = "info face=\"Round Hand\" size=32 bold=0 italic=0 charset=\"\" padding=0,0,0,0\n";
const std::string common = "common lineHeight=40 base=30 scaleW=128 scaleH=64 pages=1 packed=0\n";
const std::string page = "page id=0 file=\"round.png\"\n";
// The advances are 22 for 'A' (65), 21 for 'V' (86), 17 for 'a' (97) and 10 for the space (32),
// which has no box. The widths expected below are sums of these, so changing one breaks several
// tests.
const std::string chars =
    "chars count=4\n"
    "char id=65 x=0 y=0 width=20 height=26 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15\n"
    "char id=86 x=20 y=0 width=20 height=26 xoffset=0 yoffset=4 xadvance=21 page=0 chnl=15\n"
    "char id=97 x=40 y=0 width=16 height=18 xoffset=1 yoffset=12 xadvance=17 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
const std::string kerning = "kernings count=1\nkerning first=65 second=86 amount=-4\n";
// Namespace-scope strings are initialised in the order they are defined within a source file, so
// this one has to stay below the pieces it joins.
const std::string goodFont = info + common + page + chars + kerning;

class BitmapFontLabelTest : public testing_support::TextFixture {
protected:
    // The base set-up creates the temporary folder, so it has to run before anything is written.
    // The picture is 128 × 64 to agree with scaleW and scaleH in the common line.
    void SetUp() override {
        TextFixture::SetUp();
        writePicture("fonts/round.png", 128, 64);
        writeText("fonts/round.fnt", goodFont);
    }
};

TEST_F(BitmapFontLabelTest, ReadsTheFontsLinesAndPages) {
    BitmapFont* font = engine::FontCache::getInstance()->getBitmapFont("fonts/round.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFaceName(), "Round Hand");
    EXPECT_EQ(font->getFontSize(), 32);
    EXPECT_FLOAT_EQ(font->lineHeight(), 40);
    EXPECT_FLOAT_EQ(font->getBase(), 30);
    EXPECT_EQ(font->getCharacterCount(), 4u);
    // The font names its page just "round.png"; the path that comes back is beside the font file.
    EXPECT_EQ(font->getPagePaths(), std::vector<std::string>{folder() + "fonts/round.png"});
    // Kerning pairs are ordered: "AV" is pulled together by 4, while "VA" has no entry and gives
    // 0.
    EXPECT_FLOAT_EQ(font->kerning(U'A', U'V'), -4);
    EXPECT_FLOAT_EQ(font->kerning(U'V', U'A'), 0);
    // A second request for the same file has to return the same object, not merely an equal one.
    EXPECT_EQ(font, engine::FontCache::getInstance()->getBitmapFont("fonts/round.fnt"));
}

TEST_F(BitmapFontLabelTest, SizesFollowAdvancesKerningAndLineHeight) {
    BitmapFontLabel* label = BitmapFontLabel::create("AVa", "fonts/round.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(22 - 4 + 21 + 17, 40));
    label->setString("a\naa");
    // The wider second line sets the width, 17 + 17 = 34, and two lines of 40 give the height.
    EXPECT_EQ(label->getContentSize(), Size(34, 80));
    EXPECT_EQ(label->typeName(), "BitmapFontLabel");
}

TEST_F(BitmapFontLabelTest, GlyphsSitAtTheirOffsetsAndPointAtTheirTexels) {
    BitmapFontLabel* label = BitmapFontLabel::create("Aa", "fonts/round.fnt");
    ASSERT_EQ(label->getGlyphs().size(), 2u);
    // Line top at 40: 'A' is 4 below it and 26 high, 'a' 12 below and 18 high.
    EXPECT_EQ(label->getGlyphs()[0].rect, engine::Rect(1, 10, 20, 26));
    // 'a' starts after the 22 that 'A' advances, plus its own xoffset of 1. Its bottom is 40 - 12
    // - 18 = 10, level with that of 'A', since both end 30 below the line top, at the font's base.
    EXPECT_EQ(label->getGlyphs()[1].rect, engine::Rect(23, 10, 16, 18));
    EXPECT_EQ(label->getGlyphs()[1].sourceRect, engine::Rect(40, 0, 16, 18));
    ASSERT_NE(label->getPageTexture(0), nullptr);
    EXPECT_EQ(label->getPageTexture(0)->getContentSize(), Size(128, 64));
    // The font has page 0 alone, so the next index gives null.
    EXPECT_EQ(label->getPageTexture(1), nullptr);
}

TEST_F(BitmapFontLabelTest, CharactersTheFontLacksAreSkipped) {
    BitmapFontLabel* label = BitmapFontLabel::create("a?a", "fonts/round.fnt");
    // '?' adds neither an advance nor a glyph, which leaves 17 + 17.
    EXPECT_EQ(label->getContentSize(), Size(34, 40));
    EXPECT_EQ(label->getGlyphs().size(), 2u);
}

TEST_F(BitmapFontLabelTest, WrapsAtTheMaximumLineWidth) {
    // Two words and a space take 34 + 10 + 34 = 78 and fit in 80; the third word has to wrap. The
    // label then reports the limit of 80 as its width, not the 78 in use.
    BitmapFontLabel* label = BitmapFontLabel::create("aa aa aa", "fonts/round.fnt", 80);
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(80, 80));
}

TEST_F(BitmapFontLabelTest, MissingFontFileGivesNull) {
    EXPECT_EQ(BitmapFontLabel::create("a", "fonts/none.fnt"), nullptr);
    EXPECT_EQ(logLinesWith("fonts/none.fnt").size(), 1u);
}

TEST_F(BitmapFontLabelTest, MissingPagePictureGivesNull) {
    // The text parses, as the case without info and kerning lines shows, so the failure comes from
    // the page picture.
    writeText("fonts/nopage.fnt", common + "page id=0 file=\"gone.png\"\n" + chars);
    EXPECT_EQ(BitmapFontLabel::create("a", "fonts/nopage.fnt"), nullptr);
    EXPECT_FALSE(logLinesWith("gone.png").empty());
}

struct FontFileCase {
    const char* name;
    std::string text;
    // Empty for a good file; otherwise a part of the reason it is refused.
    std::string refusal;
};

class BitmapFontFiles : public ::testing::TestWithParam<FontFileCase> {};

TEST_P(BitmapFontFiles, LoadOrFailCleanly) {
    std::string error;
    BitmapFont* font = BitmapFont::createWithText(GetParam().text, "fonts", &error);
    if (GetParam().refusal.empty()) {
        EXPECT_NE(font, nullptr) << error;
    } else {
        EXPECT_EQ(font, nullptr);
        // Matching a fragment leaves the rest of the message free to change, yet still proves the
        // file was refused for the intended reason.
        EXPECT_NE(error.find(GetParam().refusal), std::string::npos) << error;
    }
    // This suite has no engine fixture around it, so the pool is drained here, after the last use
    // of font.
    engine::ReleasePool::instance().drain();
}

// The good cases show what may vary: info, kerning and even chars can be absent, and pages may be
// listed out of order as long as their ids run from 0. "binaryFile" passes its length of 7 because
// the string would otherwise end at the first zero byte. "charCodeTooLarge" lies above the last
// Unicode code point, 1114111, and "hugeNumber" does not fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontFiles,
    ::testing::Values(
        FontFileCase{"complete", goodFont, ""}, FontFileCase{"withoutInfoOrKerning", common + page + chars, ""},
        FontFileCase{"crlfLineEnds", "common lineHeight=40\r\npage id=0 file=\"a b.png\"\r\n", ""},
        FontFileCase{"unknownLinesIgnored", common + page + "future thing=1\n", ""},
        FontFileCase{"twoPages",
                     "common lineHeight=40 pages=2\npage id=1 file=\"b.png\"\npage id=0 file=\"a.png\"\n" +
                         std::string("char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=1\n"),
                     ""},
        FontFileCase{"empty", "", "common"}, FontFileCase{"noCommonLine", page + chars, "common"},
        FontFileCase{"binaryFile", std::string("BMF\x03\x01\x00\x00", 7), "common"},
        FontFileCase{"xmlFile", "<?xml version=\"1.0\"?>\n<font><common lineHeight=\"40\"/></font>\n", "token"},
        FontFileCase{"noLineHeight", "common base=30\n" + page, "lineHeight"},
        FontFileCase{"zeroLineHeight", "common lineHeight=0\n" + page, "lineHeight"},
        FontFileCase{"lineHeightNotANumber", "common lineHeight=tall\n" + page, "lineHeight"},
        FontFileCase{"lineHeightWithTrailingText", "common lineHeight=40px\n" + page, "lineHeight"},
        FontFileCase{"noPage", common + chars, "page"}, FontFileCase{"pageWithoutFile", common + "page id=0\n", "file"},
        FontFileCase{"pagesNotFromZero", "common lineHeight=40\npage id=1 file=\"a.png\"\n", "numbered"},
        FontFileCase{"pageCountDisagrees", "common lineHeight=40 pages=2\n" + page, "pages"},
        FontFileCase{"pageListedTwice", common + page + page, "twice"},
        FontFileCase{"charOnMissingPage",
                     common + page + "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n",
                     "page 3"},
        FontFileCase{"charWithoutAdvance", common + page + "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0\n",
                     "xadvance"},
        FontFileCase{"charWithNegativeSize",
                     common + page + "char id=65 x=0 y=0 width=-1 height=1 xoffset=0 yoffset=0 xadvance=1\n", "range"},
        FontFileCase{"charCodeTooLarge",
                     common + page + "char id=99999999 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
                     "range"},
        FontFileCase{"hugeNumber", "common lineHeight=99999999999999999999\n" + page, "lineHeight"},
        FontFileCase{"unclosedQuote", common + "page id=0 file=\"round.png\n", "quote"},
        FontFileCase{"kerningWithoutAmount", common + page + "kerning first=65 second=86\n", "amount"}),
    [](const ::testing::TestParamInfo<FontFileCase>& info) { return std::string(info.param.name); });

}  // namespace
