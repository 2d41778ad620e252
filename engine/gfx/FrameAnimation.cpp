/*
 * Turns an action's progress into the frames a sprite shows. Initialising works out at which share
 * of a pass each frame falls due. Starting resets the position and, when the animation asks for
 * it, keeps the sprite's current frame; each step then moves on through those shares and sets at
 * most one frame. Stopping puts the kept frame back and lets go of it.
 */
#include "engine/gfx/FrameAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/action/MakeAutoreleased.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"

namespace engine {
namespace {

// An animation with 0 loops still plays once.
unsigned passesOf(const Animation& animation) { return std::max(1u, animation.getLoops()); }

}  // namespace

FrameAnimation* FrameAnimation::create(Animation* animation) {
    auto* action = new FrameAnimation();
    return autoreleasedIfInitialised(action, action->initWithAnimation(animation));
}

bool FrameAnimation::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    initWithDuration(animation->getDuration() * static_cast<float>(passesOf(*animation)));
    assignRetained(animation_, animation);
    splitTimes_.clear();
    // Each split is the sum of the delays before its frame: delays of 1, 1 and 2 units give 0,
    // 0.25 and 0.5. A total of 0 makes every frame due at once.
    float units = 0;
    float total = animation->getTotalDelayUnits();
    for (const Animation::Frame& frame : animation->getFrames()) {
        splitTimes_.push_back(total > 0 ? units / total : 0);
        units += frame.delayUnits;
    }
    return true;
}

void FrameAnimation::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    nextFrame_ = 0;
    executedLoops_ = 0;
    // A restart without a stop in between would otherwise leak the frame kept by the last run.
    forgetOriginalFrame();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->getSpriteFrame();
        originalFrame_->retain();
    }
}

void FrameAnimation::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && originalFrame_) sprite->setSpriteFrame(originalFrame_);
    forgetOriginalFrame();
    IntervalAction::stop();
}

void FrameAnimation::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const std::vector<Animation::Frame>& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    // Before the end, t is turned into the progress within the current pass; a new pass
    // starts again from the first frame.
    if (t < 1) {
        // With two passes, t = 0.6 gives 1.2: pass 1, progress 0.2. The end value 1 is kept out of
        // here because fmod would turn it into 0 and the last frame would not come due.
        float passes = t * static_cast<float>(passesOf(*animation_));
        auto pass = static_cast<unsigned>(passes);
        if (pass > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = pass;
        }
        t = std::fmod(passes, 1.0f);
    }
    // Only the last frame whose time has come is shown: frames a long step skips over are never seen.
    std::size_t first = nextFrame_;
    while (nextFrame_ < frames.size() && splitTimes_[nextFrame_] <= t) ++nextFrame_;
    if (nextFrame_ > first) sprite->setSpriteFrame(frames[nextFrame_ - 1].spriteFrame);
}

FrameAnimation* FrameAnimation::clone() const { return create(animation_); }

FrameAnimation* FrameAnimation::reverse() const { return create(animation_->reversed()); }

FrameAnimation::~FrameAnimation() {
    forgetOriginalFrame();
    assignRetained(animation_, static_cast<Animation*>(nullptr));
}

void FrameAnimation::forgetOriginalFrame() {
    // Nulling the pointer lets start, stop and the destructor all call this while the frame is
    // released only once.
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
}

}  // namespace engine
