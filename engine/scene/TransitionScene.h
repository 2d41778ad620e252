#pragma once

#include <string>

#include "engine/base/ElapsedTime.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that leads from the running scene to a new one over a duration.
//
// Hooks of the scenes around it: when the transition arrives, the outgoing scene hears
// `onExitTransitionDidStart` and the incoming scene enters (`onEnter`), so both run while the
// transition draws them; at `finish` the outgoing scene exits (and is cleaned up when the
// transition replaced it, kept when it was pushed over it) and the incoming scene takes the
// transition's place in the director's stack in the same tick, hearing
// `onEnterTransitionDidFinish`. Each hook runs once. Meanwhile the transition takes no input.
// Subclasses animate the scenes from the transition's clock or with actions (a targeted action
// run on the transition for each scene).
//
// Presses open as a transition starts are cancelled for their handlers. A transition covered
// by a pushed scene before it finished lets both scenes exit and goes on when revealed; one
// taken away for good (replaced or popped, so cleaned up) cleans up its incoming scene too
// and lets the outgoing scene go, so the director can show it again.
class TransitionScene : public Scene {
public:
    // A transition that shows the incoming scene over the outgoing one and cuts to it after
    // `duration` seconds; null when the set-up fails (see `initWithDuration`).
    static TransitionScene* create(float duration, Scene* incoming);

    ~TransitionScene() override;

    // Takes the director's running scene as the outgoing scene. Fails for a null incoming
    // scene and for one that is already running (a transition from a scene to itself).
    virtual bool initWithDuration(float duration, Scene* incoming);
    std::string typeName() const override { return "TransitionScene"; }

    // The scene that becomes the running one; retained by the transition.
    Scene* getIncomingScene() const { return incoming_; }
    // The scene that was running when the transition was made (null for the first scene).
    Scene* getOutgoingScene() const { return outgoing_; }
    // The length of the transition in seconds.
    float getDuration() const { return duration_; }
    // The seconds that have passed since the transition entered.
    float getElapsed() const { return static_cast<float>(elapsed_.seconds()); }

    // Ends the transition now: input comes back and the director replaces the transition by
    // the incoming scene. Only the first call counts, and only while the transition runs.
    void finish();
    bool isFinished() const { return finished_; }

    // Switches input off and starts the clock.
    void onEnter() override;
    // Gives input back even when the transition is taken away before it finished.
    void onExit() override;
    // Taken away before it finished, also cleans up the incoming scene that never arrived.
    void cleanup() override;
    // Whether the outgoing scene is cleaned up when it exits (it was replaced, not covered);
    // the director says so when the transition arrives.
    void setCleansUpOutgoing(bool cleans) { cleansUpOutgoing_ = cleans; }
    // Draws the inner scenes, then the transition's own children over them.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    // Advances the clock, tells the subclass, and finishes once the duration has passed.
    void update(float dt) override;

protected:
    TransitionScene() = default;

    // Called at every step with the progress from 0 to 1; the last call has 1.
    virtual void updateTransition(float progress);
    // Draws the inner scenes; by default the outgoing one, then the incoming one over it.
    virtual void visitScenes(Renderer* renderer, const AffineTransform& parentTransform);
    // Visits one inner scene when there is one.
    static void visitScene(Scene* scene, Renderer* renderer, const AffineTransform& parentTransform);

private:
    void disableInput();
    void restoreInput();
    void letOutgoingGo();

    Scene* incoming_ = nullptr;  // retained
    Scene* outgoing_ = nullptr;  // retained
    float duration_ = 0;
    ElapsedTime elapsed_;
    bool finished_ = false;
    bool holdsInput_ = false;
    bool cleansUpOutgoing_ = false;
    bool inputWasEnabled_ = true;
};

}  // namespace engine
