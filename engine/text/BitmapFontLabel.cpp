/*
 * Creates a label from a cached bitmap font and the textures of its pages. create fetches the
 * font, loads the pages and only then sets the text, so a missing font or picture gives null
 * before any text is set.
 */
#include "engine/text/BitmapFontLabel.h"

#include "engine/base/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/text/FontCache.h"

namespace engine {

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile, float maxLineWidth,
                                         HorizontalAlignment horizontal) {
    BitmapFont* font = FontCache::getInstance()->getBitmapFont(fntFile);
    if (!font) return nullptr;
    auto* label = new BitmapFontLabel();
    label->init();
    label->fontFile_ = fntFile;
    // loadPages reads both the font and the file name, so they are set before it runs.
    label->font_ = font;
    if (!label->loadPages()) {
        label->release();
        return nullptr;
    }
    label->setInitialText(text, {Size(maxLineWidth, 0), horizontal, VerticalAlignment::Top});
    label->autorelease();
    return label;
}

bool BitmapFontLabel::loadPages() {
    for (const std::string& path : font_->getPagePaths()) {
        Texture* texture = TextureCache::getInstance()->addImage(path);
        if (!texture) {
            log("BitmapFontLabel: page picture \"%s\" of \"%s\" cannot be loaded", path.c_str(), fontFile_.c_str());
            return false;
        }
        // Added in the order of the font's paths, so the index here equals the page number
        // getPageTexture takes.
        pages_.emplace_back(texture);
    }
    return true;
}

Texture* BitmapFontLabel::getPageTexture(int page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= pages_.size()) return nullptr;
    return pages_[page].get();
}

}  // namespace engine
