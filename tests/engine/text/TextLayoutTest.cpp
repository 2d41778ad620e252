/*
 * Tests TextLayout on its own, with a made-up font instead of files or textures. layOut() decodes
 * the text and runs the layout against that font, and lineTexts() turns the resulting glyphs back
 * into one string per line so that wrapping can be compared as text. The tests cover sizes, line
 * breaks, glyph boxes, wrapping and alignment. Coordinates have y pointing up, so a line's top is
 * its largest y and later lines sit lower.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Utf8.h"
#include "engine/text/TextLayout.h"

namespace {

using engine::GlyphMetrics;
using engine::HorizontalAlignment;
using engine::LaidOutGlyph;
using engine::Size;
using engine::TextLayout;
using engine::TextLayoutOptions;
using engine::VerticalAlignment;

// A font of round numbers: every character advances 10 and draws an 8 × 12 box 2 below the line
// top, spaces draw nothing, '#' is not in the font, and "AV" kerns by -3. Lines are 20 high.
class SquareFont : public engine::GlyphSource {
public:
    float lineHeight() const override { return 20; }
    std::optional<GlyphMetrics> glyph(char32_t c) const override {
        // No value means the font lacks the character, which differs from a space: a space has
        // metrics with an advance but an empty box.
        if (c == U'#') return std::nullopt;
        GlyphMetrics metrics;
        metrics.advance = 10;
        if (c != U' ') {
            metrics.offsetX = 1;
            metrics.offsetTop = 2;
            metrics.width = 8;
            metrics.height = 12;
        }
        return metrics;
    }
    float kerning(char32_t left, char32_t right) const override { return left == U'A' && right == U'V' ? -3.f : 0.f; }
};

TextLayout layOut(const std::string& text, const TextLayoutOptions& options = {}) {
    // Static, so the pointer given to TextLayout stays valid after this function returns.
    static const SquareFont font;
    return TextLayout(engine::decodeUtf8(text), &font, options);
}

// Starts with one empty string per line, so a line without glyphs still shows up as "". Spaces
// produce no glyph and are missing from the result: "ab cd" on one line reads "abcd".
std::vector<std::string> lineTexts(const std::string& text, const TextLayout& layout) {
    std::vector<std::string> lines(layout.lineCount());
    const std::vector<char32_t> codepoints = engine::decodeUtf8(text);
    for (const LaidOutGlyph& glyph : layout.glyphs()) {
        // Tests use ASCII and CJK; marking CJK as '*' keeps the expectations readable.
        lines[glyph.line] += glyph.codepoint < 0x80 ? static_cast<char>(glyph.codepoint) : '*';
    }
    return lines;
}

TEST(TextLayout, SingleLineIsAsWideAsItsAdvancesWithKerning) {
    EXPECT_EQ(layOut("abc").size(), Size(30, 20));
    // 10 - 3 + 10 = 17: kerning shortens the step between the two characters.
    EXPECT_EQ(layOut("AV").size(), Size(17, 20));
    EXPECT_EQ(layOut("a b").size(), Size(30, 20));
}

TEST(TextLayout, EmptyTextHasNoLinesAndNoSize) {
    const TextLayout layout = layOut("");
    EXPECT_EQ(layout.lineCount(), 0u);
    EXPECT_EQ(layout.size(), Size(0, 0));
    // A fixed box keeps its size even with no text in it.
    EXPECT_EQ(layOut("", {Size(50, 40)}).size(), Size(50, 40));
}

TEST(TextLayout, NewLinesStackLinesAndTheWidestSetsTheWidth) {
    const TextLayout layout = layOut("ab\nabcd\n");
    // The newline at the end opens a third, empty line, which counts towards the height but has
    // width 0.
    ASSERT_EQ(layout.lineCount(), 3u);
    EXPECT_EQ(layout.size(), Size(40, 60));
    EXPECT_FLOAT_EQ(layout.lineWidth(0), 20);
    EXPECT_FLOAT_EQ(layout.lineWidth(2), 0);
}

// Just the '\n' breaks the line, so "\r\n" gives one break and the '\r' at the end adds nothing.
TEST(TextLayout, CarriageReturnsAreIgnored) { EXPECT_EQ(layOut("ab\r\ncd\r").size(), Size(20, 40)); }

TEST(TextLayout, CharactersTheFontLacksAreSkippedWithoutAdvancing) {
    const TextLayout layout = layOut("a#b");
    EXPECT_EQ(layout.size(), Size(20, 20));
    ASSERT_EQ(layout.glyphs().size(), 2u);
    // 'b' is placed as if '#' were absent: an advance of 10 for 'a' plus its own offset of 1.
    EXPECT_FLOAT_EQ(layout.glyphs()[1].rect.minX(), 11);
}

TEST(TextLayout, GlyphBoxesSitBelowTheLineTopInLabelSpace) {
    const TextLayout layout = layOut("ab\nc");
    ASSERT_EQ(layout.glyphs().size(), 3u);
    // Label height 40: line 0's top is at 40, the glyph's top 2 below it, 12 high.
    EXPECT_EQ(layout.glyphs()[0].rect, engine::Rect(1, 26, 8, 12));
    EXPECT_EQ(layout.glyphs()[1].rect, engine::Rect(11, 26, 8, 12));
    EXPECT_EQ(layout.glyphs()[2].rect, engine::Rect(1, 6, 8, 12));
    EXPECT_EQ(layout.glyphs()[2].line, 1u);
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class TextWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapping, BreaksLinesToFitTheWidth) {
    const WrapCase& c = GetParam();
    // A height of 0 leaves the layout unbounded downwards, so the height checked below is 20 per
    // line.
    const TextLayout layout = layOut(c.text, {Size(c.width, 0)});
    EXPECT_EQ(lineTexts(c.text, layout), c.lines);
    // The width is the one asked for, even where the lines are shorter.
    EXPECT_EQ(layout.size(), Size(c.width, 20.f * c.lines.size()));
    // This also shows that spaces dropped at a break do not count: "ab" with its three spaces
    // would be 50 wide against a limit of 30.
    for (std::size_t i = 0; i < layout.lineCount(); ++i) EXPECT_LE(layout.lineWidth(i), c.width) << "line " << i;
}

// In "atTheLastSpace", "ab cd" takes 50 of 55 and the 'e' would end at 70, so the line breaks at
// the second space. In "longWordAfterShortOne", "a b" would fit in 30, but the word moves to its
// own line first and is split there because it is still too long. "afterCjkBeforeLatin" breaks
// after the CJK character and keeps "ab" whole; its literal is split because 'a' and 'b' would
// otherwise be read as hex digits of the escape.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrapping,
                         ::testing::Values(WrapCase{"fitsExactly", "abcd", 40, {"abcd"}},
                                           WrapCase{"atTheLastSpace", "ab cd ef", 55, {"abcd", "ef"}},
                                           WrapCase{"spacesAtTheBreakAreDropped", "ab   cd", 30, {"ab", "cd"}},
                                           WrapCase{"longWordBreaksAnywhere", "abcdefg", 30, {"abc", "def", "g"}},
                                           WrapCase{"longWordAfterShortOne", "a bcdefg", 30, {"a", "bcd", "efg"}},
                                           WrapCase{"cjkBreaksBetweenAnyCharacters",
                                                    "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE5\xB9\x95",
                                                    30,
                                                    {"***", "*"}},
                                           WrapCase{"afterCjkBeforeLatin",
                                                    "\xE4\xB8\xAD"
                                                    "ab",
                                                    25,
                                                    {"*", "ab"}},
                                           WrapCase{"explicitLinesWrapOnTheirOwn", "abcd\nab", 30, {"abc", "d", "ab"}}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// A line has to take at least one character, or wrapping could not advance. This stays apart from
// the wrapping cases because a character 10 wide cannot meet their check against a width of 5.
TEST(TextLayout, LineNarrowerThanOneCharacterStillTakesOneCharacterALine) {
    const TextLayout layout = layOut("ab", {Size(5, 0)});
    EXPECT_EQ(lineTexts("ab", layout), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(layout.size(), Size(5, 40));
}

struct AlignmentCase {
    const char* name;
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    // Where the first glyph of the short second line lands.
    engine::Point shortLineGlyph;
};

class TextAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextAlignment, MovesGlyphsButNeverTheSize) {
    const AlignmentCase& c = GetParam();
    // Two lines (40 wide and 20 wide) in a 100 × 100 box.
    const TextLayout layout = layOut("abcd\nab", {Size(100, 100), c.horizontal, c.vertical});
    EXPECT_EQ(layout.size(), Size(100, 100));
    ASSERT_EQ(layout.glyphs().size(), 6u);
    // Glyph 4 is the first after the four of "abcd", so it opens the second line.
    EXPECT_EQ(layout.glyphs()[4].rect.origin, c.shortLineGlyph);
}

// With top alignment the second line's top is at 80, so its glyph box starts at 80 - 2 - 12 = 66.
// The two lines use 40 of the 100, leaving 60 spare: centring moves them down by 30, to 36, and
// bottom alignment by 60, to 6. Horizontally the short line has 80 spare, which gives x = 1, 40 +
// 1 and 80 + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAlignment,
    ::testing::Values(AlignmentCase{"leftTop", HorizontalAlignment::Left, VerticalAlignment::Top, {1, 66}},
                      AlignmentCase{"centreTop", HorizontalAlignment::Centre, VerticalAlignment::Top, {41, 66}},
                      AlignmentCase{"rightTop", HorizontalAlignment::Right, VerticalAlignment::Top, {81, 66}},
                      AlignmentCase{"leftCentre", HorizontalAlignment::Left, VerticalAlignment::Centre, {1, 36}},
                      AlignmentCase{"rightBottom", HorizontalAlignment::Right, VerticalAlignment::Bottom, {81, 6}}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.name); });

TEST(TextLayout, AlignmentOfAnUnboundedLabelAlignsLinesToTheWidest) {
    const TextLayout layout = layOut("abcd\nab", {Size(), HorizontalAlignment::Centre});
    EXPECT_EQ(layout.size(), Size(40, 40));
    // With no box, the widest line, 40, takes its place: (40 - 20) / 2 plus the glyph offset of 1
    // is 11.
    EXPECT_FLOAT_EQ(layout.glyphs()[4].rect.minX(), 11);
}

// A null source is accepted. The requested width survives, but with no line height to apply the
// height stays 0.
TEST(TextLayout, NoSourceLaysOutNothing) {
    const std::vector<char32_t> text = engine::decodeUtf8("abc");
    const TextLayout layout(text, nullptr, {Size(30, 0)});
    EXPECT_TRUE(layout.glyphs().empty());
    EXPECT_EQ(layout.size(), Size(30, 0));
}

}  // namespace
