/*
 * Draws a button as three stacked pictures, one of them visible at a time. Loading a picture and
 * resizing both end in `layoutRenderers`, which scales all three renderers to the content size and
 * then has `onLookChanged` pick the visible one. The base widget calls that same hook when the
 * enabled flag or the highlight changes, so the choice is made in one place, `getCurrentRenderer`.
 */
#include "engine/ui/WidgetButton.h"

#include "engine/action/MakeAutoreleased.h"
#include "engine/ui/NineSliceSprite.h"

namespace engine {

WidgetButton* WidgetButton::create() {
    auto* button = new WidgetButton();
    return autoreleasedIfInitialised(button, button->init());
}

WidgetButton* WidgetButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                   TextureType type) {
    WidgetButton* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool WidgetButton::init() {
    if (!TouchWidget::init()) return false;
    // A repeated initialisation keeps the renderers it finds, so they are not added as children
    // twice and pointers handed out by the getters still hold.
    if (!normal_) {
        normal_ = NineSliceSprite::create();
        pressed_ = NineSliceSprite::create();
        disabled_ = NineSliceSprite::create();
        // Below everything a caller adds to the button.
        for (NineSliceSprite* renderer : {normal_.get(), pressed_.get(), disabled_.get()}) addChild(renderer, -1);
    }
    onLookChanged();
    return true;
}

void WidgetButton::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                TextureType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// Replaces the button's size as well, so a size set earlier through `setContentSize` is lost; a
// caller wanting its own size sets it after loading.
bool WidgetButton::loadTextureNormal(const std::string& name, TextureType type) {
    bool loaded = loadInto(normal_.get(), name, type);
    // The button takes the normal picture's size, which the other looks are scaled to.
    Node::setContentSize(normal_->getOriginalSize());
    layoutRenderers();
    return loaded;
}

bool WidgetButton::loadTexturePressed(const std::string& name, TextureType type) {
    bool loaded = loadInto(pressed_.get(), name, type);
    layoutRenderers();
    return loaded;
}

bool WidgetButton::loadTextureDisabled(const std::string& name, TextureType type) {
    bool loaded = loadInto(disabled_.get(), name, type);
    layoutRenderers();
    return loaded;
}

bool WidgetButton::loadInto(NineSliceSprite* renderer, const std::string& name, TextureType type) {
    // An empty name is a look left without a picture on purpose: nothing to complain about.
    if (name.empty()) {
        // Empties a look that may have held a picture before. The loaders lay the renderers out
        // again afterwards, which restores size and visibility.
        renderer->init();
        return false;
    }
    return loadPicture(renderer, name, type);
}

NineSliceSprite* WidgetButton::getCurrentRenderer() const {
    // Disabled outranks highlighted: a button disabled under the finger shows its disabled
    // picture, or the normal one if it has none, but not the pressed one.
    if (!isEnabled()) return disabled_->hasPicture() ? disabled_.get() : normal_.get();
    if (isHighlighted() && pressed_->hasPicture()) return pressed_.get();
    return normal_.get();
}

void WidgetButton::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layoutRenderers();
}

void WidgetButton::layoutRenderers() {
    for (NineSliceSprite* renderer : {normal_.get(), pressed_.get(), disabled_.get()})
        fitRenderer(renderer, getContentSize());
    // A load may have given or taken away a picture, which can change the choice: a disabled
    // button showing its normal picture switches as soon as a disabled one is loaded.
    onLookChanged();
}

void WidgetButton::onLookChanged() {
    NineSliceSprite* shown = getCurrentRenderer();
    for (NineSliceSprite* renderer : {normal_.get(), pressed_.get(), disabled_.get()})
        renderer->setVisible(renderer == shown);
}

WidgetButton::WidgetButton() = default;

WidgetButton::~WidgetButton() = default;

}  // namespace engine
