#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays an animation on the sprite that runs it: each frame is shown once its share of the
// time has come, the first at the first step. The action lasts the animation's duration times
// its loops. When the animation restores the original frame, the frame the sprite showed at
// the start is shown again when the action's `stop` runs (the action manager calls it when
// the action has run out).
// On a node that is not a sprite the action runs its time and changes nothing.
class FrameAnimation : public IntervalAction {
public:
    // An action of the animation (retained); null for a null animation.
    static FrameAnimation* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // A fresh action sharing the animation.
    FrameAnimation* clone() const override;
    // The frames in reverse order.
    FrameAnimation* reverse() const override;

    ~FrameAnimation() override;

protected:
    FrameAnimation() = default;

private:
    void forgetOriginalFrame();

    Animation* animation_ = nullptr;  // retained
    // The progress within one pass at which each frame begins.
    std::vector<float> splitTimes_;
    std::size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
    SpriteFrame* originalFrame_ = nullptr;  // retained while running
};

}  // namespace engine
