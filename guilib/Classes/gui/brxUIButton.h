#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"

namespace engine {
class CallFunction;
class Label;
class Sprite;
}  // namespace engine

// The UI library's push button: a normal and a pressed node, optionally with titles, inside the
// engine's control button, which tracks the touch, shows the pressed node and zooms while
// pressed. A touch lifted inside runs the click callback, a call-function action the button
// retains and whose target it sets to `sender` first.
//
// The control button sits at the centre of the button's content, so with the default anchor
// the pictures are centred on the button's position.
class brxUIButton : public engine::Node {
public:
    // A button of picture names; a null pressed picture means the normal one, null titles mean
    // none. Auto-released.
    static brxUIButton* create(const char* normal, const char* down, const char* normalTitle, const char* downTitle);
    // A button of two nodes; the third is ignored. Auto-released.
    static brxUIButton* create(engine::Node* normalNode, engine::Node* downNode, engine::Node* third);
    // A button of two nodes, each given a centred library label of the title and wrapped in an
    // empty node as large as the normal one. The caller owns the result (not auto-released).
    static brxUIButton* create(engine::Node* normalNode, engine::Node* downNode, const std::string& title);
    // The same with two colour layers of the size; each colour's alpha is its layer's opacity.
    // The caller owns the result.
    static brxUIButton* create(const engine::Colour4& normalColour, const engine::Colour4& downColour,
                               const engine::Size& size, const std::string& title);
    // A button of two pictures with a title label in the given font (the library's font is
    // restored afterwards). The caller owns the result.
    static brxUIButton* createWithFntTitle(const char* normal, const char* down, const std::string& title,
                                           const std::string& font);

    // Releases the click callback.
    ~brxUIButton() override;

    // Builds the button from picture names: sprites of the normal and pressed pictures, each
    // with its title picture centred on it. A null normal or pressed name is logged as an
    // argument error and stands for an empty picture. Always true.
    bool init(const char* normal, const char* down, const char* normalTitle, const char* downTitle);
    // Builds the button from two nodes (the third is ignored): the control button shows the
    // normal node normally and the pressed node while pressed, and the button takes the normal
    // node's size. A null node is logged as an argument error and stands for an empty node.
    bool init(engine::Node* normalNode, engine::Node* downNode, engine::Node* third);
    using engine::Node::init;

    // The control button's touch-up-inside: runs the click when the button is visible.
    void eventCallback(engine::Node* source, engine::ControlButton::EventType event);

    // Enables or disables the control button.
    void setEnable(bool enable);
    // Whether the control button zooms while pressed (on by default).
    void setZoomOnTouchDown(bool zoom);

    // The engine's exit, then the control button unpressed at scale 1, so a button removed while
    // held comes back unpressed.
    void onExit() override;

    // The titles as sprites or as labels; null when there is none or it is of the other kind.
    engine::Sprite* getNormalTitle() const;
    engine::Sprite* getDownTitle() const;
    engine::Label* getNormalTitleLabel() const;
    engine::Label* getDownTitleLabel() const;
    // The inner control button and the two nodes it shows.
    engine::ControlButton* getControlButton() const { return controlButton; }
    engine::Node* getNormalNode() const { return normalNode; }
    engine::Node* getDownNode() const { return downNode; }

    // The click callback (retained; setting the held one does nothing).
    virtual engine::CallFunction* getEndTouchCallback();
    virtual void setEndTouchCallback(engine::CallFunction* action);
    // The same as `setEndTouchCallback`.
    void setTouchEndCallback(engine::CallFunction* action);

    // The click sound of every button; empty (silent) by default.
    static void setTouchMusic(const std::string& name);

    std::string typeName() const override { return "brxUIButton"; }

    // The node handed to the click callback as its target; the button itself unless changed.
    engine::Node* sender = this;
    // Whether a click plays the class-wide click sound.
    bool playTouchMusic = true;

protected:
    brxUIButton() = default;

    engine::CallFunction* endTouchCallback = nullptr;  // retained
    engine::Node* normalNode = nullptr;                // a child of the control button
    engine::Node* downNode = nullptr;                  // a child of the control button
    engine::Node* normalTitle = nullptr;               // a child of the normal node
    engine::Node* downTitle = nullptr;                 // a child of the pressed node
    engine::ControlButton* controlButton = nullptr;    // a child

    static std::string m_touchMusic;
};
