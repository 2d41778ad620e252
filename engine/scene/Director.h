#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/View.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class InputQueue;
class Renderer;
class Scene;
class Scheduler;

// Owns the scene stack, the clock and the managers every node uses.
//
// `tick(dt)` is the only clock. Its order: a scene change asked for between ticks is applied;
// the scheduler's frame starts; functions posted from other threads run; queued input is
// dispatched; per-frame updates, actions and timers advance
// by dt; a pending scene change is applied; the running scene is visited (and drawn when a
// renderer is installed); the release pool is drained. Nothing in a tick reads the wall clock.
//
// Scene changes asked for during a tick take effect in that tick, before the visit; asked for
// between ticks, at the next tick. The outgoing scene's `onExit` runs before the incoming
// one's `onEnter`, except around a transition scene, which handles the hooks of the scenes it
// leads between (see TransitionScene.h). Pushing keeps the covered scene (its exit hooks run);
// popping reveals it again (its entry hooks run again). A scene is in the stack at most once:
// replacing or pushing with one that is in it already moves it up from where it was.
class Director {
public:
    static Director* getInstance();
    // Destroys the director and everything it owns; the next `getInstance` makes a fresh one.
    // Tests call it between cases.
    static void destroyInstance();
    // The director if one exists, without making one (destructors use it).
    static Director* existingInstance();
    // Registers a function that `destroyInstance` runs once the scenes are gone but before the
    // scheduler goes: caches whose background work reports through the scheduler shut down
    // there. Hooks run in reverse order of registration, once; each cache registers itself again
    // when it is made anew.
    static void atDestroy(std::function<void()> hook);
    // Thread-safe: queues `fn` for the main thread, where it runs at the start of the next tick
    // of the director that lives now. When none lives, or it is being destroyed, `fn` is
    // dropped and this answers false. Posting and the director's teardown share one lock, so a
    // post never reaches a scheduler that is being freed; other threads (host reports, HTTP
    // answers, picture loads) post through here rather than through a scheduler they hold.
    static bool postToMainThread(std::function<void()> fn);

    // --- View and sizes ------------------------------------------------------------------
    // Takes ownership. A headless view of 720 × 1280 pixels exists until one is set.
    void setView(std::unique_ptr<View> view);
    View* getView() const { return view_.get(); }
    // True once someone has installed a view (the application's launch checks it).
    bool hasView() const { return viewInstalled_; }
    // The design size after the resolution policy, in design points.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    Size getWinSizeInPixels() const;

    void setDisplayStats(bool on);
    bool isDisplayStats() const { return displayStats_; }

    // --- Scenes --------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t getSceneCount() const { return stack_.size(); }
    // Ends the application at the next tick: the scenes exit and are cleaned up.
    void end();
    bool hasEnded() const { return ended_; }

    // --- Frame loop ----------------------------------------------------------------------
    // Stopped, `tick` does nothing but drain the release pool.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Advances the game by dt seconds.
    void tick(float dt);
    float getDeltaTime() const { return deltaTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // --- Managers ------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    InputQueue* getInputQueue() const { return inputQueue_.get(); }
    // Not owned; null headless. Each tick with a renderer begins a frame before the visit and
    // ends it (running the queued commands) after it.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    ~Director();

private:
    Director();
    void applyNextScene();
    void takeOutOfStack(Scene* scene);
    void endScenes();
    // Visits the running scene; with a renderer installed, inside a frame it draws.
    void drawScene();

    std::unique_ptr<View> view_;
    bool viewInstalled_ = false;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<InputQueue> inputQueue_;
    Renderer* renderer_ = nullptr;

    std::vector<Scene*> stack_;  // retained
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;  // retained while pending
    bool cleanupOutgoing_ = false;
    bool endRequested_ = false;
    bool ended_ = false;

    bool animating_ = true;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;
    float deltaTime_ = 0;
    std::uint64_t totalFrames_ = 0;
};

}  // namespace engine
