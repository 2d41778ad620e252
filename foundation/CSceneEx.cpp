/*
 * Gives a scene its optional plain background and turns key and touch input into virtual hooks
 * that subclasses override. Listeners live only between onEnter and onExit, and each entry builds
 * new ones whose lambdas call the hooks on this scene. The touch flags are read in onEnter alone,
 * so a flag changed while the scene is showing counts from the next entry. The background layer
 * and the back-most touch node are children of the scene and stay across entries.
 */
#include "foundation/CSceneEx.h"

#include <climits>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

bool CSceneEx::m_isEnableBgColor = false;

// The static flag is read once here, so changing it later leaves scenes already built as they are.
CSceneEx::CSceneEx() {
    Scene::init();
    if (m_isEnableBgColor) addBackgroundLayer({255, 255, 255, 255});
}

CSceneEx::~CSceneEx() = default;

void CSceneEx::setEnableBgColor(bool enable) { m_isEnableBgColor = enable; }

// Callers make sure bgColorLayer is null first; otherwise the earlier layer would stay a child
// with nothing pointing to it. Z-order -2 puts the layer behind the scene's ordinary children.
void CSceneEx::addBackgroundLayer(const engine::Colour4& colour) {
    bgColorLayer = engine::ColourLayer::create(colour);
    addChild(bgColorLayer, -2);
}

void CSceneEx::setSceneBgColor(const engine::Colour4& colour) {
    // An existing layer receives only the red, green and blue parts, while a new one is created
    // from the whole colour, alpha included.
    if (bgColorLayer)
        bgColorLayer->setColour(colour.rgb());
    else
        addBackgroundLayer(colour);
}

void CSceneEx::removeBgColor() {
    if (!bgColorLayer) return;
    bgColorLayer->removeFromParent();
    // Clearing the pointer lets a later setSceneBgColor make a new layer instead of recolouring a
    // removed one.
    bgColorLayer = nullptr;
}

void CSceneEx::onEnter() {
    Scene::onEnter();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    keyboardListener = engine::KeyboardListener::create();
    keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener, this);

    if (enableTouch) {
        touchListener = engine::TouchOneByOneListener::create();
        touchListener->setSwallowTouches(true);
        touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return TouchBegin(t, e); };
        touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { TouchMoved(t, e); };
        touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
    }
    if (enableTopTouch) {
        // One back-most node for the scene's whole life, not a new one at every entry.
        if (!topTouchNode) {
            topTouchNode = engine::Node::create();
            // The lowest possible z-order sorts this node behind its siblings, and the listener's
            // turn follows the node's place in the scene graph.
            addChild(topTouchNode, INT_MIN);
        }
        topTouchListener = engine::TouchOneByOneListener::create();
        topTouchListener->setSwallowTouches(true);
        topTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return top_touchBegin(t, e); };
        topTouchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { top_touchMoved(t, e); };
        topTouchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { top_touchEnded(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(topTouchListener, topTouchNode);
    }
}

void CSceneEx::onExit() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListener* listener :
         {static_cast<engine::EventListener*>(keyboardListener), static_cast<engine::EventListener*>(touchListener),
          static_cast<engine::EventListener*>(topTouchListener)})
        if (listener) dispatcher->removeEventListener(listener);
    // Forgetting the listeners keeps a later exit from removing them twice, also when the next
    // entry creates fewer because a flag was turned off.
    keyboardListener = nullptr;
    touchListener = nullptr;
    topTouchListener = nullptr;
    Scene::onExit();
}

void CSceneEx::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back)
        onkeyBack();
    else if (key == engine::KeyCode::Menu)
        onKeyMenu();
}

// False leaves the touch unclaimed, so a subclass that sets enableTouch must also override this
// and return true to follow a touch.
bool CSceneEx::TouchBegin(engine::Touch*, engine::Event*) { return false; }
void CSceneEx::TouchMoved(engine::Touch*, engine::Event*) {}
void CSceneEx::TouchEnded(engine::Touch*, engine::Event*) {}
bool CSceneEx::top_touchBegin(engine::Touch*, engine::Event*) { return false; }
void CSceneEx::top_touchMoved(engine::Touch*, engine::Event*) {}
void CSceneEx::top_touchEnded(engine::Touch*, engine::Event*) {}
void CSceneEx::initUI() {}

std::vector<std::string>* CSceneEx::getResources() { return &resources; }

void CSceneEx::end() { engine::Director::getInstance()->end(); }

void CSceneEx::onkeyBack() { engine::Director::getInstance()->popScene(); }

void CSceneEx::onKeyMenu() {}
