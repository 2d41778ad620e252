#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace engine {

// A scene that leads from the running scene to a new one over a duration.
//
// The director runs the transition like any scene, so its own rules decide the hooks of the
// scenes around it: the outgoing scene exits when the transition arrives (and is cleaned up
// when the transition replaced it, kept when the transition was pushed over it), and the
// incoming scene enters once, when the transition hands it its place at `finish`. In between
// the transition draws both scenes itself, takes no input, and advances on its own clock;
// the inner scenes are shown as they are and do not run, so subclasses animate them from the
// transition's clock or with actions run on the transition (a targeted action for each scene).
//
// When the duration has passed the transition finishes itself: input comes back and the
// incoming scene takes the transition's place in the director's stack, in the same tick.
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
    float getElapsed() const { return elapsed_; }

    // Ends the transition now: input comes back and the director replaces the transition by
    // the incoming scene. Only the first call counts, and only while the transition runs.
    void finish();
    bool isFinished() const { return finished_; }

    // Switches input off and starts the clock.
    void onEnter() override;
    // Gives input back even when the transition is taken away before it finished.
    void onExit() override;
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

    Scene* incoming_ = nullptr;  // retained
    Scene* outgoing_ = nullptr;  // retained
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool holdsInput_ = false;
    bool inputWasEnabled_ = true;
};

}  // namespace engine
