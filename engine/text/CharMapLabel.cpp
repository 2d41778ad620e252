#include "engine/text/CharMapLabel.h"

#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"

namespace engine {

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& pictureFile, int cellWidth,
                                   int cellHeight, char32_t firstChar) {
    auto* label = new CharMapLabel();
    label->init();
    label->pictureFile_ = pictureFile;
    // The texture cache logs a picture it cannot load; the label then keeps an open map.
    label->texture_ = TextureCache::getInstance()->addImage(pictureFile);
    const Size pictureSize = label->texture_ ? label->texture_->getContentSizeInPixels() : Size();
    label->charMap_ = CharMapGlyphs(pictureSize, cellWidth, cellHeight, firstChar);
    label->setInitialText(text, TextLayoutOptions());
    label->autorelease();
    return label;
}

Texture* CharMapLabel::pageTexture(int) const { return texture_.get(); }

}  // namespace engine
