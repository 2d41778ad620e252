/*
 * Cross-fades two scenes by changing the opacity of one colour layer and choosing which scene is
 * visited beneath it. The creation paths end in initWithColour, which adds the layer as a child;
 * updateTransition then sets both the opacity and the choice from the progress, and visitScenes
 * reads that choice.
 */
#include "engine/scene/FadeTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

// The colour's opacity at a progress: rising to full at the midpoint, then falling back.
std::uint8_t coverOpacityAt(float progress) {
    // Progress 0.25 gives strength 0.5 and opacity 128 (127.5 rounded up); 0.5 gives 255. A
    // progress past either end is clamped to 0, so the byte cannot wrap.
    float strength = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    return static_cast<std::uint8_t>(std::lround(255 * std::clamp(strength, 0.0f, 1.0f)));
}

}  // namespace

FadeTransition* FadeTransition::create(float duration, Scene* incoming, const Colour3& colour) {
    auto* transition = new FadeTransition();
    return autoreleasedIfInitialised(transition, transition->initWithColour(duration, incoming, colour));
}

FadeTransition* FadeTransition::create(Scene* incoming) { return create(defaultDuration, incoming); }

bool FadeTransition::initWithDuration(float duration, Scene* incoming) {
    return initWithColour(duration, incoming, Colour3::black);
}

bool FadeTransition::initWithColour(float duration, Scene* incoming, const Colour3& colour) {
    if (!TransitionScene::initWithDuration(duration, incoming)) return false;
    cover_ = ColourLayer::create(Colour4(colour, 0));
    addChild(cover_);
    return true;
}

Colour3 FadeTransition::getFadeColour() const { return cover_ ? cover_->getColour() : Colour3::black; }

std::uint8_t FadeTransition::getCoverOpacity() const { return cover_ ? cover_->getOpacity() : 0; }

void FadeTransition::updateTransition(float progress) {
    // The swap falls at the progress where the cover peaks, so the change of scene shows least.
    showsIncoming_ = progress >= 0.5f;
    if (cover_) cover_->setOpacity(coverOpacityAt(progress));
}

void FadeTransition::visitScenes(Renderer* renderer, const AffineTransform& parentTransform) {
    visitScene(showsIncoming_ ? getIncomingScene() : getOutgoingScene(), renderer, parentTransform);
}

}  // namespace engine
