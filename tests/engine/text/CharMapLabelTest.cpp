/*
 * Tests labels whose characters are cut from a picture divided into equal cells, numbered from a
 * chosen first character. The fixture writes a one-row digit strip, and the helper digits() builds
 * labels on it; other tests write their own pictures or pass bad cell sizes. A character's cell
 * index is its code minus the first character's code, and the tests check how that index becomes a
 * source rectangle, a position in the label and a total size. Characters outside the map are
 * expected to vanish without leaving a gap.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/gfx/Texture.h"
#include "engine/text/CharMapLabel.h"

namespace {

using engine::CharMapLabel;
using engine::Size;

// A digit strip like the game's counters: "0" to "9" and ":" in eleven 21 × 24 cells.
class CharMapLabelTest : public testing_support::TextFixture {
protected:
    // The strip is 231 × 24. ':' directly follows '9' in ASCII, which is why it can be the
    // eleventh cell.
    void SetUp() override {
        TextFixture::SetUp();
        writePicture("fonts/digits.png", 11 * 21, 24);
    }
    CharMapLabel* digits(const std::string& text) {
        return CharMapLabel::create(text, "fonts/digits.png", 21, 24, '0');
    }
};

struct SizeCase {
    const char* name;
    std::string text;
    // The characters that get a cell, in order.
    std::string shown;
};

// The fixture already derives from the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class CharMapSizes : public CharMapLabelTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CharMapSizes, EachCharacterOfTheMapTakesOneCellAndOthersAreSkipped) {
    CharMapLabel* label = digits(GetParam().text);
    const std::string& shown = GetParam().shown;
    // The width counts shown characters, not those in the text. Empty text has no line and so no
    // height, while a non-empty one here is 24 high.
    EXPECT_EQ(label->getContentSize(), Size(21.f * shown.size(), GetParam().text.empty() ? 0 : 24));
    ASSERT_EQ(label->getGlyphs().size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(label->getGlyphs()[i].codepoint, static_cast<char32_t>(shown[i]));
        // The position follows the index among shown characters: in "-5" the '5' sits at x = 0.
        EXPECT_EQ(label->getGlyphs()[i].rect, engine::Rect(21.f * i, 0, 21, 24));
    }
}

// The skipped characters lie on both sides of the map: '%' and '-' come before '0', and ';' comes
// right after ':'. The multi-byte case holds one three-byte character, and its literal is split
// because a hex escape would otherwise take the following '2' as another digit.
INSTANTIATE_TEST_SUITE_P(Cases, CharMapSizes,
                         ::testing::Values(SizeCase{"empty", "", ""}, SizeCase{"oneDigit", "7", "7"},
                                           SizeCase{"number", "1234", "1234"}, SizeCase{"lastCell", "12:", "12:"},
                                           SizeCase{"belowTheFirstCharacter", "0%", "0"},
                                           SizeCase{"pastTheLastCell", "9;A", "9"}, SizeCase{"negativeSign", "-5", "5"},
                                           SizeCase{"multiByteCharacters",
                                                    "1\xE4\xB8\xAD"
                                                    "2",
                                                    "12"}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(CharMapLabelTest, GlyphsPointAtTheirCellsInThePicture) {
    CharMapLabel* label = digits("09:");
    ASSERT_EQ(label->getGlyphs().size(), 3u);
    EXPECT_EQ(label->getGlyphs()[0].sourceRect, engine::Rect(0, 0, 21, 24));
    // '9' is 9 cells after '0', so its source starts at 189; ':' is one further, at 210.
    EXPECT_EQ(label->getGlyphs()[1].sourceRect, engine::Rect(9 * 21, 0, 21, 24));
    EXPECT_EQ(label->getGlyphs()[2].sourceRect, engine::Rect(10 * 21, 0, 21, 24));
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getContentSize(), Size(231, 24));
    EXPECT_EQ(label->getCharMap().getCellCount(), 11u);
}

TEST_F(CharMapLabelTest, CellsAreReadRowByRow) {
    writePicture("fonts/grid.png", 30, 20);  // three columns, two rows of 10 × 10
    CharMapLabel* label = CharMapLabel::create("ABCDEFG", "fonts/grid.png", 10, 10, 'A');
    // The six cells cover 'A' to 'F', so 'G' is skipped and the width is 6 × 10.
    EXPECT_EQ(label->getContentSize(), Size(60, 10));
    ASSERT_EQ(label->getGlyphs().size(), 6u);
    // 'E' has index 4: 4 / 3 gives row 1 and 4 % 3 gives column 1, hence (10, 10).
    EXPECT_EQ(label->getGlyphs()[4].sourceRect, engine::Rect(10, 10, 10, 10));
}

TEST_F(CharMapLabelTest, SetStringResizesTheLabel) {
    CharMapLabel* label = digits("0");
    label->setString("100");
    EXPECT_EQ(label->getString(), "100");
    EXPECT_EQ(label->getContentSize(), Size(63, 24));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(CharMapLabelTest, CentredTextLinesUpUnderTheWidest) {
    CharMapLabel* label = digits("100\n5");
    label->setHorizontalAlignment(engine::HorizontalAlignment::Centre);
    EXPECT_EQ(label->getContentSize(), Size(63, 48));
    // The last glyph is the '5'. Its line is 21 wide in a label of 63, so it moves right by (63 -
    // 21) / 2 = 21.
    EXPECT_FLOAT_EQ(label->getGlyphs().back().rect.minX(), 21);
}

// Sizes come from the requested cell size, so layout still works without a texture: 3 × 21 = 63.
TEST_F(CharMapLabelTest, MissingPictureKeepsTheSizesButHasNothingToDraw) {
    CharMapLabel* label = CharMapLabel::create("123", "fonts/missing.png", 21, 24, '0');
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(label->getCharMap().isOpen());
    EXPECT_EQ(label->getContentSize(), Size(63, 24));
    EXPECT_FALSE(logLinesWith("fonts/missing.png").empty());
}

// A zero or negative cell side leaves no line height either, so the label is 0 × 0, unlike one
// whose picture is merely too small for a cell.
TEST_F(CharMapLabelTest, CellsWithoutAreaMapNothing) {
    for (const auto& [width, height] : {std::pair{0, 24}, std::pair{21, 0}, std::pair{-3, 24}}) {
        CharMapLabel* label = CharMapLabel::create("123", "fonts/digits.png", width, height, '0');
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << width << " x " << height;
        EXPECT_TRUE(label->getGlyphs().empty());
    }
}

TEST_F(CharMapLabelTest, PictureSmallerThanACellMapsNothing) {
    writePicture("fonts/tiny.png", 5, 5);
    CharMapLabel* label = CharMapLabel::create("0", "fonts/tiny.png", 21, 24, '0');
    // The line is there, one cell high, with nothing on it.
    EXPECT_EQ(label->getContentSize(), Size(0, 24));
    EXPECT_TRUE(label->getGlyphs().empty());
}

TEST_F(CharMapLabelTest, TypeName) { EXPECT_EQ(digits("1")->typeName(), "CharMapLabel"); }

}  // namespace
