#include "engine/text/Label.h"

#include "engine/base/Utf8.h"

namespace engine {

void Label::setString(const std::string& text) {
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
    text_ = text;
    codepoints_ = decodeUtf8(text_);
    options_ = options;
    updateLayout();
}

}  // namespace engine
