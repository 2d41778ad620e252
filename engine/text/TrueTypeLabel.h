#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/text/FontFace.h"
#include "engine/text/Label.h"

namespace engine {

// A label in a TrueType face, measured with FreeType's real glyph metrics.
//
// The line height is the face's ascender minus its descender; a line's width is the sum of
// its advances with the face's kerning. A font that cannot be loaded is replaced by the
// default face (see `FontCache`), so the text always shows and always has a size.
class TrueTypeLabel : public Label {
public:
    // A label of `text` in the font file at `size` points. A file that cannot be loaded gives
    // the default face, with one log line.
    static TrueTypeLabel* create(const std::string& text, const std::string& fontFile, float size,
                                 const Size& dimensions = Size(),
                                 HorizontalAlignment horizontal = HorizontalAlignment::Left,
                                 VerticalAlignment vertical = VerticalAlignment::Top);
    // A label in a system font: the font file when `fontName` names one the file utility finds,
    // otherwise the default face, silently (a font family name such as "DengXian" is no file).
    static TrueTypeLabel* createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                               const Size& dimensions = Size(),
                                               HorizontalAlignment horizontal = HorizontalAlignment::Left,
                                               VerticalAlignment vertical = VerticalAlignment::Top);

    // Changes the size, keeping the font (or its replacement).
    void setFontSize(float size);
    float getFontSize() const { return size_; }
    // The font file or system font name the label was asked for.
    const std::string& getFontName() const { return fontName_; }
    // The face in use; null only when no font exists at all.
    FontFace* getFontFace() const { return face_.get(); }
    // True when the label shows the default face in place of the font asked for.
    bool isUsingDefaultFace() const { return usingDefaultFace_; }

    std::string typeName() const override { return "TrueTypeLabel"; }
    // Draws the glyphs from the face's glyph atlas, adding those it does not hold yet.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    TrueTypeLabel() = default;
    const GlyphSource* glyphSource() const override { return face_.get(); }
    Texture* glyphTexture(const LaidOutGlyph& glyph, Rect& sourceRect) override;

private:
    // Whether a font that cannot be loaded is worth a log line.
    enum class MissingFont { Log, Expected };

    static TrueTypeLabel* make(const std::string& text, const std::string& fontName, float size,
                               const TextLayoutOptions& options, MissingFont missing);
    void loadFace(MissingFont missing);

    std::string fontName_;
    float size_ = 0;
    Retained<FontFace> face_;
    bool usingDefaultFace_ = false;
};

}  // namespace engine
