/*
 * Builds labels whose glyphs come from a cached font face and are drawn from that face's atlas.
 * The two factories differ in whether a failed load is logged, then share make. loadFace sets
 * face_, which glyphSource hands to the layout, so it has to run before the text is laid out, both
 * at creation and on a size change. When drawing, glyphTexture places a glyph in the atlas, and
 * draw commits the atlas afterwards.
 */
#include "engine/text/TrueTypeLabel.h"

#include "engine/base/Log.h"
#include "engine/text/FontCache.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

TrueTypeLabel* TrueTypeLabel::create(const std::string& text, const std::string& fontFile, float size,
                                     const Size& dimensions, HorizontalAlignment horizontal,
                                     VerticalAlignment vertical) {
    return make(text, fontFile, size, {dimensions, horizontal, vertical}, MissingFont::Log);
}

TrueTypeLabel* TrueTypeLabel::createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                                   const Size& dimensions, HorizontalAlignment horizontal,
                                                   VerticalAlignment vertical) {
    // A name that is a file is held to the same standard as any font file.
    const MissingFont missing = FontCache::fontFileExists(fontName) ? MissingFont::Log : MissingFont::Expected;
    return make(text, fontName, size, {dimensions, horizontal, vertical}, missing);
}

TrueTypeLabel* TrueTypeLabel::make(const std::string& text, const std::string& fontName, float size,
                                   const TextLayoutOptions& options, MissingFont missing) {
    auto* label = new TrueTypeLabel();
    label->init();
    label->fontName_ = fontName;
    label->size_ = size;
    label->loadFace(missing);
    label->setInitialText(text, options);
    // The pool takes over the creating reference, so a caller that keeps the label must retain it.
    label->autorelease();
    return label;
}

void TrueTypeLabel::setFontSize(float size) {
    if (size == size_) return;
    size_ = size;
    // The label has said once already if its font is missing.
    loadFace(MissingFont::Expected);
    updateLayout();
}

void TrueTypeLabel::loadFace(MissingFont missing) {
    FontCache* fonts = FontCache::getInstance();
    FontFace* face = fonts->getFace(fontName_, size_);
    // Taken before the fallback replaces face, and worked out again on each size change.
    usingDefaultFace_ = face == nullptr;
    if (!face) {
        if (missing == MissingFont::Log) {
            log("TrueTypeLabel: font \"%s\" cannot be loaded; using the default face", fontName_.c_str());
        }
        face = fonts->getDefaultFace(size_);
    }
    face_ = face;
}

void TrueTypeLabel::draw(Renderer* renderer, const AffineTransform& transform) {
    // face_ is null when not even a default face exists, and glyphTexture dereferences it without
    // a check of its own.
    if (!renderer || !face_) return;
    Label::draw(renderer, transform);
    // The glyphs placed while drawing reach the atlas's textures before the renderer runs.
    face_->getGlyphAtlas().commit();
}

Texture* TrueTypeLabel::glyphTexture(const LaidOutGlyph& glyph, Rect& sourceRect) {
    std::optional<GlyphAtlas::Entry> entry =
        face_->getGlyphAtlas().place(glyph.codepoint, face_->glyphBitmap(glyph.codepoint));
    // With no atlas entry the null texture leaves the glyph undrawn, and sourceRect stays as it
    // came in.
    if (!entry) return nullptr;
    sourceRect = entry->rect;
    return entry->texture;
}

}  // namespace engine
