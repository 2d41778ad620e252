#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/GlyphSource.h"
#include "engine/text/TextAlignment.h"

namespace engine {

// One glyph placed in a label, as the renderer will draw it.
struct LaidOutGlyph {
    char32_t codepoint = 0;
    // The glyph's box in the label's space: origin at the label's lower-left corner, y up.
    Rect rect;
    // Where the glyph lies in its page picture (texels, rows from the top); empty for faces
    // that render their glyphs themselves.
    Rect sourceRect;
    int page = 0;
    // The line the glyph is on, from the top.
    std::size_t line = 0;
    // True when the font had no glyph for the character and drew a stand-in.
    bool missing = false;
};

// How a text is to be laid out.
struct TextLayoutOptions {
    // Width 0: lines are as long as their text; otherwise lines wrap to fit it. Height 0: the
    // label is as tall as its lines; otherwise that tall, with the lines aligned inside.
    Size dimensions;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
};

// Breaks a text into lines and places its glyphs.
//
// Lines end at '\n' ('\r' is ignored). With a width, a line that would grow past it breaks at
// its last space (the spaces at the break are dropped), else after or before a CJK character,
// else before the character that does not fit; a line always keeps at least one character. A
// line's width is the sum of its advances and kerning. Characters the source cannot show are
// skipped without moving the pen. Alignment moves glyphs, never the size.
class TextLayout {
public:
    TextLayout() = default;
    // Lays out `text` with `source`; a null source lays out nothing.
    TextLayout(const std::vector<char32_t>& text, const GlyphSource* source, const TextLayoutOptions& options);

    // The label's content size: the dimensions where given, otherwise what the text needs.
    const Size& size() const { return size_; }
    // Every glyph that draws something, in text order.
    const std::vector<LaidOutGlyph>& glyphs() const { return glyphs_; }
    // The number of lines (0 for an empty text).
    std::size_t lineCount() const { return lines_.size(); }
    // The width of line `index`, from the top.
    float lineWidth(std::size_t index) const { return lines_.at(index).width; }

private:
    // A line: the characters [begin, end) of the text and the width they take.
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
    };

    void breakParagraph(std::size_t begin, std::size_t end, float maxWidth);
    // Finds where a line starting at `start` ends when wrapping at `maxWidth`; stores in
    // `resume` where the next line starts.
    std::size_t findLineEnd(std::size_t start, std::size_t end, float maxWidth, std::size_t& resume) const;
    // Walks the characters of [begin, end) that the source can show, calling
    // visit(index, metrics, x) with the x of the glyph's pen (kerning applied) until visit
    // returns false; returns the pen after the last glyph walked.
    template <typename Visit>
    float walk(std::size_t begin, std::size_t end, Visit&& visit) const;
    float measure(std::size_t begin, std::size_t end) const;
    void placeGlyphs(const TextLayoutOptions& options);
    float lineStartX(const Line& line, HorizontalAlignment alignment) const;
    float blockTop(VerticalAlignment alignment) const;

    const std::vector<char32_t>* text_ = nullptr;
    const GlyphSource* source_ = nullptr;
    std::vector<Line> lines_;
    std::vector<LaidOutGlyph> glyphs_;
    Size size_;
};

}  // namespace engine
