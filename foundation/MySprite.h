#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/gfx/Sprite.h"

namespace engine {
class Event;
class Touch;
class TouchOneByOneListener;
}  // namespace engine

// The game's tap button: a picture from a file or from a sprite-sheet frame named with a leading
// "#", grey while a finger is on it, with a click sound and a callback that runs when a tap ends
// inside it (or, on request, as soon as the finger touches it).
class MySprite : public engine::Sprite {
public:
    // What firing and the end of a touch call, with the sprite.
    using Callback = std::function<void(engine::Node*)>;

    // A listening, enabled button of the picture or "#frame"; an empty one when that cannot be
    // found. Null for a name of fewer than 2 characters.
    static MySprite* create(const std::string& name, Callback callback);

    MySprite() = default;
    ~MySprite() override;

    using engine::Sprite::init;
    // The plain init, then the picture file; the plain init's result (a missing file still gives true).
    virtual bool init(const std::string& file);
    // The plain init, then the sprite-frame cache's frame of that name; the plain init's result.
    bool initFrameName(const std::string& frame);
    // Centres the anchor, keeps the callback and enables the button. Always true.
    bool initWithCallback(Callback callback);
    // Registers the swallowing touch listener of the button.
    void initListener();

    // Fires the button: the default click, when on, then the callback; nothing while disabled.
    void activate();

    // Whether the button claims touches and fires.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    // Whether the listener swallows the touches it claims; nothing before `initListener`.
    void setSwallTouchs(bool swallow);
    // From now on the button fires when a touch begins instead of when it ends.
    void setCalledBegin();

    // Shows or hides the button and enables or disables it with the same value.
    void setVisible(bool visible) override;
    using engine::Sprite::setScale;
    // Sets the scale and makes it the one restored after a press.
    void setScale(float scale) override;

    // The colour restored after a press.
    void setPreColor(const engine::Colour3& colour) { preColor = colour; }
    // Sets the scale without changing the one restored after a press.
    void changeScale(float scale);
    // Whether a press scales the button, and to what.
    void setEnableChangeScale(bool enable, float value);
    // What firing calls.
    void setCallback(Callback newCallback) { callback = std::move(newCallback); }
    // A mark nothing reads.
    void selected() { selectedMark = true; }
    void unselected() { selectedMark = false; }
    bool isSelected() const { return selectedMark; }
    // True when the button and every ancestor are visible.
    bool isVisibleInScene() const;
    // The button's rectangle in its parent from position, anchor and content size, scale not counted.
    engine::Rect rect() const;

    // Called with the button at the end of every touch it claimed, inside or outside.
    virtual Callback getTouchReleaseCallBack();
    virtual void setTouchReleaseCallBack(Callback releaseCallBack);
    // Whether firing plays the default click.
    virtual bool getEndablePlayDefaultSound();
    virtual void setEndablePlayDefaultSound(bool enable);
    // Whether a press tints the button grey.
    virtual bool getEndableChangeColor();
    virtual void setEndableChangeColor(bool enable);
    // The hit rectangle's size relative to the content size, about the centre.
    virtual float getResponseScale();
    virtual void setResponseScale(float scale);

    std::string typeName() const override { return "MySprite"; }

protected:
    Callback touchReleaseCallBack;
    bool endablePlayDefaultSound = true;
    bool endableChangeColor = true;
    float responseScale = 1.0f;
    bool enableChangeScale = false;
    float changeScaleValue = 0.95f;
    bool selectedMark = false;
    bool enabled = false;
    bool calledBegin = false;
    float baseScale = 1.0f;
    engine::Colour3 preColor = engine::Colour3::white;
    Callback callback;
    engine::TouchOneByOneListener* listener = nullptr;  // held by the event dispatcher

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // The grey tint and press scale of a finger on the button, and their undoing.
    void showPressed();
    void showReleased();
    // True when the touch lies in the hit rectangle, edges included.
    bool isInHitRect(const engine::Touch* touch) const;
};
