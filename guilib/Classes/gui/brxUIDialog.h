#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class Event;
class FiniteTimeAction;
class NineSliceSprite;
class Touch;
}  // namespace engine

// The UI library's modal dialog: a full-window dimming layer that swallows every touch while it
// is visible, with a nine-slice panel in the middle that pops in on `show` and shrinks away on
// `hide`. Subclasses call `initWithBackground` from their constructor and add their content to
// the panel.
class brxUIDialog : public engine::ColourLayer {
public:
    // The flags and scales of the table of defaults; no child and no listener yet.
    brxUIDialog() = default;
    // Releases the custom show and hide actions.
    ~brxUIDialog() override;

    // Takes the mask colour for the dimming layer and makes the panel from the picture: an
    // empty nine-slice for an empty name or a picture that cannot be found. Always true.
    bool initWithBackground(const std::string& image, const engine::Colour4& mask);
    // Stretches the panel to a size.
    void setBackgroundSize(float width, float height);
    // The panel; null before `initWithBackground`.
    engine::NineSliceSprite* getBackground() const { return background; }
    // The dimming colour the layer takes at the next `show`.
    void setBgColor(const engine::Colour4& colour) { bgColor = colour; }

    // Adds the dialog to the parent (the running scene for null) at its z-order, popping the
    // panel in; a dialog already shown, or shrinking out, is shown afresh.
    virtual void show(engine::Node* parent);
    // Shrinks the panel out and then leaves the parent, or leaves it at once without animation.
    virtual void hide();
    // The custom show action (a clone runs on the panel) and hide action (a finite-time action).
    virtual engine::Action* getShowAct();
    virtual void setShowAct(engine::Action* action);
    virtual engine::FiniteTimeAction* getHideAct();
    virtual void setHideAct(engine::FiniteTimeAction* action);
    // The end of the hide: the dialog leaves its parent, cleaned up when `cleanupOnHide` is set.
    virtual void onHideActionEnd();

    using engine::ColourLayer::setPosition;
    // Moves the panel when there is one, otherwise the layer itself.
    void setPosition(float x, float y) override;
    // The panel's position when there is one, otherwise the layer's.
    engine::Point getPosition() const;

    // The engine's entry, then the dialog's swallowing touch listener.
    void onEnter() override;
    // Removes the dialog's own listeners (not its children's), then the engine's exit.
    void onExit() override;

    // A visible dialog claims every touch that reaches it; an invisible one lets them through.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    // Hides the dialog when `hideOnTouchEnded` is set.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    std::string typeName() const override { return "brxUIDialog"; }

protected:
    bool hideOnTouchEnded = false;
    bool cleanupOnHide = false;
    bool defaultAnimation = true;
    float baseScale = 1.0f;
    int zOrder = 500;
    float popOvershoot = 0.05f;
    engine::Action* showAct = nullptr;              // retained
    engine::FiniteTimeAction* hideAct = nullptr;    // retained
    engine::NineSliceSprite* background = nullptr;  // a child once made
    engine::Node* showParent = nullptr;             // not retained
    engine::Colour4 bgColor{0, 0, 0, 170};

private:
    // The action that pops the panel in, or null for none.
    engine::Action* makeShowAction() const;
    // The action that shrinks the panel and then ends the hide, or null for none.
    engine::FiniteTimeAction* makeHideAction();
    // Stops a shrink-out still under way, so its removal cannot undo a new `show`, and a pop-in
    // still under way, so the new one plays alone.
    void stopPanelAnimations();
};
