/*
 * Checks how a text label measures, wraps, aligns and draws its glyphs, and how it picks the font
 * face behind them. Most tests build a label from a string, a font name and a size, then compare
 * its content size, line count or glyph boxes with the metrics of its face or with a second label.
 * Expected values are taken from the face or bounded loosely, so few pixel counts are written
 * down. The font tests share one cache through its singleton, and read the log lines the fixture
 * collects to tell a reported fallback from a silent one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "TextFixture.h"
#include "engine/text/FontCache.h"
#include "engine/text/TrueTypeLabel.h"

namespace {

using engine::HorizontalAlignment;
using engine::Size;
using engine::TrueTypeLabel;
using engine::VerticalAlignment;

// This is a path relative to the assets directory, as the default path test shows by putting the
// source directory and "/assets/" in front of it.
const std::string defaultFont = engine::FontCache::bundledDefaultFont;
const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87";  // two ideographs DejaVu has no glyphs for

class TrueTypeLabelTest : public testing_support::TextFixture {
protected:
    // Lays the text out as an unbounded label, so the result is the natural width of its widest
    // line. The size must match that of the label it is compared with, since widths scale with it.
    float widthOf(const std::string& text, float size = 30) {
        return TrueTypeLabel::create(text, defaultFont, size)->getContentSize().width;
    }
};

TEST_F(TrueTypeLabelTest, WidthsGrowWithTheText) {
    const float one = widthOf("i");
    EXPECT_GT(one, 0);
    EXPECT_LT(one, widthOf("ii"));
    EXPECT_LT(widthOf("ii"), widthOf("iii"));
    // A proportional face: three wide letters take more room than three narrow ones.
    EXPECT_GT(widthOf("WWW"), widthOf("iii"));
    EXPECT_LT(widthOf("abc", 20), widthOf("abc", 40));
}

TEST_F(TrueTypeLabelTest, OneLineIsAsHighAsTheFaceAscenderMinusDescender) {
    TrueTypeLabel* label = TrueTypeLabel::create("Hello", defaultFont, 30);
    const engine::FontFace* face = label->getFontFace();
    ASSERT_NE(face, nullptr);
    EXPECT_GT(face->getAscender(), 0);
    EXPECT_LT(face->getDescender(), 0);
    // The descender is negative, so subtracting it adds the depth below the baseline to the height
    // above it.
    EXPECT_FLOAT_EQ(label->getContentSize().height, face->getAscender() - face->getDescender());
    // DejaVu Sans at 30 points: a line between 1.1 and 1.3 em.
    EXPECT_GT(label->getLineHeight(), 33);
    EXPECT_LT(label->getLineHeight(), 39);
}

TEST_F(TrueTypeLabelTest, WidthIsTheSumOfAdvancesWithTheFaceKerning) {
    TrueTypeLabel* label = TrueTypeLabel::create("AV", defaultFont, 40);
    const engine::FontFace* face = label->getFontFace();
    const float advances = face->glyph(U'A')->advance + face->glyph(U'V')->advance;
    EXPECT_LT(face->kerning(U'A', U'V'), 0) << "DejaVu Sans kerns A and V";
    // The kerning value is negative here, so the pair is narrower than its two advances. Leaving
    // the kerning out of the layout, or adding it twice, would break the equality.
    EXPECT_FLOAT_EQ(label->getContentSize().width, advances + face->kerning(U'A', U'V'));
}

TEST_F(TrueTypeLabelTest, LinesStackAndTheWidestSetsTheWidth) {
    TrueTypeLabel* label = TrueTypeLabel::create("short\nmuch longer\nmid", defaultFont, 24);
    EXPECT_EQ(label->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * label->getLineHeight());
    // The second line is the widest, so its width measured alone at the same size of 24 must be
    // the width of the whole label.
    EXPECT_FLOAT_EQ(label->getContentSize().width, widthOf("much longer", 24));
}

TEST_F(TrueTypeLabelTest, WrapsAtTheGivenWidthAndGrowsDownwards) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    // A height of 0 leaves the box open downwards: the width is fixed at 200 and the height
    // follows from the number of lines.
    TrueTypeLabel* label = TrueTypeLabel::create(text, defaultFont, 30, Size(200, 0));
    ASSERT_GT(label->getLineCount(), 1u);
    // The content width is that of the box, not of the widest line, which may be shorter after
    // wrapping.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineCount() * label->getLineHeight());
    for (std::size_t i = 0; i < label->getLineCount(); ++i) EXPECT_LE(label->getLineWidth(i), 200) << "line " << i;
    // The same text unbounded is one line, wider than the box.
    EXPECT_GT(widthOf(text), 200);
}

TEST_F(TrueTypeLabelTest, MaxLineWidthWrapsAndKeepsTheHeightFree) {
    TrueTypeLabel* label = TrueTypeLabel::create("one two three four five six", defaultFont, 30);
    EXPECT_EQ(label->getLineCount(), 1u);
    // Setting the limit lays out the existing text again at once. The width then reads 120 even if
    // no line fills it.
    label->setMaxLineWidth(120);
    EXPECT_GT(label->getLineCount(), 1u);
    EXPECT_EQ(label->getContentSize(), Size(120, label->getLineCount() * label->getLineHeight()));
}

TEST_F(TrueTypeLabelTest, AlignmentsKeepTheSizeButMoveTheGlyphs) {
    std::vector<float> firstGlyphX;
    // The order of the list gives the indices used below: 0 is left, 1 is centre and 2 is right.
    for (HorizontalAlignment h : {HorizontalAlignment::Left, HorizontalAlignment::Centre, HorizontalAlignment::Right}) {
        TrueTypeLabel* label =
            TrueTypeLabel::create("Hi", defaultFont, 30, Size(300, 100), h, VerticalAlignment::Centre);
        EXPECT_EQ(label->getContentSize(), Size(300, 100));
        ASSERT_FALSE(label->getGlyphs().empty());
        firstGlyphX.push_back(label->getGlyphs().front().rect.minX());
    }
    EXPECT_LT(firstGlyphX[0], firstGlyphX[1]);
    EXPECT_LT(firstGlyphX[1], firstGlyphX[2]);
    const float lineWidth = widthOf("Hi");
    EXPECT_NEAR(firstGlyphX[2] - firstGlyphX[0], 300 - lineWidth, 1e-3);
    EXPECT_NEAR(firstGlyphX[1] - firstGlyphX[0], (300 - lineWidth) / 2, 1e-3);
}

TEST_F(TrueTypeLabelTest, VerticalAlignmentMovesTheLineInATallBox) {
    std::vector<float> glyphY;
    for (VerticalAlignment v : {VerticalAlignment::Top, VerticalAlignment::Centre, VerticalAlignment::Bottom}) {
        TrueTypeLabel* label =
            TrueTypeLabel::create("H", defaultFont, 30, Size(100, 200), HorizontalAlignment::Left, v);
        EXPECT_EQ(label->getContentSize(), Size(100, 200));
        glyphY.push_back(label->getGlyphs().at(0).rect.minY());
    }
    // The y axis points up, so the top line has the largest y and the order of the checks is top,
    // centre, bottom.
    EXPECT_GT(glyphY[0], glyphY[1]);
    EXPECT_GT(glyphY[1], glyphY[2]);
    TrueTypeLabel* bottom = TrueTypeLabel::create("H", defaultFont, 30);
    // At the bottom the line lies exactly as in a label of its own height.
    EXPECT_FLOAT_EQ(glyphY[2], bottom->getGlyphs().at(0).rect.minY());
}

TEST_F(TrueTypeLabelTest, ChineseWithoutGlyphsDrawsStandInsThatAdvance) {
    TrueTypeLabel* label = TrueTypeLabel::create(chinese, defaultFont, 30);
    // U+4E2D is the first ideograph: its UTF-8 bytes E4 B8 AD carry the bits 0100, 111000 and
    // 101101, which join to 4E2D.
    EXPECT_FALSE(label->getFontFace()->hasGlyph(0x4E2D));
    // Six bytes give two glyph entries, so a missing character is counted once per character and
    // not once per byte. The check is fatal because the next lines index both entries.
    ASSERT_EQ(label->getGlyphs().size(), 2u);
    EXPECT_TRUE(label->getGlyphs()[0].missing);
    EXPECT_GT(label->getGlyphs()[1].rect.minX(), label->getGlyphs()[0].rect.minX());
    EXPECT_GT(label->getContentSize().width, widthOf("\xE4\xB8\xAD"));
    // Latin text after the ideographs still moves on.
    TrueTypeLabel* mixed = TrueTypeLabel::create("a" + chinese + "b", defaultFont, 30);
    EXPECT_GT(mixed->getContentSize().width, widthOf("ab"));
    // The last entry is the "b", which the face does have. A missing character must not mark the
    // ones after it.
    EXPECT_FALSE(mixed->getGlyphs().back().missing);
}

TEST_F(TrueTypeLabelTest, ChineseWrapsBetweenCharacters) {
    std::string text;
    // Ten rounds of two ideographs make 20 characters without a space, so a wrap that broke lines
    // at spaces alone would leave a single line.
    for (int i = 0; i < 10; ++i) text += chinese;
    TrueTypeLabel* label = TrueTypeLabel::create(text, defaultFont, 30, Size(150, 0));
    EXPECT_GT(label->getLineCount(), 2u);
    // Wrapping neither drops nor doubles a character at a line break.
    EXPECT_EQ(label->getGlyphs().size(), 20u);
}

TEST_F(TrueTypeLabelTest, MalformedUtf8NeitherCrashesNorVanishes) {
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that the end of the
    // string cuts off. Together they must still take up some width after the "a".
    TrueTypeLabel* label = TrueTypeLabel::create("a\xFF\xC3", defaultFont, 30);
    EXPECT_GT(label->getContentSize().width, widthOf("a"));
}

TEST_F(TrueTypeLabelTest, MissingFontFileFallsBackToTheDefaultFaceWithOneLogLine) {
    TrueTypeLabel* label = TrueTypeLabel::create("Hello", "fonts/jianti.ttf", 30);
    EXPECT_TRUE(label->isUsingDefaultFace());
    // The label goes on reporting the name it was asked for, while the face beneath it reports the
    // path of the file really loaded.
    EXPECT_EQ(label->getFontName(), "fonts/jianti.ttf");
    EXPECT_EQ(label->getFontFace()->getPath(), engine::FontCache::getInstance()->getDefaultFontPath());
    EXPECT_EQ(label->getContentSize(), TrueTypeLabel::create("Hello", defaultFont, 30)->getContentSize());
    EXPECT_EQ(logLinesWith("fonts/jianti.ttf").size(), 1u);
    // Resizing the label neither loses the fallback nor logs again.
    label->setFontSize(40);
    EXPECT_TRUE(label->isUsingDefaultFace());
    EXPECT_EQ(logLinesWith("fonts/jianti.ttf").size(), 1u);
}

TEST_F(TrueTypeLabelTest, FileThatIsNoFontFallsBackToo) {
    // The file exists but cannot be parsed as a font, so the fallback has to cover a failed load
    // as well as a missing path.
    writeText("fonts/broken.ttf", "this is not a font");
    TrueTypeLabel* label = TrueTypeLabel::create("Hello", "fonts/broken.ttf", 30);
    EXPECT_TRUE(label->isUsingDefaultFace());
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_EQ(logLinesWith("fonts/broken.ttf").size(), 1u);
}

TEST_F(TrueTypeLabelTest, SystemFontNameUsesTheDefaultFaceSilently) {
    TrueTypeLabel* label = TrueTypeLabel::createWithSystemFont("Hello", "DengXian", 30);
    EXPECT_TRUE(label->isUsingDefaultFace());
    EXPECT_GT(label->getContentSize().width, 0);
    // A system font name that matches no file is an expected case here, unlike a missing path
    // given to create, which logs one line.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TrueTypeLabelTest, SystemFontNameThatIsAFileUsesThatFile) {
    // The name is itself the path of a font file, so that file is loaded and does not count as a
    // fallback. The test needs the file to be present on the machine.
    TrueTypeLabel* label = TrueTypeLabel::createWithSystemFont("Hello", engine::FontCache::systemDefaultFont, 30);
    EXPECT_FALSE(label->isUsingDefaultFace());
    EXPECT_EQ(label->getFontFace()->getPath(), engine::FontCache::systemDefaultFont);
}

TEST_F(TrueTypeLabelTest, LabelsShareFacesBySizeFromTheCache) {
    TrueTypeLabel* first = TrueTypeLabel::create("a", defaultFont, 30);
    TrueTypeLabel* second = TrueTypeLabel::create("b", defaultFont, 30);
    TrueTypeLabel* larger = TrueTypeLabel::create("c", defaultFont, 31);
    EXPECT_EQ(first->getFontFace(), second->getFontFace());
    EXPECT_NE(first->getFontFace(), larger->getFontFace());
    // Sizes 30 and 31 of the same file count as two faces, while the two labels at 30 share one.
    // The count would be off if a face of another size or file had been loaded before.
    EXPECT_EQ(engine::FontCache::getInstance()->getFaceCount(), 2u);
}

TEST_F(TrueTypeLabelTest, LabelKeepsItsFaceAfterTheCacheIsGone) {
    TrueTypeLabel* label = TrueTypeLabel::create("abc", defaultFont, 30);
    const Size before = label->getContentSize();
    // The new string is measured after the cache is gone, so the label must hold on to its face
    // itself.
    engine::FontCache::destroyInstance();
    label->setString("abcabc");
    EXPECT_GT(label->getContentSize().width, before.width);
}

TEST_F(TrueTypeLabelTest, SetStringAndSetFontSizeRelayOut) {
    TrueTypeLabel* label = TrueTypeLabel::create("", defaultFont, 30);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setString("Coins");
    const Size coins = label->getContentSize();
    EXPECT_GT(coins.width, 0);
    label->setFontSize(60);
    // Going from 30 to 60 should about double the size. The factor 1.8 leaves room for metrics
    // that are rounded at each size.
    EXPECT_GT(label->getContentSize().width, coins.width * 1.8f);
    EXPECT_GT(label->getContentSize().height, coins.height * 1.8f);
}

TEST_F(TrueTypeLabelTest, ColoursAndTypeName) {
    TrueTypeLabel* label = TrueTypeLabel::create("x", defaultFont, 30);
    label->setTextColour(engine::Colour4(0, 0, 0, 255));
    label->setColour(engine::Colour3::red);
    label->setOpacity(128);
    // Text colour, node colour and opacity are kept apart: an opacity of 128 leaves the alpha of
    // the text colour at 255.
    EXPECT_EQ(label->getTextColour(), engine::Colour4(0, 0, 0, 255));
    EXPECT_EQ(label->getColour(), engine::Colour3::red);
    EXPECT_EQ(label->getOpacity(), 128);
    EXPECT_EQ(label->typeName(), "TrueTypeLabel");
}

TEST_F(TrueTypeLabelTest, GlyphBitmapsMatchTheirBoxes) {
    TrueTypeLabel* label = TrueTypeLabel::create("A", defaultFont, 30);
    ASSERT_EQ(label->getGlyphs().size(), 1u);
    const engine::LaidOutGlyph& glyph = label->getGlyphs()[0];
    const engine::GlyphBitmap& bitmap = label->getFontFace()->glyphBitmap(U'A');
    EXPECT_EQ(Size(bitmap.width, bitmap.height), glyph.rect.size);
    // The bitmap holds one alpha value per pixel with no padding between rows, so its length is
    // exactly width times height.
    ASSERT_EQ(bitmap.alpha.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
    EXPECT_GT(*std::max_element(bitmap.alpha.begin(), bitmap.alpha.end()), 200);
    // The glyph stands on the baseline, inside the line.
    EXPECT_GE(glyph.rect.minY(), 0);
    EXPECT_LE(glyph.rect.maxY(), label->getContentSize().height);
}

TEST_F(TrueTypeLabelTest, DefaultFontPrefersTheBundledCopy) {
    engine::FontCache* fonts = engine::FontCache::getInstance();
    EXPECT_EQ(fonts->getDefaultFontPath(), std::string(CAKE_SOURCE_DIR) + "/assets/" + defaultFont);
    // The path is looked up on each call, so the same cache object switches to the system copy as
    // soon as the bundled one is hidden.
    hideBundledAssets();
    EXPECT_EQ(fonts->getDefaultFontPath(), engine::FontCache::systemDefaultFont);
    const std::string chosen = writeText("mine.ttf", "x");
    // Choosing a path does not require a real font behind it: the file holds a single letter, and
    // the path is still reported as chosen.
    fonts->setDefaultFontPath(chosen);
    EXPECT_EQ(fonts->getDefaultFontPath(), chosen);
    fonts->setDefaultFontPath("");
    EXPECT_EQ(fonts->getDefaultFontPath(), engine::FontCache::systemDefaultFont);
}

TEST_F(TrueTypeLabelTest, FallbackWorksWithOnlyTheSystemCopyOfTheDefaultFont) {
    hideBundledAssets();
    // Two steps of the fallback are taken here: the requested file does not exist and the bundled
    // default is hidden, which leaves the system copy.
    TrueTypeLabel* label = TrueTypeLabel::create("Hello", "fonts/jianti.ttf", 30);
    EXPECT_EQ(label->getFontFace()->getPath(), engine::FontCache::systemDefaultFont);
    EXPECT_GT(label->getContentSize().width, 0);
}

}  // namespace
