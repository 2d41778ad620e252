#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "guilib/Classes/gui/brxUIDialog.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class brxUISpriteEx;

// The common ground of the mini-game dialogs (score panel, how-to-play, invitation): a UI-library
// dialog with pictures and buttons on its panel, whose closing buttons act once per showing, so a
// second tap while the panel shrinks away cannot run a button's work again.
class CMiniGameDialog : public brxUIDialog {
public:
    // Shows the dialog afresh; its buttons act again.
    void show(engine::Node* parent) override;

    // True once a closing button has acted since the last `show`.
    bool isClosing() const { return closing; }

protected:
    CMiniGameDialog() = default;

    // The first call since `show` marks the dialog as closing and returns true; later calls
    // return false, and the button that asked does nothing.
    bool beginClosing();

    // A picture (`brx_CreateSprite`) added to the panel at a position in the panel's space.
    engine::Sprite* addPicture(const std::string& name, const engine::Point& position);
    // A button of the picture with a caption centred on it (null: none), added to the panel at a
    // position in its space; a click runs `onClick`.
    brxUISpriteEx* addButton(const std::string& picture, engine::Node* caption, const engine::Point& position,
                             std::function<void()> onClick);
    // The panel's width, for centred content.
    float panelWidth() const;

private:
    bool closing = false;
};
