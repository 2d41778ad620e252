/*
 * Puts a new scene with one `HomeLayer` in place of the running one. Scene and layer are each
 * initialised first and then autoreleased, so the director and the scene are left as their owners.
 */
#include "frontend/HomeScene.h"

#include "engine/scene/Director.h"
#include "frontend/HomeLayer.h"

namespace {

HomeLayer* newHomeLayer() {
    auto* layer = new HomeLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

}  // namespace

void HomeScene::show() {
    auto* scene = new HomeScene();
    scene->init();
    scene->autorelease();
    engine::Director::getInstance()->replaceScene(scene);
}

HomeScene::~HomeScene() = default;

bool HomeScene::init() {
    BasicScene::init();
    addChild(newHomeLayer());
    return true;
}

void HomeScene::onkeyBack() { end(); }

void HomeScene::initData() {}

void HomeScene::initView() { addChild(newHomeLayer()); }
