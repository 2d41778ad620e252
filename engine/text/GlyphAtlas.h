#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Texture.h"

namespace engine {

struct GlyphBitmap;

// The pictures of one face's glyphs, packed into pages of equal size for drawing.
//
// A glyph is copied in on its first draw, in rows (shelves) from the top-left of the last page;
// when a page is full a new one begins. A page never changes size, so texture coordinates of
// glyphs already placed stay right. The pixels are white, premultiplied by the glyph's coverage,
// so the vertex colour alone decides the text's colour. Changed pages reach their textures at
// `commit`, which a label calls once it has placed all of its glyphs.
class GlyphAtlas {
public:
    // Where a glyph's picture lies: the page's texture and the rectangle in texels from its
    // top-left corner.
    struct Entry {
        Texture* texture = nullptr;
        Rect rect;
    };

    // Pages of `pageSide` × `pageSide` pixels.
    explicit GlyphAtlas(int pageSide);
    // The page side for a face of `fontSize` points: room for many glyphs without wasting memory.
    static int pageSideForFontSize(float fontSize);

    // The glyph's place, copying the bitmap in when the glyph is new; nothing for a glyph that
    // draws nothing or is larger than a page.
    std::optional<Entry> place(char32_t codepoint, const GlyphBitmap& bitmap);
    // Hands the pixels of changed pages to their textures.
    void commit();

    int getPageSide() const { return pageSide_; }
    std::size_t getPageCount() const { return pages_.size(); }
    std::size_t getGlyphCount() const { return entries_.size(); }

private:
    struct Page {
        std::vector<std::uint8_t> pixels;
        Retained<Texture> texture;
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        bool changed = false;
    };
    struct Placed {
        std::size_t page = 0;
        Rect rect;
    };

    std::optional<Placed> allocate(int width, int height);
    bool fitsOnPage(const Page& page, int width, int height) const;
    Page& addPage();
    void copyInto(Page& page, const Placed& placed, const GlyphBitmap& bitmap);

    int pageSide_;
    std::vector<Page> pages_;
    std::unordered_map<char32_t, std::optional<Placed>> entries_;
};

}  // namespace engine
