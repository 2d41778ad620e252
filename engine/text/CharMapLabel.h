#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/text/CharMapGlyphs.h"
#include "engine/text/Label.h"

namespace engine {

class Texture;

// A label drawn from a character map: a picture of equal cells, one character each (digit
// strips for counters and scores).
//
// Every character of the map takes one cell, so one line is (cell width × characters) by the
// cell height. Characters outside the map are skipped and take no room. A picture that cannot
// be loaded leaves the label empty-looking but sized as if every character from the first one
// on had a cell (see `CharMapGlyphs`), so layouts hold.
class CharMapLabel : public Label {
public:
    // A label of `text` from the picture file, cut into cells of cellWidth × cellHeight texels,
    // the first cell showing `firstChar`.
    static CharMapLabel* create(const std::string& text, const std::string& pictureFile, int cellWidth, int cellHeight,
                                char32_t firstChar);

    const std::string& getPictureFile() const { return pictureFile_; }
    // The picture the cells are cut from; null when it could not be loaded.
    Texture* getTexture() const { return texture_.get(); }
    const CharMapGlyphs& getCharMap() const { return charMap_; }

    std::string typeName() const override { return "CharMapLabel"; }

protected:
    CharMapLabel() = default;
    const GlyphSource* glyphSource() const override { return &charMap_; }
    // Every cell comes from the one picture.
    Texture* pageTexture(int page) const override;

private:
    std::string pictureFile_;
    Retained<Texture> texture_;
    CharMapGlyphs charMap_;
};

}  // namespace engine
