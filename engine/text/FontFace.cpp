/*
 * Opens a font from memory with FreeType, sets it to one size and measures and draws its
 * characters. Metrics and bitmaps both come through render, which calls renderGlyph for a
 * character not seen before and keeps the result. FreeType loads glyphs into one slot per face, so
 * the coverage is copied out before the next load overwrites it. The face shares ownership of the
 * library and the file bytes because FreeType needs both for as long as the face is open.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>

#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {

// FreeType measures in 26.6 fixed point.
float fromFixed(FT_Pos value) { return static_cast<float>(value) / 64.f; }

// Copies a rendered glyph's coverage, whatever row order and pixel mode FreeType used.
GlyphBitmap copyCoverage(const FT_Bitmap& source) {
    GlyphBitmap bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    // The pitch is the bytes from one row to the next; it can differ from the width through
    // padding or packed pixels.
    const int stride = std::abs(source.pitch);
    for (int row = 0; row < bitmap.height; ++row) {
        // A negative pitch means the rows are stored from the bottom.
        const int sourceRow = source.pitch >= 0 ? row : bitmap.height - 1 - row;
        const unsigned char* line = source.buffer + static_cast<std::ptrdiff_t>(sourceRow) * stride;
        std::uint8_t* target = bitmap.alpha.data() + static_cast<std::size_t>(row) * bitmap.width;
        for (int column = 0; column < bitmap.width; ++column) {
            if (source.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono rows pack eight pixels into a byte, highest bit first: column 10 is bit
                // 0x20 of byte 1.
                target[column] = (line[column / 8] & (0x80 >> (column % 8))) ? 255 : 0;
            } else {
                target[column] = line[column];
            }
        }
    }
    return bitmap;
}

}  // namespace

FontFace* FontFace::create(const Library& library, const FileBytes& bytes, const std::string& path, float size) {
    // Writing !(size > 0) also turns away NaN, which size <= 0 would let through.
    if (!library || !bytes || bytes->empty() || !(size > 0)) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library.get(), bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0) {
        return nullptr;
    }
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) {
        // No FontFace owns the FreeType face yet, so it must be closed here.
        FT_Done_Face(face);
        return nullptr;
    }
    auto* fontFace = new FontFace(library, bytes, face, path, size);
    fontFace->autorelease();
    return fontFace;
}

FontFace::FontFace(Library library, FileBytes bytes, FT_FaceRec_* face, std::string path, float size)
    : library_(std::move(library)), bytes_(std::move(bytes)), face_(face), path_(std::move(path)), size_(size) {
    // These metrics belong to the size set on the face, so create sets the size before
    // constructing.
    ascender_ = fromFixed(face_->size->metrics.ascender);
    descender_ = fromFixed(face_->size->metrics.descender);
}

// This body runs before the members are destroyed, so the face closes while its bytes and library
// still exist.
FontFace::~FontFace() { FT_Done_Face(face_); }

std::string FontFace::getFamilyName() const { return face_->family_name ? face_->family_name : ""; }

bool FontFace::hasGlyph(char32_t c) const { return FT_Get_Char_Index(face_, c) != 0; }

const GlyphBitmap& FontFace::glyphBitmap(char32_t c) const { return render(c).bitmap; }

GlyphAtlas& FontFace::getGlyphAtlas() const {
    if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>(GlyphAtlas::pageSideForFontSize(size_));
    return *atlas_;
}

std::optional<GlyphMetrics> FontFace::glyph(char32_t c) const { return render(c).metrics; }

float FontFace::kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(face_)) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right), FT_KERNING_DEFAULT,
                       &delta) != 0) {
        return 0;
    }
    return fromFixed(delta.x);
}

const FontFace::RenderedGlyph& FontFace::render(char32_t c) const {
    auto found = glyphs_.find(c);
    // References returned earlier stay valid as the map grows, since unordered_map does not move
    // its elements.
    if (found == glyphs_.end()) found = glyphs_.emplace(c, renderGlyph(c)).first;
    return found->second;
}

FontFace::RenderedGlyph FontFace::renderGlyph(char32_t c) const {
    RenderedGlyph rendered;
    GlyphMetrics& metrics = rendered.metrics;
    const FT_UInt index = FT_Get_Char_Index(face_, c);
    metrics.missing = index == 0;
    // Index 0 is the face's missing-glyph box, which stands in for characters it lacks.
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) == 0) {
        const FT_GlyphSlot slot = face_->glyph;
        rendered.bitmap = copyCoverage(slot->bitmap);
        metrics.advance = fromFixed(slot->advance.x);
        metrics.offsetX = static_cast<float>(slot->bitmap_left);
        // bitmap_top counts up from the baseline, which lies ascender_ below the line's top:
        // ascender 15 and bitmap_top 9 put the box 6 down.
        metrics.offsetTop = ascender_ - static_cast<float>(slot->bitmap_top);
        metrics.width = static_cast<float>(rendered.bitmap.width);
        metrics.height = static_cast<float>(rendered.bitmap.height);
    } else {
        // The bitmap is empty and the advance still 0 here, so the rule below applies: a size 12
        // face advances 6.
        metrics.missing = true;
    }
    // A stand-in that takes no room would make unknown text vanish; give it half an em.
    if (metrics.missing && metrics.advance <= 0) metrics.advance = size_ / 2;
    return rendered;
}

}  // namespace engine
