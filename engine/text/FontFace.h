#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/text/GlyphSource.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

class GlyphAtlas;

// A glyph rendered as coverage: one byte a pixel, rows from the top. Empty for glyphs that
// draw nothing.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// A TrueType (or any FreeType-readable) font face at one size, in design points.
//
// Faces are made and shared by the font cache; labels retain the face they lay out with.
// Glyphs are rendered once, on first use, and their metrics come from the rendered bitmap, so
// what is measured is exactly what will be drawn. A character the face has no glyph for is
// measured and drawn as the face's missing-glyph box (its advance, or half the size when that
// box has none), so unknown text still takes room instead of vanishing.
//
// Main thread only.
class FontFace : public RefCounted, public GlyphSource {
public:
    // Shares the FreeType library between faces and the cache, whichever goes last.
    using Library = std::shared_ptr<FT_LibraryRec_>;
    // The bytes of a font file, shared by the faces of every size made from it.
    using FileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    // A new auto-released face of the font file at `size`; null when the bytes are no font.
    static FontFace* create(const Library& library, const FileBytes& bytes, const std::string& path, float size);

    ~FontFace() override;

    // The full path of the font file.
    const std::string& getPath() const { return path_; }
    float getSize() const { return size_; }
    // The face's family name as the file states it.
    std::string getFamilyName() const;
    // Distances from the baseline up to the top of the tallest glyphs and down to the bottom of
    // the lowest (negative), in points.
    float getAscender() const { return ascender_; }
    float getDescender() const { return descender_; }
    // True when the face has a glyph of its own for the character.
    bool hasGlyph(char32_t c) const;
    // The coverage bitmap of a character, rendered on first use.
    const GlyphBitmap& glyphBitmap(char32_t c) const;
    // The pages the face's glyphs are drawn from, made on first use.
    GlyphAtlas& getGlyphAtlas() const;

    // Ascender minus descender.
    float lineHeight() const override { return ascender_ - descender_; }
    std::optional<GlyphMetrics> glyph(char32_t c) const override;
    float kerning(char32_t left, char32_t right) const override;

private:
    struct RenderedGlyph {
        GlyphMetrics metrics;
        GlyphBitmap bitmap;
    };

    FontFace(Library library, FileBytes bytes, FT_FaceRec_* face, std::string path, float size);
    const RenderedGlyph& render(char32_t c) const;
    RenderedGlyph renderGlyph(char32_t c) const;

    Library library_;
    FileBytes bytes_;
    FT_FaceRec_* face_;
    std::string path_;
    float size_;
    float ascender_ = 0;
    float descender_ = 0;
    mutable std::unordered_map<char32_t, RenderedGlyph> glyphs_;
    mutable std::unique_ptr<GlyphAtlas> atlas_;
};

}  // namespace engine
