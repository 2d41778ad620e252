/*
 * Keeps a stack of layers and passes the application's background and foreground changes down to
 * the scene's BasicLayers. Every removal ends in dropLayerAt, which gives back the reference taken
 * by pushLayer; the destructor releases whatever is left. The stack and the node tree are
 * separate: the walk follows children only, so a layer that was pushed but never added is told
 * nothing.
 */
#include "foundation/BasicScene.h"

#include <algorithm>

#include "engine/base/RefCounted.h"
#include "engine/scene/Layer.h"
#include "foundation/BasicLayer.h"

namespace {

// Walks the BasicLayers under a node, telling each one first, then its own children. The
// children are held for the length of the walk, so a layer that removes a sibling when told
// leaves nothing dangling behind it.
template <typename Tell>
void walkBasicLayers(engine::Node* node, Tell tell) {
    if (!node) return;
    std::vector<engine::Retained<engine::Node>> children;
    for (engine::Node* child : node->getChildren()) children.emplace_back(child);
    for (const engine::Retained<engine::Node>& child : children) {
        auto* layer = dynamic_cast<BasicLayer*>(child.get());
        if (!layer) continue;
        tell(layer);
        // The layer's children are read after it was told, so those it adds or removes in its
        // handler are taken as they now stand.
        walkBasicLayers(layer, tell);
    }
}

}  // namespace

BasicScene* BasicScene::create() {
    auto* scene = new BasicScene();
    scene->init();
    scene->autorelease();
    return scene;
}

BasicScene::~BasicScene() {
    for (engine::Layer* layer : layerStack) layer->release();
    layerStack.clear();
}

bool BasicScene::init() {
    Scene::init();
    return true;
}

void BasicScene::onkeyBack() {}

void BasicScene::onKeyMenu() {}

void BasicScene::nextScene(const std::string&, const std::string&) {}

void BasicScene::applicationDidEnterBackground() { callAllBasicLayerEnterBackground(this); }

void BasicScene::applicationWillEnterForeground() { callAllBasicLayerWillEnterForeground(this); }

void BasicScene::callAllBasicLayerEnterBackground(engine::Node* node) {
    walkBasicLayers(node, [](BasicLayer* layer) { layer->applicationDidEnterBackground(); });
}

void BasicScene::callAllBasicLayerWillEnterForeground(engine::Node* node) {
    walkBasicLayers(node, [](BasicLayer* layer) { layer->applicationWillEnterForeground(); });
}

void BasicScene::pushLayer(engine::Layer* layer) {
    if (!layer) return;
    // A layer pushed twice gets two entries and two references, and removeLayer takes the lower
    // entry first.
    layer->retain();
    layerStack.push_back(layer);
}

bool BasicScene::popLayer() {
    // The bottom layer cannot be popped: with A and B stacked, B goes and A is shown; with A alone
    // the answer is false.
    if (layerStack.size() < 2) return false;
    removeLayer(layerStack.back(), false);
    showTopLayer();
    return true;
}

void BasicScene::removeLayer(engine::Layer* layer, bool nested) {
    if (!layer || nested) return;
    auto found = std::find(layerStack.begin(), layerStack.end(), layer);
    if (found == layerStack.end()) return;
    dropLayerAt(static_cast<std::size_t>(found - layerStack.begin()));
    showTopLayer();
}

void BasicScene::popAllLayers() {
    while (!layerStack.empty()) dropLayerAt(layerStack.size() - 1);
}

int BasicScene::getMulLayersSize() const { return static_cast<int>(layerStack.size()); }

// The entry leaves the vector first, so code run by the removal sees the stack without it. The
// release comes last because the stack's reference may be the one keeping the layer alive.
void BasicScene::dropLayerAt(std::size_t index) {
    engine::Layer* layer = layerStack[index];
    layerStack.erase(layerStack.begin() + static_cast<std::ptrdiff_t>(index));
    layer->removeFromParent();
    layer->release();
}

void BasicScene::showTopLayer() {
    if (!layerStack.empty()) layerStack.back()->setVisible(true);
}
