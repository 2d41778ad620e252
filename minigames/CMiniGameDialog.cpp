/*
 * Gives dialogs a closing latch, re-armed by `show`, and helpers that place pictures and buttons
 * on the background.
 */
#include "minigames/CMiniGameDialog.h"

#include "engine/action/CallFunction.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/NineSliceSprite.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"

void CMiniGameDialog::show(engine::Node* parent) {
    // Cleared before the base shows the dialog, so one shown again can close again.
    closing = false;
    brxUIDialog::show(parent);
}

// The first caller gets true and does the closing; later ones get false until the next `show`.
bool CMiniGameDialog::beginClosing() {
    if (closing) return false;
    closing = true;
    return true;
}

engine::Sprite* CMiniGameDialog::addPicture(const std::string& name, const engine::Point& position) {
    engine::Sprite* picture = brx_CreateSprite(name);
    picture->setPosition(position);
    // Without a background the picture is returned with no parent, as is the button in
    // `addButton`.
    if (getBackground()) getBackground()->addChild(picture);
    return picture;
}

brxUISpriteEx* CMiniGameDialog::addButton(const std::string& picture, engine::Node* caption,
                                          const engine::Point& position, std::function<void()> onClick) {
    brxUISpriteEx* button = caption ? brxUISpriteEx::create(picture, caption) : brxUISpriteEx::create(picture);
    button->setPosition(position);
    button->setEndTouchCallback(engine::CallFunction::create(std::move(onClick)));
    if (getBackground()) getBackground()->addChild(button);
    return button;
}

float CMiniGameDialog::panelWidth() const { return getBackground() ? getBackground()->getContentSize().width : 0; }
