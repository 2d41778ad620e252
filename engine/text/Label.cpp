/*
 * Keeps a label's text decoded and laid out, and turns the glyphs into textured quads when drawn.
 * The setters store their change and run updateLayout, which rebuilds the layout at once and sets
 * the content size from it. Subclasses supply the glyph source and page textures through virtual
 * methods, so their font must be in place before setInitialText.
 */
#include "engine/text/Label.h"

#include "engine/base/Utf8.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/RenderQuad.h"
#include "engine/scene/Renderer.h"

namespace engine {

void Label::setString(const std::string& text) {
    // Unchanged text costs no decoding or layout.
    if (text == text_) return;
    text_ = text;
    codepoints_ = decodeUtf8(text_);
    updateLayout();
}

void Label::setDimensions(const Size& dimensions) {
    options_.dimensions = dimensions;
    updateLayout();
}

void Label::setMaxLineWidth(float width) { setDimensions(Size(width, options_.dimensions.height)); }

void Label::setHorizontalAlignment(HorizontalAlignment alignment) {
    options_.horizontal = alignment;
    updateLayout();
}

void Label::setVerticalAlignment(VerticalAlignment alignment) {
    options_.vertical = alignment;
    updateLayout();
}

void Label::setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    options_.horizontal = horizontal;
    options_.vertical = vertical;
    updateLayout();
}

float Label::getLineHeight() const {
    const GlyphSource* source = glyphSource();
    return source ? source->lineHeight() : 0.f;
}

void Label::updateLayout() {
    layout_ = TextLayout(codepoints_, glyphSource(), options_);
    setContentSize(layout_.size());
}

void Label::setInitialText(const std::string& text, const TextLayoutOptions& options) {
    // There is no equality check as in setString, so an empty first text is laid out and sized
    // too.
    text_ = text;
    codepoints_ = decodeUtf8(text_);
    options_ = options;
    updateLayout();
}

Texture* Label::pageTexture(int) const { return nullptr; }

Texture* Label::glyphTexture(const LaidOutGlyph& glyph, Rect& sourceRect) {
    sourceRect = glyph.sourceRect;
    return pageTexture(glyph.page);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || getGlyphs().empty()) return;
    const Colour3& tint = getDisplayedColour();
    // Treats 255 as one: 255 with 128 gives 128, and 128 with 128 gives 64.
    auto mix = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    Colour3 rgb{mix(textColour_.r, tint.r), mix(textColour_.g, tint.g), mix(textColour_.b, tint.b)};
    std::uint8_t alpha = mix(textColour_.a, getDisplayedOpacity());

    std::vector<RenderQuad> run;
    Material material;
    auto submitRun = [&]() {
        if (!run.empty()) renderer->submitQuads(material, run.data(), run.size(), transform);
        run.clear();
    };
    for (const LaidOutGlyph& glyph : getGlyphs()) {
        Rect source;
        Texture* texture = glyphTexture(glyph, source);
        // Zero sizes are skipped because the texture coordinates below divide by them.
        if (!texture || !texture->isDrawable() || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0)
            continue;
        if (texture != material.texture) {
            // The collected quads belong to the old material, so they must go out before it is
            // replaced.
            submitRun();
            BlendFunc blend =
                texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied() : BlendFunc::alphaNonPremultiplied();
            material = Material{texture, nullptr, blend.src, blend.dst};
        }
        Colour4 colour = texture->hasPremultipliedAlpha() ? premultipliedColour(rgb, alpha) : Colour4(rgb, alpha);
        float width = static_cast<float>(texture->getPixelsWide());
        float height = static_cast<float>(texture->getPixelsHigh());
        // Turns texels into fractions of the texture: texel 64 of 256 becomes 0.25.
        run.push_back(makeRectQuad(glyph.rect, colour, source.minX() / width, source.minY() / height,
                                   source.maxX() / width, source.maxY() / height));
    }
    // No texture change follows the last run, so it is sent here.
    submitRun();
}

}  // namespace engine
