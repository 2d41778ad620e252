#pragma once

#include <functional>
#include <string>

#include "kit/PropLayer.h"

namespace engine {
class Sprite;
}  // namespace engine

// The pop-up form of the tray: a panel that a station raises from the bottom of the screen for
// one kind of item. It closes by its close button or by a touch outside the panel, sliding down
// and removing itself, except while a prop taken from it is out (`setCanClose(false)`).
//
// Leaving: once the pop-up starts to slide away its panel is named "moving", its items, arrows
// and close button ignore touches, and the leave callback tells whoever holds the pop-up that it
// is gone, so that nobody takes an item from it or calls into it after it has removed itself.
// The background layer's modal listener stays: a second touch outside still ends the slide and
// removes the pop-up at once.
class PropPopLayer : public PropLayer {
public:
    // Told once, with the pop-up, when it starts to leave.
    using LeaveCallBack = std::function<void(PropPopLayer*)>;

    // The name the panel takes when the pop-up starts to leave.
    static constexpr const char* movingName = "moving";
    // Seconds the rise and the slide away take.
    static constexpr float slideSeconds = 0.3f;

    PropPopLayer() = default;
    // Frees the panel picture's texture.
    ~PropPopLayer() override;

    using PropLayer::init;
    // The plain tray, then the panel, close button and modal background. Always true.
    bool init() override;

    // Whether the pop-up may close; true at init.
    virtual bool getCanClose();
    // True: the modal background that closes on a touch outside returns and the close button
    // shows. False: touches pass through to the station and the close button hides.
    virtual void setCanClose(bool canClose);

    // Can close becomes true.
    void initData();

    // Adds the pop-up to a station at z 100 below the screen by its panel's height, then raises
    // it: up by that height in 0.3 s, then back down by a tenth of it in 0.05 s.
    void openOn(engine::Node* station);
    // True once the pop-up has started to leave.
    bool getIsLeaving();
    // Stores the callback that hears the pop-up start to leave.
    void setLeaveCallBack(LeaveCallBack callBack);

    // The panel: the background layer's picture.
    engine::Sprite* getPanel();
    // The close button on the panel.
    MySprite* getCloseBtn() { return closeBtn; }

    std::string typeName() const override { return "PropPopLayer"; }

protected:
    // Moves the arrows, guards and scroll window onto the panel and adds the close button.
    void initView();

private:
    // The close button's callback.
    void onCloseBtn();
    // The background layer's close callback, on a touch outside the panel.
    void onTouchOutside();
    // Slides down and away once; a pop-up already leaving is left alone.
    void leave();
    // Switches off the touch listeners of a subtree.
    static void ignoreTouches(engine::Node* root);

    bool canClose = true;
    MySprite* closeBtn = nullptr;  // a child of the panel
    LeaveCallBack leaveCallBack;
};
