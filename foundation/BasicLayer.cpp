/*
 * Runs the life of a screen or dialog layer: building it, popping it in, adding tap particles and
 * closing it. init stores the dialog flag and makes a dialog modal through the background layer;
 * onEnter then starts the pop-in while the pop flag is set. touchSpaceCloseSelf is the closing
 * side, where the same flag picks between a shrink that ends in endClose and a plain removal. The
 * stack methods keep no state here and look up the root scene anew on each call, so they work only
 * while the layer hangs under a BasicScene.
 */
#include "foundation/BasicLayer.h"

#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/InstantActions.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ParticleSystem.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/BasicScene.h"
#include "foundation/NodeFunctions.h"

namespace {

// With a background layer, each node goes from 0.95 to 1.05 in 0.15 s and back to 1.0 in 0.1 s,
// 0.25 s in all.
constexpr float kPopGrowSeconds = 0.15f;
constexpr float kPopGrowScale = 1.05f;
constexpr float kPopSettleSeconds = 0.1f;
constexpr float kPopStartScale = 0.95f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kShrinkScale = 0.9f;
constexpr int kTouchParticleZOrder = 100;
const char* const kTouchParticleFile = "particles/dianji.plist";

// The pop-in: a little past full size, then back to it.
engine::Sequence* makePopAction() {
    return engine::Sequence::create(engine::ScaleTo::create(kPopGrowSeconds, kPopGrowScale),
                                    engine::ScaleTo::create(kPopSettleSeconds, 1.0f));
}

// Coordinates are cut to whole numbers, so touches at (120.7, 45.2) and (120.1, 45.9) both give
// touchParticle_120_45 and count as one spot.
std::string touchParticleName(const engine::Point& world) {
    return "touchParticle_" + std::to_string(static_cast<int>(world.x)) + "_" +
           std::to_string(static_cast<int>(world.y));
}

}  // namespace

BasicLayer* BasicLayer::create(bool isDialog) {
    auto* layer = new BasicLayer();
    layer->init(isDialog);
    layer->autorelease();
    return layer;
}

BasicLayer::~BasicLayer() = default;

bool BasicLayer::init(bool dialog) {
    Layer::init();
    isDialog = dialog;
    needShowPopEffect = dialog;
    // A dialog swallows touches from the start, but a tap outside its picture does not close it; a
    // later addSwallowTouches call replaces both flags.
    if (dialog) getBackgroundLayer()->addSwallowTouches(false, true);

    // This listener never claims a touch, so it keeps nothing from the listeners behind it.
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return addTouchParticle(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Returns false on every path, with or without a particle, because true would claim the touch. The
// particle is added to the running scene, not to this layer, so it can play on after the tap has
// closed the layer.
bool BasicLayer::addTouchParticle(engine::Touch* touch, engine::Event*) {
    if (!needAddParticle) return false;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || !g_isVisibleInSecene(this)) return false;
    const engine::Point at = touch->getLocation();
    const std::string name = touchParticleName(at);
    // Several layers may hear the same tap; the first one adds the particle and the others find
    // its name and stop here.
    if (running->getChildByName(name)) return false;
    engine::ParticleSystem* particle = engine::ParticleSystem::create(kTouchParticleFile);
    if (!particle) return false;
    particle->setName(name);
    // Removal at the end also frees the name, so the same spot can show a particle again.
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(at);
    running->addChild(particle, kTouchParticleZOrder);
    return false;
}

void BasicLayer::onEnter() {
    Layer::onEnter();
    // The flag is read on each entry, so a layer that is taken out and added again pops again.
    if (needShowPopEffect) showPopEffectAction();
}

void BasicLayer::removeFromParentAndCleanup(bool cleanup) { Layer::removeFromParentAndCleanup(cleanup); }

void BasicLayer::applicationDidEnterBackground() {}
void BasicLayer::applicationWillEnterForeground() {}

bool BasicLayer::getNeedAddParticle() { return needAddParticle; }
void BasicLayer::setNeedAddParticle(bool need) { needAddParticle = need; }
bool BasicLayer::getNeedShowPopEffect() { return needShowPopEffect; }
void BasicLayer::setNeedShowPopEffect(bool need) { needShowPopEffect = need; }
bool BasicLayer::getIsDialog() { return isDialog; }
void BasicLayer::setIsDialog(bool dialog) { isDialog = dialog; }

template <typename Visit>
void BasicLayer::forEachEffectNode(Visit visit) {
    // A copy of the child list, so the walk never sees it change under it.
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        // While there is no background layer the pointer is null and every child passes this test,
        // so the branch below never uses a null pointer.
        if (child != backgroundLayer)
            visit(child);
        else if (backgroundLayer->hasBgSprite())
            visit(backgroundLayer->getBgSprite());
    }
}

