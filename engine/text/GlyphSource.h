#pragma once

#include <optional>

#include "engine/base/Geometry.h"

namespace engine {

// How one character sits on a line, measured from the pen on the line's top edge (y grows
// downwards here, as in font files).
struct GlyphMetrics {
    // How far the pen moves after the glyph.
    float advance = 0;
    // From the pen to the left edge of the glyph's box.
    float offsetX = 0;
    // From the top of the line down to the top edge of the glyph's box.
    float offsetTop = 0;
    // The glyph's box; zero for characters that draw nothing, such as spaces.
    float width = 0;
    float height = 0;
    // Where the glyph lies in its page picture, in texels with rows from the top; empty for
    // faces that render their glyphs themselves.
    Rect sourceRect;
    // The page picture that holds the glyph.
    int page = 0;
    // True when the font had no glyph for the character and a stand-in was measured.
    bool missing = false;
};

// Anything a label can lay text out with: a TrueType face, a bitmap font, a character map.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    // The distance from one line's top to the next line's top.
    virtual float lineHeight() const = 0;
    // The metrics of a character, or nothing when the source cannot show it at all; such a
    // character is skipped and does not move the pen.
    virtual std::optional<GlyphMetrics> glyph(char32_t c) const = 0;
    // The extra pen movement between two neighbouring characters (0 when the pair has none).
    virtual float kerning(char32_t left, char32_t right) const = 0;
};

}  // namespace engine
