#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/text/GlyphSource.h"

namespace engine {

// The glyphs of a character map: a picture cut into equal cells, read row by row from the
// top left, the first cell showing `firstChar` and each next cell the next character code.
//
// Characters before the first one or past the last cell are not in the map. Without a picture
// size (the picture could not be loaded) the number of cells is open: every character from the
// first one on has a cell, so sizes still follow the text. Cells with no width or height map
// nothing.
class CharMapGlyphs : public GlyphSource {
public:
    CharMapGlyphs() = default;
    CharMapGlyphs(const Size& pictureSize, int cellWidth, int cellHeight, char32_t firstChar);

    int getCellWidth() const { return cellWidth_; }
    int getCellHeight() const { return cellHeight_; }
    char32_t getFirstChar() const { return firstChar_; }
    // True when the picture size is unknown and every character from the first one on has a cell.
    bool isOpen() const { return open_; }
    // The number of whole cells the picture holds (0 when open).
    std::size_t getCellCount() const { return columns_ * rows_; }
    // True when the character has a cell.
    bool contains(char32_t c) const;
    // True when the cells have a width and a height.
    bool hasCellArea() const { return cellWidth_ > 0 && cellHeight_ > 0; }

    // The cell height; 0 when cells have no area, since such a map shows nothing.
    float lineHeight() const override;
    std::optional<GlyphMetrics> glyph(char32_t c) const override;
    float kerning(char32_t, char32_t) const override { return 0; }

private:
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    char32_t firstChar_ = 0;
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
    bool open_ = true;
};

}  // namespace engine
