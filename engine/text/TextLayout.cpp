/*
 * Turns code points into lines and placed glyph boxes, all inside the constructor. The text is cut
 * at '\n', breakParagraph turns each piece into index ranges, the size is settled from those
 * lines, and glyphs are placed last, because alignment works from the room left in size_.
 * Wrapping, measuring and placing share one walk, so glyphs are drawn at the pen positions their
 * line was measured with. The text is only borrowed through text_, so the private methods that
 * read it must not run after construction.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Widths are sums of floats; a line that overshoots by less than this still fits.
constexpr float fitTolerance = 1e-3f;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

bool isIgnored(char32_t c) { return c == U'\r'; }

// Ideographs, kana, hangul and full-width forms: text in these scripts may break between any
// two characters.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace

TextLayout::TextLayout(const std::vector<char32_t>& text, const GlyphSource* source, const TextLayoutOptions& options)
    : text_(&text), source_(source) {
    if (source_ && !text.empty()) {
        const float maxWidth = std::max(0.f, options.dimensions.width);
        std::size_t begin = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            // The loop runs one step past the last character to close a final paragraph that has
            // no '\n'. The text "a\n" gives [0, 1) and the empty [2, 2), so two lines.
            if (i == text.size() || text[i] == U'\n') {
                breakParagraph(begin, i, maxWidth);
                begin = i + 1;
            }
        }
    }
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    const float textHeight = source_ ? static_cast<float>(lines_.size()) * source_->lineHeight() : 0.f;
    size_.width = options.dimensions.width > 0 ? options.dimensions.width : widest;
    size_.height = options.dimensions.height > 0 ? options.dimensions.height : textHeight;
    placeGlyphs(options);
    // The text belongs to the caller; nothing may read it after construction.
    text_ = nullptr;
}

void TextLayout::breakParagraph(std::size_t begin, std::size_t end, float maxWidth) {
    // Without this a blank line would add no entry and take no height.
    if (begin == end) {
        lines_.push_back({begin, end, 0});
        return;
    }
    std::size_t start = begin;
    while (start < end) {
        std::size_t resume = end;
        std::size_t lineEnd = maxWidth > 0 ? findLineEnd(start, end, maxWidth, resume) : end;
        const bool wrapped = lineEnd < end;
        // A line that reaches the paragraph's end keeps its trailing spaces, and they count in its
        // width.
        if (wrapped) {
            while (lineEnd > start && isSpace((*text_)[lineEnd - 1])) --lineEnd;
        }
        lines_.push_back({start, lineEnd, measure(start, lineEnd)});
        start = resume;
    }
}

template <typename Visit>
float TextLayout::walk(std::size_t begin, std::size_t end, Visit&& visit) const {
    float pen = 0;
    char32_t previous = 0;
    // A flag is needed because U+0000 may occur in a text, so a zero in previous cannot mean "none
    // yet".
    bool hasPrevious = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = (*text_)[i];
        const std::optional<GlyphMetrics> metrics = isIgnored(c) ? std::nullopt : source_->glyph(c);
        if (!metrics) continue;
        if (hasPrevious) pen += source_->kerning(previous, c);
        if (!visit(i, *metrics, pen)) return pen;
        pen += metrics->advance;
        previous = c;
        hasPrevious = true;
    }
    return pen;
}

// Walks until a glyph overflows, then falls back to the last break that fitted. With advances of
// 10, no kerning and a width of 35, "aa bb" overflows at index 3 (30 + 10 > 35); the space has
// recorded breakEnd 2 and breakResume 3, so the line is [0, 2) and the next starts at 3.
std::size_t TextLayout::findLineEnd(std::size_t start, std::size_t end, float maxWidth, std::size_t& resume) const {
    const std::vector<char32_t>& text = *text_;
    // The last place the line may break: the line ends before breakEnd, the next starts at breakResume.
    std::size_t breakEnd = start;
    std::size_t breakResume = start;
    std::size_t overflow = end;
    walk(start, end, [&](std::size_t i, const GlyphMetrics& metrics, float x) {
        const char32_t c = text[i];
        // The first character is accepted however wide it is, so overflow lies past start and
        // breakParagraph's loop moves on with each line.
        if (i > start && x + metrics.advance > maxWidth + fitTolerance) {
            overflow = i;
            return false;
        }
        // Recorded only once the character has fitted; a space is left out of the line, a CJK
        // character stays in it.
        if (isSpace(c) || isCjk(c)) {
            breakEnd = isSpace(c) ? i : i + 1;
            breakResume = i + 1;
        }
        return true;
    });
    if (overflow == end) {
        resume = end;
        return end;
    }
    std::size_t lineEnd = overflow;
    resume = overflow;
    // When the overflowing character is itself a space, the text before it fits whole and the line
    // can end right there.
    if (!isSpace(text[overflow]) && breakResume > start) {
        lineEnd = breakEnd;
        resume = breakResume;
    }
    while (resume < end && isSpace(text[resume])) ++resume;
    return lineEnd;
}

float TextLayout::measure(std::size_t begin, std::size_t end) const {
    return walk(begin, end, [](std::size_t, const GlyphMetrics&, float) { return true; });
}

void TextLayout::placeGlyphs(const TextLayoutOptions& options) {
    if (!source_) return;
    const float lineHeight = source_->lineHeight();
    float lineTop = blockTop(options.vertical);
    for (std::size_t index = 0; index < lines_.size(); ++index, lineTop -= lineHeight) {
        const Line& line = lines_[index];
        const float left = lineStartX(line, options.horizontal);
        walk(line.begin, line.end, [&](std::size_t i, const GlyphMetrics& metrics, float x) {
            if (metrics.width <= 0 || metrics.height <= 0) return true;
            LaidOutGlyph glyph;
            glyph.codepoint = (*text_)[i];
            // offsetTop counts down from the line's top, while the rectangle starts at its lower
            // edge: lineTop 40, offsetTop 5 and height 12 give y 23, so the glyph spans 23 to 35.
            glyph.rect = Rect(left + x + metrics.offsetX, lineTop - metrics.offsetTop - metrics.height, metrics.width,
                              metrics.height);
            glyph.sourceRect = metrics.sourceRect;
            glyph.page = metrics.page;
            glyph.line = index;
            glyph.missing = metrics.missing;
            glyphs_.push_back(glyph);
            return true;
        });
    }
}

float TextLayout::lineStartX(const Line& line, HorizontalAlignment alignment) const {
    const float room = size_.width - line.width;
    switch (alignment) {
        case HorizontalAlignment::Centre:
            return room / 2;
        case HorizontalAlignment::Right:
            return room;
        case HorizontalAlignment::Left:
            break;
    }
    return 0;
}

float TextLayout::blockTop(VerticalAlignment alignment) const {
    // The result is the top edge of the first line, with y up. A height of 100 and two lines of 20
    // leave 60: Top gives 100, Centre 70, Bottom 40. Text taller than the box makes this negative,
    // and Centre then spills equally above and below.
    const float room = size_.height - static_cast<float>(lines_.size()) * source_->lineHeight();
    switch (alignment) {
        case VerticalAlignment::Centre:
            return size_.height - room / 2;
        case VerticalAlignment::Bottom:
            return size_.height - room;
        case VerticalAlignment::Top:
            break;
    }
    return size_.height;
}

}  // namespace engine
