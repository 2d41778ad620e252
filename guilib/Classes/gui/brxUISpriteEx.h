#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"

namespace engine {
class CallFunction;
class Event;
class EventListener;
class Label;
class SpriteFrame;
class Touch;
}  // namespace engine

// The UI library's tappable picture: a sprite that listens to touches itself, grows a little
// while pressed, may show a second picture while pressed, and runs its click callback when a
// press that began on it ends on it without a fast move.
//
// Callbacks are call-function actions the sprite retains; before running one it makes `sender`
// the action's target, so an action that takes a node receives `sender`. Owners switch the
// sprite off and on through `touchEnabled` and tune `zoomOnTouch` and `zoomDelta` directly.
class brxUISpriteEx : public engine::Sprite {
public:
    // How the sprite listens, read when it enters the scene.
    enum TouchMode { OneByOne = 0, AllAtOnce = 1 };

    // An empty sprite that does not zoom.
    static brxUISpriteEx* create();
    // A sprite of the library frame of that name (never fails), zooming while pressed.
    static brxUISpriteEx* create(const std::string& frameName);
    // The same with a child centred on the sprite and added to it (a null child is skipped).
    static brxUISpriteEx* create(const std::string& frameName, engine::Node* child);
    // A sprite of the normal picture that shows the down picture while pressed and does not zoom.
    static brxUISpriteEx* create(const std::string& normalName, const std::string& downName);
    // A zooming sprite showing a library label of the text, as large as the label.
    static brxUISpriteEx* createWithString(const std::string& text);
    // A zooming sprite as large as the node, which is centred on it and added to it.
    static brxUISpriteEx* createWitNode(engine::Node* node);
    // A sprite of the sprite-frame cache's frame of that name (empty when there is none).
    static brxUISpriteEx* createWithSpriteFrameName(const std::string& name);
    // A sprite of the frame (empty for null).
    static brxUISpriteEx* createWithSpriteFrame(engine::SpriteFrame* frame);

    // Releases both callbacks.
    ~brxUISpriteEx() override;

    // All-at-once handlers: they act on the first touch, and only while the parent is visible
    // and `touchEnabled` is set.
    virtual void TouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void TouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void TouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // One-by-one handlers. `TouchBegin` claims (and swallows) only a touch that begins inside
    // the hit rectangle of an enabled sprite visible in the scene.
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);

    // The action run when a press starts inside (retained; setting the held one does nothing).
    virtual engine::CallFunction* getBeginTouchCallback();
    virtual void setBeginTouchCallback(engine::CallFunction* action);
    // The action run on a click (retained; setting the held one does nothing).
    virtual engine::CallFunction* getEndTouchCallback();
    virtual void setEndTouchCallback(engine::CallFunction* action);

    using engine::Sprite::setScale;
    // Sets the scale and makes it the resting scale the press zoom returns to.
    void setScale(float scale) override;
    // The engine's entry, then a listener chosen by `touchMode`.
    void onEnter() override;
    // Removes every listener registered for the sprite itself, then the engine's exit.
    void onExit() override;

    // Makes the label of the text (or gives the existing one the text) and centres it; the
    // sprite takes the label's size when it has no normal picture.
    void _initWithString(const std::string& text);
    // Gives the label the text when there is one; the sprite's size stays.
    void setString(const std::string& text);
    // The label made by `createWithString` or `_initWithString`; null when there is none.
    engine::Label* getStringLabel() const { return label; }
    // Shows the library frame of that name and makes it the picture restored after a press.
    void setNormalSpriteFrame(const std::string& name);
    // The picture shown while pressed, from the next press on; empty for none.
    void setDownSpriteFrame(const std::string& name);

    // Registers a listener as `onEnter` does and records it, so `setTouchEnable` can remove it.
    void regTouchEvent();
    // Removes the recorded listener and, for true, registers a new one; nothing when the value
    // is the one kept. The listener `onEnter` registers is not affected: use `touchEnabled`.
    void setTouchEnable(bool enable);
    // Draws the sprite grey from now on when `grey` is set; clearing it only clears the flag.
    // The second argument has no effect.
    void setEnableGray(bool grey, bool unused);
    // The flag `setEnableGray` stored last.
    bool isGray() const { return grey; }

    // The click sound of every sprite that has none of its own; empty by default.
    static void setTouchMusic(const std::string& name);
    // True when the node has a parent and that parent is visible.
    static bool parentVisible(const engine::Node* node);

    // The hit rectangle in the sprite's own space: the content rectangle widened by
    // `touchInsets` (origin x left, origin y bottom, width right, height top), edges included.
    engine::Rect hitRect() const;

    std::string typeName() const override { return "brxUISpriteEx"; }

    // Margins around the content rectangle for hit tests; see `hitRect`.
    engine::Rect touchInsets;
    // The node handed to the callbacks as their target; the sprite itself unless changed.
    engine::Node* sender = this;
    // The swallow flag of the one-by-one listener.
    bool swallowTouches = true;
    // 0 one-by-one listener, 1 all-at-once listener, any other value none.
    int touchMode = OneByOne;
    // Whether the sprite grows by `zoomDelta` over `baseScale` while pressed.
    bool zoomOnTouch = false;
    float zoomDelta = 0.2f;
    // When false the sprite ignores touches.
    bool touchEnabled = true;
    // Whether a click plays the click sound.
    bool playSound = true;
    // This sprite's click sound; empty means the class-wide one.
    std::string touchSound;
    // The longest single move step, in the sprite's own units, that keeps a press a click.
    unsigned int moveThreshold = 30;

protected:
    brxUISpriteEx() = default;

    // Press, move and end logic on points in the sprite's own space.
    bool _onTouchBegin(const engine::Point& point);
    void _onTouchMove(const engine::Point& point, const engine::Point& previousPoint);
    void _onTouchEnd(const engine::Point& point);

    engine::CallFunction* beginTouchCallback = nullptr;  // retained
    engine::CallFunction* endTouchCallback = nullptr;    // retained
    bool grey = false;
    bool moved = false;
    bool inside = false;
    bool downShown = false;
    bool touchEnableState = true;
    std::string normalFrameName;
    std::string downFrameName;
    engine::Label* label = nullptr;                    // a child once made
    engine::Retained<engine::EventListener> listener;  // the one `regTouchEvent` registered
    float baseScale = 1.0f;

    static std::string m_touchMusic;

private:
    // An empty, initialised sprite, handed to the release pool.
    static brxUISpriteEx* makeEmpty();
    // A new listener of the kind `touchMode` asks for, registered for the sprite; null for none.
    engine::EventListener* registerListener();
    // Scales to `scale` over the zoom time, replacing a zoom still under way.
    void zoomTo(float scale);
    // Sets `sender` as the action's target and runs it; nothing for null.
    void runCallback(engine::CallFunction* action);
    // The click sound: this sprite's own, else the class-wide one; empty for none.
    const std::string& clickSound() const;
    bool isClick(const engine::Point& point) const;
    // The first touch of a list in the sprite's space, or false when the list is empty or the
    // all-at-once handlers must not act.
    bool firstTouchPoint(const std::vector<engine::Touch*>& touches, engine::Point& point) const;
};
