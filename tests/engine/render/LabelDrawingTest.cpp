/*
 * Draws labels of three kinds, from a character map, a bitmap font and a TrueType face, and checks
 * where glyphs land and how often the renderer draws or uploads. The first two use pictures
 * written by the test, with one flat colour per glyph, so a single pixel tells which glyph was
 * drawn. The TrueType test looks at sharing between labels instead, and the last test fills a
 * glyph atlas directly to check its packing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Scene.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TrueTypeLabel.h"

namespace render_test {
namespace {

using engine::Colour4;

const Colour4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};

class LabelDrawingTest : public RenderFixture {
protected:
    // Writes a PNG of cells side by side, each `cell` × `cell` pixels of one colour.
    std::string writeCells(const std::string& name, const std::vector<Colour4>& colours, int cell) {
        int width = cell * static_cast<int>(colours.size());
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < width; ++x) {
                // Integer division picks the cell: with cells of 8, columns 0 to 7 take the first
                // colour and 8 to 15 the second.
                const Colour4& c = colours[static_cast<std::size_t>(x / cell)];
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        }
        engine::Image picture;
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a string.
        EXPECT_TRUE(picture.initWithRgbaData(std::move(pixels), width, cell, false));
        std::string path = folder.file(name);
        EXPECT_TRUE(picture.saveToPngFile(path));
        return path;
    }
};

TEST_F(LabelDrawingTest, ACharacterMapLabelDrawsEachCharactersCell) {
    writeCells("digits.png", {red, green, blue}, 8);
    engine::Scene* scene = runScene();
    // The map starts at '0', so '2' is cell 2 (blue), '0' is cell 0 (red) and '1' is cell 1
    // (green). From x = 8 the glyphs fill 8 to 16, 16 to 24 and 24 to 32.
    engine::CharMapLabel* label = engine::CharMapLabel::create("201", "digits.png", 8, 8, U'0');
    label->setAnchorPoint({0, 0});
    label->setPosition(8, 8);
    scene->addChild(label);
    tick();
    EXPECT_EQ(pixel(12, 12), blue);
    EXPECT_EQ(pixel(20, 12), red);
    EXPECT_EQ(pixel(28, 12), green);
    EXPECT_EQ(pixel(36, 12), black);
    // One picture, one draw.
    EXPECT_EQ(renderer().getDrawCallCount(), 1u);
}

TEST_F(LabelDrawingTest, ABitmapFontLabelDrawsItsGlyphsFromTheirPage) {
    writeCells("round.png", {red, green}, 16);
    folder.write("round.fnt",
                 "info face=\"Round\" size=16\n"
                 "common lineHeight=16 base=12 scaleW=32 scaleH=16 pages=1\n"
                 "page id=0 file=\"round.png\"\n"
                 "chars count=2\n"
                 "char id=65 x=0 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16 page=0\n"
                 "char id=66 x=16 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16 page=0\n");
    engine::Scene* scene = runScene();
    // The text reverses the order of the page: 'B' (id 66) comes from x = 16 and is green, 'A' (id
    // 65) from x = 0 and is red. Drawing the page from left to right would fail.
    engine::BitmapFontLabel* label = engine::BitmapFontLabel::create("BA", "round.fnt");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    // This tint leaves the red and green channels at full strength, so both glyph colours come
    // through unchanged.
    label->setColour({255, 255, 0});
    scene->addChild(label);
    tick();
    EXPECT_EQ(pixel(8, 8), green);
    EXPECT_EQ(pixel(24, 8), red);
    EXPECT_EQ(pixel(40, 8), black);
}

TEST_F(LabelDrawingTest, LabelsOfOneFaceShareTheGlyphAtlas) {
    engine::Scene* scene = runScene();
    auto* first = engine::TrueTypeLabel::create("abc", "fonts/default/DejaVuSans.ttf", 12);
    auto* second = engine::TrueTypeLabel::create("cab", "fonts/default/DejaVuSans.ttf", 12);
    first->setPosition(32, 40);
    second->setPosition(32, 20);
    scene->addChild(first);
    scene->addChild(second);
    tick();
    engine::GlyphAtlas& atlas = first->getFontFace()->getGlyphAtlas();
    EXPECT_EQ(&atlas, &second->getFontFace()->getGlyphAtlas());
    // Both texts use the letters a, b and c, so there are three glyphs, not six.
    EXPECT_EQ(atlas.getGlyphCount(), 3u);
    EXPECT_EQ(atlas.getPageCount(), 1u);
    // Both labels' glyphs come from one page: one draw.
    EXPECT_EQ(renderer().getDrawCallCount(), 1u);
    // Taken after the first frame has uploaded the glyphs. The new text "ab" needs no new glyph,
    // so the count must stay the same.
    std::size_t uploads = renderer().getTextureUploader().getUploadCount();
    second->setString("ab");
    tick();
    EXPECT_EQ(renderer().getTextureUploader().getUploadCount(), uploads);
}

TEST_F(LabelDrawingTest, AFullPageStartsANewOne) {
    engine::GlyphAtlas atlas(32);
    // One byte of coverage a pixel: 12 * 12 = 144.
    engine::GlyphBitmap bitmap{12, 12, std::vector<std::uint8_t>(144, 255)};
    std::vector<engine::GlyphAtlas::Entry> entries;
    for (char32_t c = U'a'; c < U'a' + 5; ++c) {
        auto entry = atlas.place(c, bitmap);
        // Guards the dereference below, as place() gives an empty result when a glyph gets no
        // place.
        ASSERT_TRUE(entry);
        entries.push_back(*entry);
    }
    // Two glyphs a shelf, two shelves a page.
    EXPECT_EQ(atlas.getPageCount(), 2u);
    EXPECT_EQ(entries[0].texture, entries[3].texture);
    EXPECT_NE(entries[0].texture, entries[4].texture);
    // The first glyph starts at 1, and the next at 1 + 12 + 2 = 15. A third would start at 29 and
    // end at 41, past the page's 32, so it opens a shelf at y = 15. The same sum rules out a third
    // shelf, which sends the fifth glyph to a new page.
    EXPECT_EQ(entries[1].rect, engine::Rect(15, 1, 12, 12));
    EXPECT_EQ(entries[2].rect, engine::Rect(1, 15, 12, 12));
    // Too large for any page, or drawing nothing: no place at all.
    EXPECT_FALSE(atlas.place(U'z', engine::GlyphBitmap{40, 4, std::vector<std::uint8_t>(160, 255)}));
    EXPECT_FALSE(atlas.place(U' ', engine::GlyphBitmap{}));
}

}  // namespace
}  // namespace render_test
