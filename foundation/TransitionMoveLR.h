#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
class FiniteTimeAction;
}  // namespace engine

// A transition that slides the new scene in from the right while the old one slides out to the
// left, both easing out over the transition's duration; when they have arrived the new scene
// becomes the running one and the old one is put back in its place, so a pushed slide can be
// popped back to it.
class TransitionMoveLR : public engine::TransitionScene {
public:
    // The rate of the ease-out both slides follow.
    static constexpr float easeRate = 2.0f;

    // A slide of `duration` seconds to `scene`; auto-released, or null when the transition
    // cannot be set up (no scene, or the scene is already running).
    static TransitionMoveLR* create(float duration, engine::Scene* scene);

    // Puts the incoming scene just off the right edge of the window.
    virtual void initScenes();
    // The transition's entry, then the two slides and the finish after them.
    void onEnter() override;

    std::string typeName() const override { return "TransitionMoveLR"; }

protected:
    TransitionMoveLR() = default;

private:
    // Puts the outgoing scene back at the origin and ends the transition.
    void finishSlide();
    // The ease-out move of one scene to a point over the duration, run from the transition;
    // null when there is no such scene.
    engine::FiniteTimeAction* slide(engine::Scene* scene, const engine::Point& destination) const;
};
