/*
 * Walks the list with one cursor, current_, reset at start and moved on by advanceToNext. Time
 * enters through step, which passes leftovers along, or progress through update, which compares it
 * with the summed durations. Both check for a stop right after running an action, before using the
 * cursor again.
 */
#include "engine/action/Sequence.h"

#include <algorithm>
#include <vector>

#include "engine/action/MakeAutoreleased.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence(actions);
    return autoreleasedIfInitialised(sequence, sequence->initWithDuration(sequence->actions_.totalDuration()));
}

Sequence* Sequence::clone() const { return create(actions_.clones()); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = getActions().rbegin(); it != getActions().rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0;
    overrun_ = 0;
    // An empty list is done from the start, and its first step leaves all its time over.
    if (actions_.size() > 0) actions_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // Past the end there is nothing to stop, as advanceToNext has already stopped the last action.
    if (!wasStopped() && current_ < actions_.size()) actions_[current_]->stop();
    IntervalAction::stop();
}

void Sequence::advanceToNext() {
    FiniteTimeAction* ended = actions_[current_];
    ended->stop();
    currentStart_ += ended->getDuration();
    ++current_;
    if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
}

void Sequence::step(float dt) {
    float time = std::max(0.0f, dt);
    elapsed_ += time;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        action->step(time);
        // Must precede advanceToNext, which would otherwise start the next action on a null
        // target.
        if (wasStopped()) return;
        if (!action->isDone()) return;
        // With actions of 0.3 and 0.5 seconds, a step of 0.4 leaves 0.1 for the second.
        time = action->getOverrun();
        advanceToNext();
    }
    overrun_ = time;
}

void Sequence::update(float t) {
    // With durations 1 and 3, t = 0.5 gives 2, so the second action gets (2 − 1) / 3, about 0.33.
    const double now = static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        const double length = action->getDuration();
        const bool last = current_ + 1 == actions_.size();
        // The last action of positive length stays current to the end, so that an overshooting
        // ease can still bring it back; every other one ends once the progress passes its end.
        if (now >= currentStart_ + length && (!last || length <= 0)) {
            action->update(1);
            if (wasStopped()) return;
            advanceToNext();
            continue;
        }
        // An action of no length whose time has not come is left alone, which also avoids dividing
        // by zero.
        if (length > 0) action->update(static_cast<float>((now - currentStart_) / length));
        return;
    }
}

}  // namespace engine
