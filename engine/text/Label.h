#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Texture;

// The base of every text node: the text, the box it is laid out in, the alignments, and the
// glyphs placed by the font the subclass provides.
//
// The layout is redone at once on every change, so the content size is always that of the
// current text, headless too. The glyph list is what the renderer draws: each glyph's box in
// the label's space and where its picture lies. The node's colour and opacity tint the text
// colour when drawn.
class Label : public Node {
public:
    // Sets the text (UTF-8; bytes that are not UTF-8 show as the replacement character).
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // Width 0: one line per '\n', as long as its text; otherwise lines wrap to that width.
    // Height 0: as tall as the lines; otherwise that tall, the lines aligned inside.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return options_.dimensions; }
    // Sets the wrapping width alone, keeping the height.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return options_.dimensions.width; }

    void setHorizontalAlignment(HorizontalAlignment alignment);
    HorizontalAlignment getHorizontalAlignment() const { return options_.horizontal; }
    void setVerticalAlignment(VerticalAlignment alignment);
    VerticalAlignment getVerticalAlignment() const { return options_.vertical; }
    void setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);

    // The colour the glyphs are filled with, before the node's own colour and opacity.
    void setTextColour(const Colour4& colour) { textColour_ = colour; }
    const Colour4& getTextColour() const { return textColour_; }

    // The placed glyphs, in text order; characters that draw nothing are left out.
    const std::vector<LaidOutGlyph>& getGlyphs() const { return layout_.glyphs(); }
    std::size_t getLineCount() const { return layout_.lineCount(); }
    float getLineWidth(std::size_t line) const { return layout_.lineWidth(line); }
    // The height of one line in the label's font (0 without a font).
    float getLineHeight() const;

    std::string typeName() const override { return "Label"; }

    // Submits one quad a glyph, tinted by the text colour and the node's colour and opacity;
    // glyphs that follow one another on one texture go as one batch.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Label() = default;
    // The font the subclass lays text out with; null lays out nothing.
    virtual const GlyphSource* glyphSource() const = 0;
    // The texture that holds a glyph's picture and where on it (texels from the top-left);
    // null draws nothing for the glyph. By default a glyph's own page and source rectangle.
    virtual Texture* glyphTexture(const LaidOutGlyph& glyph, Rect& sourceRect);
    // The texture of a page of the font; null by default.
    virtual Texture* pageTexture(int page) const;
    // Lays the text out again; subclasses call it when their font changes.
    void updateLayout();
    void setInitialText(const std::string& text, const TextLayoutOptions& options);

private:
    std::string text_;
    std::vector<char32_t> codepoints_;
    TextLayoutOptions options_;
    TextLayout layout_;
    Colour4 textColour_{255, 255, 255, 255};
};

}  // namespace engine
