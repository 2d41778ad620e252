#include "engine/action/Repetition.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"

namespace engine {

Repetition::Repetition(FiniteTimeAction* inner, std::uint64_t runs) : inner_(inner), runs_(runs) { inner_->retain(); }

Repetition::~Repetition() { inner_->release(); }

void Repetition::start(Node* target) {
    target_ = target;
    finished_ = 0;
    overrun_ = 0;
    running_ = runs_ > 0;
    if (running_) inner_->startWithTarget(target);
}

void Repetition::stop() {
    if (!running_) return;
    running_ = false;
    inner_->stop();
}

bool Repetition::finishRun() {
    running_ = false;
    inner_->stop();
    ++finished_;
    if (finished_ >= runs_) return false;
    inner_->startWithTarget(target_);
    running_ = true;
    return true;
}

void Repetition::step(float dt) {
    float time = std::max(0.0f, dt);
    if (!running_) {
        // Nothing to repeat: the whole step is left over.
        overrun_ = time;
        return;
    }
    while (true) {
        inner_->step(time);
        // A stop from inside the run (the owner was stopped) ends everything at once.
        if (!running_ || !inner_->isDone()) return;
        float left = inner_->getOverrun();
        if (!finishRun()) {
            overrun_ = left;
            return;
        }
        if (!(left < time)) return;
        time = left;
    }
}

void Repetition::seek(double position) {
    if (!running_) return;
    if (inner_->getDuration() <= 0) {
        // Runs of no length: one per update, like one per step.
        inner_->update(1);
        if (running_) finishRun();
        return;
    }
    const double lastRun = static_cast<double>(runs_ - 1);
    const double run = std::clamp(std::floor(position), 0.0, lastRun);
    while (static_cast<double>(finished_) < run) {
        inner_->update(1);
        if (!running_) return;
        finishRun();
    }
    inner_->update(static_cast<float>(position - static_cast<double>(finished_)));
}

}  // namespace engine
