#pragma once

#include "engine/action/Action.h"

namespace engine {

// Hides and shows its target a number of times: each blink is hidden for its first half and
// shown for its second. When it ends or is stopped, the target's visibility is what it was at
// the start, so a blink cut short never leaves a node hidden.
class Blink : public IntervalAction {
public:
    static Blink* create(float duration, unsigned blinks);

    Blink* clone() const override;
    // Blinking backwards looks the same: another blink like this one.
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink() = default;
    bool init(float duration, unsigned blinks);

private:
    unsigned blinks_ = 1;
    bool wasVisible_ = true;
};

}  // namespace engine
