#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Changes its target's colour to a given colour, channel by channel.
class TintTo : public IntervalAction {
public:
    static TintTo* create(float duration, const Colour3& colour);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    bool init(float duration, const Colour3& colour);

private:
    Colour3 start_;
    Colour3 end_;
};

}  // namespace engine
