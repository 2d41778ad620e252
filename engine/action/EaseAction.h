#pragma once

#include "engine/action/Action.h"

namespace engine {

// The base of the eases: runs an interval action over the same time, but feeds it progress
// bent by a curve. The curve sees progress clamped to 0..1 and its ends are pinned, so the
// inner action starts and ends exactly where it would unbent; on the way it may overshoot.
class EaseAction : public IntervalAction {
public:
    ~EaseAction() override;

    EaseAction* clone() const override = 0;
    EaseAction* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    IntervalAction* getInnerAction() const { return inner_; }

protected:
    EaseAction() = default;
    bool init(IntervalAction* inner);
    // The eased progress at progress t, 0 < t < 1.
    virtual float ease(float t) const = 0;

private:
    IntervalAction* inner_ = nullptr;  // retained
};

}  // namespace engine
