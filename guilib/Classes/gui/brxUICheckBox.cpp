/*
 * Builds a two-state switch from two touch sprites of which one is visible at a time. Each factory
 * makes a pair of sprites and passes it to one shared builder, which wires the unchecked sprite's
 * click to checking and the checked sprite's click to unchecking. Clicks and direct calls both
 * change the state through setChecked, but only the click path goes on to run the change callback.
 */
#include "guilib/Classes/gui/brxUICheckBox.h"

#include "engine/action/CallFunction.h"
#include "engine/base/RefCounted.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"

// Both sprites must be non-null, because the setup uses them unchecked. The base node is
// initialised before the sprites are added.
brxUICheckBox* brxUICheckBox::createWithSprites(brxUISpriteEx* off, brxUISpriteEx* on) {
    auto* box = new brxUICheckBox();
    box->init();
    box->initWithNode(off, on);
    box->autorelease();
    return box;
}

brxUICheckBox* brxUICheckBox::create(const std::string& offName, const std::string& onName) {
    return createWithSprites(brxUISpriteEx::create(offName), brxUISpriteEx::create(onName));
}

brxUICheckBox* brxUICheckBox::createWithString(const std::string& offText, const std::string& onText) {
    return createWithSprites(brxUISpriteEx::createWithString(offText), brxUISpriteEx::createWithString(onText));
}

brxUICheckBox* brxUICheckBox::createWithNode(engine::Node* offNode, engine::Node* onNode) {
    return createWithSprites(brxUISpriteEx::createWitNode(offNode), brxUISpriteEx::createWitNode(onNode));
}

brxUICheckBox* brxUICheckBox::create() { return createWithSprites(brxUISpriteEx::create(), brxUISpriteEx::create()); }

brxUICheckBox::~brxUICheckBox() {
    engine::assignRetained(endTouchCallback, static_cast<engine::CallFunction*>(nullptr));
}

// Meant to run once per box: it adds the sprites without removing earlier ones. The setChecked
// call comes last because it touches both sprites.
bool brxUICheckBox::initWithNode(brxUISpriteEx* off, brxUISpriteEx* on) {
    offSprite = off;
    addChild(offSprite);
    // The sprites are children of the box, so they never outlive the `this` they call back.
    offSprite->setEndTouchCallback(engine::CallFunction::create([this] { changeByClick(true); }));
    onSprite = on;
    addChild(onSprite);
    onSprite->setEndTouchCallback(engine::CallFunction::create([this] { changeByClick(false); }));
    fitToOffSprite();
    setChecked(false);
    return true;
}

// The state is updated before the callback runs, so isChecked already gives the new value inside
// it. The target is set again on every click.
void brxUICheckBox::changeByClick(bool on) {
    setChecked(on);
    if (!endTouchCallback) return;
    endTouchCallback->setTarget(this);
    endTouchCallback->execute();
}

void brxUICheckBox::setChecked(bool on) {
    checked = on;
    onSprite->setVisible(on);
    offSprite->setVisible(!on);
}

void brxUICheckBox::setTouchApped(const engine::Rect& insets) { offSprite->touchInsets = insets; }

// An unknown name gives an empty frame, not an error. The size is taken last, from the new
// unchecked picture; the checked picture's size plays no part.
void brxUICheckBox::updateImage(const std::string& offName, const std::string& onName) {
    offSprite->setSpriteFrame(brx_GetSpriteFrame(offName));
    onSprite->setSpriteFrame(brx_GetSpriteFrame(onName));
    fitToOffSprite();
}

void brxUICheckBox::fitToOffSprite() { setContentSize(offSprite->getContentSize()); }

void brxUICheckBox::setFlippedX(bool flipped) {
    offSprite->setFlippedX(flipped);
    onSprite->setFlippedX(flipped);
}

engine::CallFunction* brxUICheckBox::getEndTouchCallback() { return endTouchCallback; }

void brxUICheckBox::setEndTouchCallback(engine::CallFunction* action) {
    engine::assignRetained(endTouchCallback, action);
}
