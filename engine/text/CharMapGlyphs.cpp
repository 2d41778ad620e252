/*
 * Finds a character's cell in a picture by its distance from the first character. The constructor
 * works out the grid once, and the other methods answer from it.
 */
#include "engine/text/CharMapGlyphs.h"

namespace engine {

CharMapGlyphs::CharMapGlyphs(const Size& pictureSize, int cellWidth, int cellHeight, char32_t firstChar)
    : cellWidth_(cellWidth), cellHeight_(cellHeight), firstChar_(firstChar) {
    open_ = !(pictureSize.width > 0 && pictureSize.height > 0);
    if (hasCellArea() && !open_) {
        // Whole-number division drops a partial cell at the edge: 100 texels in cells of 32 give 3
        // columns.
        columns_ = static_cast<std::size_t>(pictureSize.width) / static_cast<std::size_t>(cellWidth_);
        rows_ = static_cast<std::size_t>(pictureSize.height) / static_cast<std::size_t>(cellHeight_);
    }
}

float CharMapGlyphs::lineHeight() const { return hasCellArea() ? static_cast<float>(cellHeight_) : 0.f; }

bool CharMapGlyphs::contains(char32_t c) const {
    if (!hasCellArea() || c < firstChar_) return false;
    // The check above rules out c below firstChar_, so this unsigned subtraction cannot wrap.
    return open_ || c - firstChar_ < getCellCount();
}

std::optional<GlyphMetrics> CharMapGlyphs::glyph(char32_t c) const {
    if (!contains(c)) return std::nullopt;
    GlyphMetrics metrics;
    metrics.advance = static_cast<float>(cellWidth_);
    metrics.width = static_cast<float>(cellWidth_);
    metrics.height = static_cast<float>(cellHeight_);
    if (columns_ > 0) {
        const std::size_t index = c - firstChar_;
        // With 10 columns of 8 × 12 cells, index 23 is column 3, row 2, at (24, 24).
        metrics.sourceRect = Rect(static_cast<float>((index % columns_) * cellWidth_),
                                  static_cast<float>((index / columns_) * cellHeight_), metrics.width, metrics.height);
    }
    return metrics;
}

}  // namespace engine