void BasicLayer::showPopEffectAction() {
    if (!backgroundLayer) {
        // Without a background layer the whole layer is animated as one node, growing from the
        // scale it has now.
        runAction(makePopAction());
        return;
    }
    // The dimming colour stays still while the picture and the content pop.
    forEachEffectNode([](engine::Node* node) {
        // This overwrites the node's own scale, and the pop ends at 1.0, so a child set to another
        // size does not keep it.
        node->setScale(kPopStartScale);
        node->runAction(makePopAction());
    });
}

// Making the background layer has a side effect: from then on the pop-in and the shrink scale the
// children one by one instead of the layer as a whole.
BackgroundLayer* BasicLayer::getBackgroundLayer() {
    if (!backgroundLayer) {
        backgroundLayer = BackgroundLayer::create();
        addChild(backgroundLayer, -2);
    }
    return backgroundLayer;
}

void BasicLayer::addSwallowTouches(bool closeOnTouchOutside, bool closeWithEffect) {
    getBackgroundLayer()->addSwallowTouches(closeOnTouchOutside, closeWithEffect);
}

void BasicLayer::removeSwallowTouches() {
    if (backgroundLayer) backgroundLayer->removeSwallowTouches();
}

void BasicLayer::touchSpaceCloseSelf(bool withEffect) {
    if (!withEffect) {
        // Nothing is removed on this route; the layer stays until the callback or other code takes
        // it away.
        runCloseCallBack();
        return;
    }
    if (!needShowPopEffect) {
        // Removed at the next action step; the owner hears of the close at once.
        runAction(engine::RemoveSelf::create(true));
        // Here the callback gets a layer that is still attached, while endClose calls it after the
        // removal.
        runCloseCallBack();
        return;
    }
    // Drops a pop-in running on this layer, which would compete for the scale, and also the
    // pending end of an earlier close, so a second call during the shrink restarts the wait and
    // endClose runs once.
    stopAllActions();
    engine::CallFunction* end = engine::CallFunction::create([this] { endClose(); });
    if (!backgroundLayer) {
        runAction(engine::Sequence::create(engine::ScaleTo::create(kShrinkSeconds, kShrinkScale), end));
        return;
    }
    forEachEffectNode(
        [](engine::Node* node) { node->runAction(engine::ScaleTo::create(kShrinkSeconds, kShrinkScale)); });
    // The nodes' shrinks are not linked to this sequence; only the equal 0.2 s keeps the layer in
    // place until they are done.
    runAction(engine::Sequence::create(engine::Delay::create(kShrinkSeconds), end));
}

void BasicLayer::endClose() {
    // The close callback may drop the last owner of this layer; keep it until the end.
    engine::KeepAlive keep(this);
    removeFromParent();
    // The layer has no parent by now, so its own stack methods find no scene inside the callback.
    runCloseCallBack();
}

void BasicLayer::runCloseCallBack() {
    if (!closeCallBack) return;
    // A copy, so a callback that assigns a new one does not destroy itself while it runs.
    CloseCallBack callback = closeCallBack;
    callback(this);
}

void BasicLayer::setBackgroudColor4B(const engine::Colour4& colour) { getBackgroundLayer()->setColor4B(colour); }

BasicScene* BasicLayer::getRootBasicScene() {
    engine::Node* top = getParent();
    if (!top) return nullptr;
    while (top->getParent()) top = top->getParent();
    return dynamic_cast<BasicScene*>(top);
}

void BasicLayer::pushLayer(engine::Layer* layer) {
    // With no root scene the given layer is neither stacked nor retained.
    if (BasicScene* scene = getRootBasicScene()) scene->pushLayer(layer);
}

bool BasicLayer::popLayer() {
    BasicScene* scene = getRootBasicScene();
    return scene ? scene->popLayer() : false;
}

void BasicLayer::popAllLayers() {
    if (BasicScene* scene = getRootBasicScene()) scene->popAllLayers();
}

void BasicLayer::removeLayer() {
    // Leaving the stack may release the last references on this layer.
    engine::KeepAlive keep(this);
    // The second argument must be false, since the scene ignores a call marked as nested.
    if (BasicScene* scene = getRootBasicScene()) scene->removeLayer(this, false);
}

int BasicLayer::getMulLayersSize() {
    BasicScene* scene = getRootBasicScene();
    return scene ? scene->getMulLayersSize() : 0;
}
