#include "engine/text/TrueTypeLabel.h"

#include "engine/base/Log.h"
#include "engine/text/FontCache.h"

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
    usingDefaultFace_ = face == nullptr;
    if (!face) {
        if (missing == MissingFont::Log) {
            log("TrueTypeLabel: font \"%s\" cannot be loaded; using the default face", fontName_.c_str());
        }
        face = fonts->getDefaultFace(size_);
    }
    face_ = face;
}

}  // namespace engine
