#include "engine/scene/Director.h"

#include <algorithm>
#include <mutex>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/base/ReleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {

Director* instance = nullptr;

// The scheduler that posts from other threads go to, guarded by `postingLock`: it is set once
// a director is made and cleared before one starts to go. Never destroyed, so a thread may
// post even while the program exits.
std::mutex& postingLock() {
    static auto* lock = new std::mutex();
    return *lock;
}
Scheduler* postingTarget = nullptr;

void acceptPosts(Scheduler* scheduler) {
    std::lock_guard<std::mutex> guard(postingLock());
    postingTarget = scheduler;
}

std::vector<std::function<void()>>& destroyHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

Director* Director::getInstance() {
    if (!instance) {
        instance = new Director();
        acceptPosts(instance->scheduler_.get());
    }
    return instance;
}

bool Director::postToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> guard(postingLock());
    if (!postingTarget) return false;
    postingTarget->performFunctionInMainThread(std::move(fn));
    return true;
}

Director* Director::existingInstance() { return instance; }

void Director::atDestroy(std::function<void()> hook) { destroyHooks().push_back(std::move(hook)); }

void Director::destroyInstance() {
    if (!instance) return;
    Director* dying = instance;
    // From now on posts from other threads are dropped: nothing queued now would ever run.
    acceptPosts(nullptr);
    dying->endScenes();
    // Objects still waiting in the pool may be nodes that need the managers to unregister.
    ReleasePool::instance().drain();
    std::vector<std::function<void()>> hooks;
    hooks.swap(destroyHooks());
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    ReleasePool::instance().drain();
    instance = nullptr;
    delete dying;
}

Director::Director()
    : view_(std::make_unique<View>("", Size{720, 1280})),
      scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>(*scheduler_)),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      inputQueue_(std::make_unique<InputQueue>()) {
    view_->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    scheduler_->scheduleUpdate(nullptr, Scheduler::systemPriority, false,
                               [this](float dt) { actionManager_->update(dt); });
}

Director::~Director() {
    // Managers go in reverse order of dependence; nodes are gone by now.
    inputQueue_.reset();
    eventDispatcher_.reset();
    actionManager_.reset();
    scheduler_.reset();
}

void Director::setView(std::unique_ptr<View> view) {
    if (!view) return;
    view_ = std::move(view);
    viewInstalled_ = true;
}

Size Director::getWinSize() const { return view_->getDesignResolutionSize(); }
Size Director::getVisibleSize() const { return view_->getVisibleSize(); }
Point Director::getVisibleOrigin() const { return view_->getVisibleOrigin(); }
Size Director::getWinSizeInPixels() const { return view_->getFrameSize(); }

void Director::setDisplayStats(bool on) {
    displayStats_ = on;
    view_->setFrameStatisticsVisible(on);
}

// --- Scenes ------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    if (stack_.back() == scene) return;
    KeepAlive keep(scene);
    takeOutOfStack(scene);
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    assignRetained(nextScene_, scene);
    cleanupOutgoing_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty() && stack_.back() == scene) return;
    KeepAlive keep(scene);
    takeOutOfStack(scene);
    scene->retain();
    stack_.push_back(scene);
    assignRetained(nextScene_, scene);
    cleanupOutgoing_ = false;
}

void Director::takeOutOfStack(Scene* scene) {
    // A scene is in the stack once: one asked for again moves up from where it was, so it is
    // never shown, exited or cleaned up twice. It leaves the stack without a clean-up, as it
    // is about to be shown.
    auto found = std::find(stack_.begin(), stack_.end(), scene);
    if (found == stack_.end() || found == stack_.end() - 1) return;
    stack_.erase(found);
    scene->release();
}

void Director::popScene() {
    if (stack_.empty()) return;
    Scene* top = stack_.back();
    stack_.pop_back();
    if (stack_.empty()) {
        // Popping the last scene ends the application, as a back key on the root would.
        top->release();
        end();
        return;
    }
    assignRetained(nextScene_, stack_.back());
    cleanupOutgoing_ = true;
    top->release();
}

void Director::popToRootScene() {
    while (stack_.size() > 1) {
        stack_.back()->release();
        stack_.pop_back();
    }
    if (!stack_.empty()) {
        assignRetained(nextScene_, stack_.back());
        cleanupOutgoing_ = true;
    }
}

void Director::end() { endRequested_ = true; }

void Director::applyNextScene() {
    if (!nextScene_) return;
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;  // our hold on it moves into `incoming`
    if (incoming == runningScene_) {
        incoming->release();
        return;
    }
    Scene* outgoing = runningScene_;
    auto* arrivingTransition = dynamic_cast<TransitionScene*>(incoming);
    // A transition takes no input: presses open as it arrives would never end for their
    // handlers, so they hear a cancel now, while the scene they pressed is still the running one.
    if (arrivingTransition) inputQueue_->cancelActiveTouches(*eventDispatcher_);
    if (outgoing) {
        KeepAlive keep(outgoing);
        if (arrivingTransition && arrivingTransition->getOutgoingScene() == outgoing) {
            // The transition shows the outgoing scene and lets it exit when it finishes.
            arrivingTransition->setCleansUpOutgoing(cleanupOutgoing_);
        } else {
            if (outgoing->isRunning()) {
                outgoing->onExitTransitionDidStart();
                outgoing->onExit();
            }
            if (cleanupOutgoing_) outgoing->cleanup();
        }
        outgoing->release();
    }
    runningScene_ = incoming;  // keeps the hold taken when it became the next scene
    // A scene that a transition brought in is running already; it only hears that it arrived.
    if (!incoming->isRunning()) incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::endScenes() {
    // Open presses end for their handlers while the scenes still run to hear it.
    inputQueue_->clear(*eventDispatcher_);
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    Scene* running = runningScene_;
    if (running) {
        runningScene_ = nullptr;
        KeepAlive keep(running);
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        running->release();
    }
    // The running scene is the top of the stack as well; it was cleaned up above.
    for (Scene* s : stack_) {
        if (s != running) s->cleanup();
        s->release();
    }
    stack_.clear();
}

// --- Frame loop --------------------------------------------------------------------------

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() { animating_ = true; }

void Director::tick(float dt) {
    if (ended_) {
        ReleasePool::instance().drain();
        return;
    }
    if (endRequested_) {
        endScenes();
        ended_ = true;
        ReleasePool::instance().drain();
        return;
    }
    if (!animating_) {
        ReleasePool::instance().drain();
        return;
    }
    deltaTime_ = dt < 0 ? 0 : dt;
    ++totalFrames_;
    // A scene asked for between ticks arrives before the frame begins: this tick's time is
    // time it was there for, so what it starts as it enters (a transition's clock, its
    // actions) takes its first step in this tick, and its input comes first too.
    applyNextScene();
    scheduler_->beginFrame();
    scheduler_->runFunctionsFromOtherThreads();
    applyNextScene();
    inputQueue_->dispatch(*eventDispatcher_, *view_);
    scheduler_->update(deltaTime_);
    applyNextScene();
    drawScene();
    ReleasePool::instance().drain();
}

void Director::drawScene() {
    if (!renderer_) {
        // Headless the visit still runs: nodes keep what they work out while visited (clips).
        if (runningScene_) runningScene_->visit(nullptr, AffineTransform::identity());
        return;
    }
    renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(renderer_, AffineTransform::identity());
    renderer_->endFrame();
}

}  // namespace engine
