#pragma once

#include "engine/action/Action.h"

namespace engine {

// Does nothing for a while; in a sequence it holds back what follows.
class Delay : public IntervalAction {
public:
    static Delay* create(float duration);

    Delay* clone() const override;
    // A wait is its own undoing: another wait of the same length.
    Delay* reverse() const override;
    void update(float) override {}

protected:
    Delay() = default;
};

}  // namespace engine
