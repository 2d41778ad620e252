#pragma once

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Changes its target's colour by signed amounts per channel; a channel stops at 0 or 255.
class TintBy : public IntervalAction {
public:
    static TintBy* create(float duration, std::int16_t red, std::int16_t green, std::int16_t blue);

    TintBy* clone() const override;
    // The tint by the opposite amounts.
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;
    bool init(float duration, std::int16_t red, std::int16_t green, std::int16_t blue);

private:
    std::int16_t red_ = 0, green_ = 0, blue_ = 0;
    Colour3 start_;
};

}  // namespace engine
