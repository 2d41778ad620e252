#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class ColourLayer;

// A transition through a colour: over the first half the outgoing scene fades to the colour,
// over the second half the incoming scene fades in from it. A colour layer over both scenes
// does the fading, so neither scene's own opacity is touched.
class FadeTransition : public TransitionScene {
public:
    // The length a pushed mini-game scene uses.
    static constexpr float defaultDuration = 1.0f;

    // A fade of `duration` seconds through `colour` to `incoming`; null when the set-up fails.
    static FadeTransition* create(float duration, Scene* incoming, const Colour3& colour = Colour3::black);
    // A one-second fade through black.
    static FadeTransition* create(Scene* incoming);

    // Through black.
    bool initWithDuration(float duration, Scene* incoming) override;
    bool initWithColour(float duration, Scene* incoming, const Colour3& colour);
    std::string typeName() const override { return "FadeTransition"; }

    // The colour the scenes fade through.
    Colour3 getFadeColour() const;
    // How much of the colour covers the scenes now: 0 (none) to 255 (all).
    std::uint8_t getCoverOpacity() const;
    // True once the second half has begun and the incoming scene is the one shown.
    bool showsIncomingScene() const { return showsIncoming_; }

protected:
    FadeTransition() = default;

    void updateTransition(float progress) override;
    void visitScenes(Renderer* renderer, const AffineTransform& parentTransform) override;

private:
    ColourLayer* cover_ = nullptr;  // a child of the transition
    bool showsIncoming_ = false;
};

}  // namespace engine
