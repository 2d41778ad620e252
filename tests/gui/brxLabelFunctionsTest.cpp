/*
 * Checks the function that makes a label from the UI library's shared defaults: font name, size
 * and colour. A font name that leads to a usable bitmap font gives a bitmap font label scaled to
 * the default size; otherwise the result is a TrueType label. The function takes only the text, so
 * each test sets the defaults first and then calls it. The casts to the concrete label type show
 * which way was taken.
 */
#include <gtest/gtest.h>

#include "engine/text/BitmapFontLabel.h"
#include "engine/text/TrueTypeLabel.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxLabelFunctions.h"

namespace {

using engine::BitmapFontLabel;
using engine::TrueTypeLabel;

// A one-page bitmap font of the letters 'A' and 'a'.
const std::string roundFont =
    "info face=\"Round\" size=32 bold=0 italic=0 charset=\"\" padding=0,0,0,0\n"
    "common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"round.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=20 height=26 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15\n"
    "char id=97 x=20 y=0 width=16 height=18 xoffset=1 yoffset=12 xadvance=17 page=0 chnl=15\n";

class brxLabelFunctionsTest : public testing_support::FunctionsFixture {
protected:
    // A reference to the shared instance, so assignments change what the function reads. The
    // fixture's TearDown puts the saved defaults back.
    brxUiGlobalData& defaults() { return *brxUiGlobalData::getInstance(); }
};

TEST_F(brxLabelFunctionsTest, TrueTypeLabelInTheDefaultFontSizeAndColour) {
    defaults().fontName = "DengXian";
    defaults().fontSize = 42;
    defaults().textColor = engine::Colour3(10, 20, 30);

    auto* label = dynamic_cast<TrueTypeLabel*>(brx_CreateLabel("Hello"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontName(), "DengXian");
    EXPECT_EQ(label->getFontSize(), 42);
    // The default colour has no alpha; the label gets 255, fully opaque.
    EXPECT_EQ(label->getTextColour(), engine::Colour4(10, 20, 30, 255));
    EXPECT_EQ(label->getDimensions(), engine::Size(0, 0));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::HorizontalAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), engine::VerticalAlignment::Top);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(label->getAnchorPoint(), engine::Point(0.5f, 0.5f));
}

TEST_F(brxLabelFunctionsTest, BitmapFontLabelIsScaledToTheDefaultSize) {
    folder.write("fonts/round.fnt", roundFont);
    // The font names its page just "round.png", which is looked for beside the font file, hence
    // the folder in the name. 64 × 32 matches the page size the font states.
    picture("fonts/round.png", 64, 32);
    defaults().fontName = "fonts/round.fnt";
    defaults().fontSize = 40;
    defaults().bitmapFontSize = 20;
    defaults().textColor = engine::Colour3(200, 100, 0);

    auto* label = dynamic_cast<BitmapFontLabel*>(brx_CreateLabel("Aa"));
    ASSERT_NE(label, nullptr);
    // The scale is the wanted size over the font's own size: 40 / 20 = 2.
    EXPECT_EQ(label->getScaleX(), 2.0f);
    EXPECT_EQ(label->getScaleY(), 2.0f);
    EXPECT_EQ(label->getColour(), engine::Colour3(200, 100, 0));
    EXPECT_EQ(label->getMaxLineWidth(), 0);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::HorizontalAlignment::Left);
}

TEST_F(brxLabelFunctionsTest, BitmapFontThatCannotBeLoadedFallsBackToATrueTypeLabel) {
    struct Case {
        const char* what;
        const char* fontName;
    };
    const Case cases[] = {
        {"missing font file", "fonts/none.fnt"},
        {"font whose page picture is missing", "fonts/round.fnt"},
    };
    // Written without its page picture, so the second case gets as far as reading the font and
    // fails on the page. The font of the first case is never written.
    folder.write("fonts/round.fnt", roundFont);
    defaults().fontSize = 28;
    for (const Case& c : cases) {
        defaults().fontName = c.fontName;
        auto* label = dynamic_cast<TrueTypeLabel*>(brx_CreateLabel("Aa"));
        ASSERT_NE(label, nullptr) << c.what;
        // The fallback takes the default size directly as its font size, with no scaling by the
        // bitmap font size.
        EXPECT_EQ(label->getFontSize(), 28) << c.what;
        EXPECT_EQ(label->getString(), "Aa") << c.what;
    }
}

TEST_F(brxLabelFunctionsTest, BitmapFontSizeOfZeroLeavesTheLabelUnscaled) {
    folder.write("fonts/round.fnt", roundFont);
    picture("fonts/round.png", 64, 32);
    defaults().fontName = "fonts/round.fnt";
    // This size is the divisor of the scale, so 0 has to be handled apart.
    defaults().bitmapFontSize = 0;
    engine::Label* label = brx_CreateLabel("a");
    // Makes sure the scale of 1 belongs to a bitmap font label and not to the TrueType fallback.
    ASSERT_NE(dynamic_cast<BitmapFontLabel*>(label), nullptr);
    EXPECT_EQ(label->getScaleX(), 1.0f);
}

}  // namespace
