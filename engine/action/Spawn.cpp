/*
 * Runs its actions side by side on one target, with ended_ marking those already stopped so that
 * none is advanced or stopped again. A step gives each running action the same time and derives
 * done_ and overrun_ from the results; update rescales the shared progress to each action's own
 * length. Starting must come first, since it sizes ended_.
 */
#include "engine/action/Spawn.h"

#include <algorithm>
#include <limits>

#include "engine/action/Delay.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/action/Sequence.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn(actions);
    return autoreleasedIfInitialised(spawn, spawn->initWithDuration(spawn->actions_.longestDuration()));
}

Spawn* Spawn::clone() const { return create(actions_.clones()); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* action : getActions()) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        float holdBack = duration_ - action->getDuration();
        // Shorter actions wait first, so that the reversed spawn mirrors the original timing: with
        // durations 1 and 3, the first waits 2 and then runs for 1.
        reversed.push_back(holdBack > 0 ? Sequence::create(Delay::create(holdBack), back) : back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    ended_.assign(actions_.size(), false);
    done_ = false;
    overrun_ = 0;
    for (FiniteTimeAction* action : getActions()) action->startWithTarget(target);
}

void Spawn::endAt(std::size_t index) {
    actions_[index]->stop();
    ended_[index] = true;
}

void Spawn::stop() {
    // After a stop there is no target left, so a repeated call does not stop the actions twice.
    if (!wasStopped())
        for (std::size_t i = 0; i < actions_.size(); ++i)
            if (!ended_[i]) endAt(i);
    IntervalAction::stop();
}

void Spawn::step(float dt) {
    float time = std::max(0.0f, dt);
    elapsed_ += time;
    bool allEnded = true;
    // All members got the same time, so the one that ends with the least left over ended last.
    float leastLeft = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (ended_[i]) continue;
        actions_[i]->step(time);
        // An action may have stopped the spawn from inside its own step; the remaining ones must
        // then not run.
        if (wasStopped()) return;
        if (actions_[i]->isDone()) {
            // If two actions with 0.2 and 0.4 left get a step of 0.5, they leave 0.3 and 0.1, and
            // the spawn's overrun is 0.1.
            leastLeft = std::min(leastLeft, actions_[i]->getOverrun());
            endAt(i);
        } else {
            allEnded = false;
        }
    }
    if (!allEnded) return;
    done_ = true;
    // The maximum still stands when no action ended in this step, as with an empty list; the whole
    // step is then left over.
    overrun_ = leastLeft == std::numeric_limits<float>::max() ? time : leastLeft;
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (ended_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double length = action->getDuration();
        if (length <= 0) {
            // An action of no length happens once, as soon as the spawn has begun.
            if (now < 0) continue;
            action->update(1);
            if (wasStopped()) return;
            endAt(i);
            continue;
        }
        double progress = now / length;
        // Only actions shorter than the spawn are held at their end; the longest follow an
        // overshooting ease. With durations 1 and 2, t = 1.1 gives 1 to the first and 1.1 to the
        // second.
        if (length < duration_) progress = std::min(progress, 1.0);
        action->update(static_cast<float>(progress));
        if (wasStopped()) return;
    }
}

}  // namespace engine
