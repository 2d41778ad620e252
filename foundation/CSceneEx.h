#pragma once

#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class KeyboardListener;
class Touch;
class TouchOneByOneListener;
}  // namespace engine

// The base of every scene of the game: the back and menu keys become `onkeyBack` and
// `onKeyMenu`, and a subclass may switch on two touch hooks of its own, one for touches no
// child at z-order 0 or above claimed, and one behind everything else in the scene.
class CSceneEx : public engine::Scene {
public:
    CSceneEx();
    ~CSceneEx() override;

    // Whether scenes constructed from now on get a white background layer.
    static void setEnableBgColor(bool enable);
    static bool isEnableBgColor() { return m_isEnableBgColor; }

    // Recolours the background layer, making one when there is none.
    void setSceneBgColor(const engine::Colour4& colour);
    void removeBgColor();
    engine::ColourLayer* getBgColorLayer() const { return bgColorLayer; }

    void onEnter() override;
    void onExit() override;

    // Key releases: the back key calls `onkeyBack`, the menu key `onKeyMenu`.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // The scene's own touch hooks (on with `enableTouch`): touches no front child claimed.
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    // The back-most hooks (on with `enableTopTouch`): touches nobody else in the scene claimed.
    virtual bool top_touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void top_touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void top_touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void initUI();
    // Resource names kept for subclasses; the caller may change the list.
    virtual std::vector<std::string>* getResources();
    // Asks the director to end the application at the next frame.
    virtual void end();
    // Default: pops the running scene (the engine ends the application on the last one).
    virtual void onkeyBack();
    virtual void onKeyMenu();

    std::string typeName() const override { return "CSceneEx"; }

protected:
    bool enableTouch = false;
    bool enableTopTouch = false;
    std::vector<std::string> resources;
    engine::ColourLayer* bgColorLayer = nullptr;  // a child, or null
    engine::KeyboardListener* keyboardListener = nullptr;
    engine::TouchOneByOneListener* touchListener = nullptr;
    engine::TouchOneByOneListener* topTouchListener = nullptr;

private:
    static bool m_isEnableBgColor;
    void addBackgroundLayer(const engine::Colour4& colour);
    engine::Node* topTouchNode = nullptr;  // made once, at the first entry with top touches
};
