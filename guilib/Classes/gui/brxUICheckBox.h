#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class CallFunction;
}  // namespace engine

class brxUISpriteEx;

// The UI library's two-state switch: one touch sprite shown while unchecked and one while
// checked. A click on the visible one flips the state and runs the change callback, a
// call-function action the box retains and whose target it sets to the box first.
//
// Both sprites sit at the box's origin, so the pictures are centred on the box's lower-left
// corner (with the default anchor, half the box's size below and left of its position); the
// box is as large as the unchecked sprite.
class brxUICheckBox : public engine::Node {
public:
    // A box of two library pictures; both sprites grow while pressed. Auto-released.
    static brxUICheckBox* create(const std::string& offName, const std::string& onName);
    // A box of two library labels of the texts. Auto-released.
    static brxUICheckBox* createWithString(const std::string& offText, const std::string& onText);
    // A box of two nodes, each inside a touch sprite of its size. Auto-released.
    static brxUICheckBox* createWithNode(engine::Node* offNode, engine::Node* onNode);
    // A box of two empty sprites. Auto-released.
    static brxUICheckBox* create();

    // Releases the change callback.
    ~brxUICheckBox() override;

    // Takes the two sprites as children, wires their clicks to the check and uncheck steps,
    // takes the unchecked sprite's size and shows it, unchecked. Always true.
    bool initWithNode(brxUISpriteEx* off, brxUISpriteEx* on);
    using engine::Node::init;

    // Sets the state and the visible sprite without running the callback.
    void setChecked(bool on);
    bool isChecked() const { return checked; }
    // The touch insets of the unchecked sprite only.
    void setTouchApped(const engine::Rect& insets);
    // Shows the library picture of each name; the box takes the unchecked sprite's new size.
    void updateImage(const std::string& offName, const std::string& onName);
    // Mirrors both sprites.
    void setFlippedX(bool flipped);

    // The sprites shown while unchecked and while checked.
    brxUISpriteEx* getOffSprite() const { return offSprite; }
    brxUISpriteEx* getOnSprite() const { return onSprite; }

    // The action run after every change made by a click (retained; setting the held one does
    // nothing).
    virtual engine::CallFunction* getEndTouchCallback();
    virtual void setEndTouchCallback(engine::CallFunction* action);

    std::string typeName() const override { return "brxUICheckBox"; }

protected:
    brxUICheckBox() = default;

    engine::CallFunction* endTouchCallback = nullptr;  // retained
    bool checked = false;
    brxUISpriteEx* offSprite = nullptr;  // a child
    brxUISpriteEx* onSprite = nullptr;   // a child

private:
    // A new box made of the two sprites, handed to the release pool.
    static brxUICheckBox* createWithSprites(brxUISpriteEx* off, brxUISpriteEx* on);
    // A click's change: the state, the visible sprite, then the callback.
    void changeByClick(bool on);
    // Takes the unchecked sprite's size; the sprites stay where they are.
    void fitToOffSprite();
};
