/*
 * Packs glyph coverage into square RGBA pages and passes the pages on to textures. place looks a
 * character up or, for a new one, has allocate find room and copyInto write the pixels to the
 * page's copy in memory. Those pixels reach the texture only in commit, so it must run after
 * placing and before drawing.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/gfx/Image.h"
#include "engine/text/FontFace.h"

namespace engine {
namespace {

// Empty texels between glyphs, so filtering never blends a neighbour in.
constexpr int padding = 1;

Image pagePicture(const std::vector<std::uint8_t>& pixels, int side) {
    Image picture;
    picture.initWithRgbaData(pixels, side, side, true);
    return picture;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSide) : pageSide_(std::max(16, pageSide)) {}

int GlyphAtlas::pageSideForFontSize(float fontSize) {
    // Doubles until it reaches eight times the font size or 2048: size 20 needs 160 and gets 256,
    // size 300 stops at 2048.
    int side = 128;
    while (side < fontSize * 8 && side < 2048) side *= 2;
    return side;
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::place(char32_t codepoint, const GlyphBitmap& bitmap) {
    auto known = entries_.find(codepoint);
    if (known == entries_.end()) {
        std::optional<Placed> placed;
        if (bitmap.width > 0 && bitmap.height > 0) placed = allocate(bitmap.width, bitmap.height);
        if (placed) copyInto(pages_[placed->page], *placed, bitmap);
        // An empty result is stored too, so a glyph without a place is not tried again.
        known = entries_.emplace(codepoint, placed).first;
    }
    if (!known->second) return std::nullopt;
    // Entries keep a page index, not a pointer, because pages_ may move its elements when it
    // grows.
    return Entry{pages_[known->second->page].texture.get(), known->second->rect};
}

std::optional<GlyphAtlas::Placed> GlyphAtlas::allocate(int width, int height) {
    // Checked first so that a glyph too big for an empty page does not add one.
    if (width + 2 * padding > pageSide_ || height + 2 * padding > pageSide_) return std::nullopt;
    if (pages_.empty() || !fitsOnPage(pages_.back(), width, height)) addPage();
    Page& page = pages_.back();
    if (!fitsOnPage(page, width, height)) return std::nullopt;
    if (page.shelfX + width + 2 * padding > pageSide_) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    Placed placed{pages_.size() - 1,
                  Rect(static_cast<float>(page.shelfX + padding), static_cast<float>(page.shelfY + padding),
                       static_cast<float>(width), static_cast<float>(height))};
    // A 10 × 12 glyph first on a page lies at (1, 1) and leaves shelfX 12 and shelfHeight 14.
    page.shelfX += width + 2 * padding;
    page.shelfHeight = std::max(page.shelfHeight, height + 2 * padding);
    return placed;
}

bool GlyphAtlas::fitsOnPage(const Page& page, int width, int height) const {
    bool fitsOnShelf = page.shelfX + width + 2 * padding <= pageSide_;
    // The open shelf is the lowest one, so it can still grow downwards for a taller glyph.
    int top = fitsOnShelf ? page.shelfY : page.shelfY + page.shelfHeight;
    return top + height + 2 * padding <= pageSide_;
}

GlyphAtlas::Page& GlyphAtlas::addPage() {
    Page page;
    page.pixels.assign(static_cast<std::size_t>(pageSide_) * static_cast<std::size_t>(pageSide_) * 4, 0);
    page.texture = Texture::createWithImage(pagePicture(page.pixels, pageSide_));
    pages_.push_back(std::move(page));
    return pages_.back();
}

void GlyphAtlas::copyInto(Page& page, const Placed& placed, const GlyphBitmap& bitmap) {
    auto left = static_cast<std::size_t>(placed.rect.minX());
    auto top = static_cast<std::size_t>(placed.rect.minY());
    auto side = static_cast<std::size_t>(pageSide_);
    for (int row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* coverage = bitmap.alpha.data() + static_cast<std::size_t>(row) * bitmap.width;
        std::uint8_t* target = page.pixels.data() + ((top + static_cast<std::size_t>(row)) * side + left) * 4;
        // Coverage fills all four channels, so 128 becomes (128, 128, 128, 128), half-covered
        // premultiplied white.
        for (int column = 0; column < bitmap.width; ++column) std::fill_n(target + column * 4, 4, coverage[column]);
    }
    page.changed = true;
}

void GlyphAtlas::commit() {
    for (Page& page : pages_) {
        if (!page.changed) continue;
        page.texture->updateImage(pagePicture(page.pixels, pageSide_));
        page.changed = false;
    }
}

}  // namespace engine
