#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/action/MakeAutoreleased.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* transition = new TransitionScene();
    return autoreleasedIfInitialised(transition, transition->initWithDuration(duration, incoming));
}

TransitionScene::~TransitionScene() {
    assignRetained(incoming_, static_cast<Scene*>(nullptr));
    assignRetained(outgoing_, static_cast<Scene*>(nullptr));
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || incoming->isRunning()) return false;
    if (!Scene::init()) return false;
    duration_ = std::max(duration, 0.0f);
    assignRetained(incoming_, incoming);
    assignRetained(outgoing_, Director::getInstance()->getRunningScene());
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    disableInput();
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExitTransitionDidStart();
    if (incoming_ && !incoming_->isRunning()) incoming_->onEnter();
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    restoreInput();
    if (finished_) return;
    // Taken away early. Covered by a pushed scene it goes on when revealed, so the scenes only
    // exit here; taken away for good, its clean-up follows and lets them go.
    if (outgoing_ && outgoing_->isRunning()) {
        KeepAlive keep(outgoing_);
        outgoing_->onExit();
    }
    if (incoming_ && incoming_->isRunning()) {
        KeepAlive keep(incoming_);
        incoming_->onExitTransitionDidStart();
        incoming_->onExit();
    }
}

void TransitionScene::cleanup() {
    KeepAlive keep(this);
    Scene::cleanup();
    if (finished_) return;
    // The incoming scene will never be shown now.
    letOutgoingGo();
    if (incoming_) {
        KeepAlive keepIncoming(incoming_);
        if (incoming_->isRunning()) {
            incoming_->onExitTransitionDidStart();
            incoming_->onExit();
        }
        incoming_->cleanup();
    }
}

void TransitionScene::letOutgoingGo() {
    if (!outgoing_) return;
    KeepAlive keep(outgoing_);
    if (outgoing_->isRunning()) outgoing_->onExit();
    if (cleansUpOutgoing_) outgoing_->cleanup();
    cleansUpOutgoing_ = false;
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_.add(dt);
    float progress = elapsed_.progressOf(duration_);
    updateTransition(progress);
    if (progress >= 1.0f) finish();
}

void TransitionScene::updateTransition(float) {}

void TransitionScene::finish() {
    Director* director = Director::getInstance();
    if (finished_ || !isRunning() || director->getRunningScene() != this) return;
    finished_ = true;
    unscheduleUpdate();
    restoreInput();
    letOutgoingGo();
    // The director applies the change within this tick, before the visit, so no frame shows
    // the finished transition; the incoming scene, running already, hears that it arrived.
    director->replaceScene(incoming_);
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    visitScenes(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

void TransitionScene::visitScenes(Renderer* renderer, const AffineTransform& parentTransform) {
    visitScene(outgoing_, renderer, parentTransform);
    visitScene(incoming_, renderer, parentTransform);
}

void TransitionScene::visitScene(Scene* scene, Renderer* renderer, const AffineTransform& parentTransform) {
    if (scene) scene->visit(renderer, parentTransform);
}

void TransitionScene::disableInput() {
    if (holdsInput_) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Someone else may have switched input off already; it stays off after us then.
    inputWasEnabled_ = dispatcher->isEnabled();
    dispatcher->setEnabled(false);
    holdsInput_ = true;
}

void TransitionScene::restoreInput() {
    if (!holdsInput_) return;
    Director::getInstance()->getEventDispatcher()->setEnabled(inputWasEnabled_);
    holdsInput_ = false;
}

}  // namespace engine
