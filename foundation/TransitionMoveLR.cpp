#include "foundation/TransitionMoveLR.h"

#include "engine/action/CallFunction.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/TargetedAction.h"
#include "engine/scene/Director.h"

namespace {

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

}  // namespace

TransitionMoveLR* TransitionMoveLR::create(float duration, engine::Scene* scene) {
    auto* transition = new TransitionMoveLR();
    return engine::autoreleasedIfInitialised(transition, transition->initWithDuration(duration, scene));
}

void TransitionMoveLR::initScenes() { getIncomingScene()->setPosition(windowWidth(), 0); }

void TransitionMoveLR::onEnter() {
    TransitionScene::onEnter();
    initScenes();
    // The moves run on the transition itself, each aimed at its scene, so they end with the
    // transition's own clock. The first scene of all has no outgoing scene to move.
    engine::Spawn* slides =
        engine::Spawn::create(slide(getIncomingScene(), {0, 0}), slide(getOutgoingScene(), {-windowWidth(), 0}));
    runAction(engine::Sequence::create(slides, engine::CallFunction::create([this] { finishSlide(); })));
}

void TransitionMoveLR::finishSlide() {
    // A scene that was covered by a push comes back when the new one is popped, so it must not
    // stay off the left edge. Nothing draws it before then: the finish hands over in this tick.
    if (getOutgoingScene()) getOutgoingScene()->setPosition(0, 0);
    finish();
}

engine::FiniteTimeAction* TransitionMoveLR::slide(engine::Scene* scene, const engine::Point& destination) const {
    if (!scene) return nullptr;
    engine::IntervalAction* move =
        engine::EaseOut::create(engine::MoveTo::create(getDuration(), destination), easeRate);
    return engine::TargetedAction::create(scene, move);
}
