#include "guilib/Classes/gui/brxLabelFunctions.h"

#include "engine/text/BitmapFontLabel.h"
#include "engine/text/TrueTypeLabel.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"

namespace {

bool isBitmapFontName(const std::string& fontName) { return fontName.find(".fnt") != std::string::npos; }

// Null when the bitmap font cannot be loaded, so the caller falls back to a TrueType label.
engine::Label* createBitmapFontLabel(const std::string& text, const brxUiGlobalData& defaults) {
    engine::BitmapFontLabel* label =
        engine::BitmapFontLabel::create(text, defaults.fontName, 0, engine::HorizontalAlignment::Left);
    if (!label) return nullptr;
    // A size of 0 or less gives no sensible factor; the label then keeps the font's own size.
    if (defaults.bitmapFontSize > 0) label->setScale(defaults.fontSize / defaults.bitmapFontSize);
    label->setColour(defaults.textColor);
    return label;
}

engine::Label* createTrueTypeLabel(const std::string& text, const brxUiGlobalData& defaults) {
    engine::TrueTypeLabel* label =
        engine::TrueTypeLabel::createWithSystemFont(text, defaults.fontName, defaults.fontSize, engine::Size(),
                                                    engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    label->setTextColour(engine::Colour4(defaults.textColor, 255));
    return label;
}

}  // namespace

engine::Label* brx_CreateLabel(const std::string& text) {
    const brxUiGlobalData& defaults = *brxUiGlobalData::getInstance();
    if (isBitmapFontName(defaults.fontName)) {
        if (engine::Label* label = createBitmapFontLabel(text, defaults)) return label;
    }
    return createTrueTypeLabel(text, defaults);
}
