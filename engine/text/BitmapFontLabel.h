#pragma once

#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Label.h"

namespace engine {

class Texture;

// A label in a bitmap font (a ".fnt" file and its page pictures).
//
// The line height is the font's lineHeight; glyphs sit at their offsets from the line's top
// and advance by their xadvance plus kerning. Characters the font lacks are skipped.
class BitmapFontLabel : public Label {
public:
    // A label of `text` in the bitmap font, lines wrapped at `maxLineWidth` (0: no wrapping).
    // Null (with a log line) when the font file is missing or malformed or a page picture
    // cannot be loaded, so the caller can fall back to another kind of label.
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile, float maxLineWidth = 0,
                                   HorizontalAlignment horizontal = HorizontalAlignment::Left);

    const std::string& getFontFile() const { return fontFile_; }
    BitmapFont* getFont() const { return font_.get(); }
    // The picture of page `page`; null outside the font's pages.
    Texture* getPageTexture(int page) const;

    std::string typeName() const override { return "BitmapFontLabel"; }

protected:
    BitmapFontLabel() = default;
    const GlyphSource* glyphSource() const override { return font_.get(); }
    Texture* pageTexture(int page) const override { return getPageTexture(page); }

private:
    bool loadPages();

    std::string fontFile_;
    Retained<BitmapFont> font_;
    std::vector<Retained<Texture>> pages_;
};

}  // namespace engine
