#pragma once

#include <cstdint>

#include "engine/action/Action.h"

namespace engine {

// Changes its target's opacity (0 to 255) to a given value.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool init(float duration, std::uint8_t opacity);

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_ = 255;
};

// Fades its target up to full opacity (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    // A fade-out of the same length.
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

// Fades its target down to nothing (opacity 0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    // A fade-in of the same length.
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

}  // namespace engine
