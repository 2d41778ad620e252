#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

class SpriteFrame;
class Texture;

// A sequence of sprite frames to show one after another.
//
// Each frame lasts its number of delay units times the delay per unit; a plain added frame
// lasts one unit. One pass takes the total units times the delay per unit, and the animation
// plays `loops` passes. With `restoreOriginalFrame` set, the sprite shows again the frame it
// had before once the animation stops.
class Animation : public RefCounted {
public:
    // One frame and how many delay units it lasts.
    struct Frame {
        SpriteFrame* spriteFrame = nullptr;  // retained by the animation
        float delayUnits = 1;
    };

    // An empty animation.
    static Animation* create();
    // An animation of the frames, one unit each; null frames are skipped.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    // Appends a frame of one delay unit (or `delayUnits`); a null frame is skipped with a log line.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // Appends a frame of a whole picture file, through the texture cache.
    void addSpriteFrameWithFile(const std::string& file);
    // Appends a frame of a region of a texture.
    void addSpriteFrameWithTexture(Texture* texture, const Rect& rect);

    const std::vector<Frame>& getFrames() const { return frames_; }
    std::size_t getFrameCount() const { return frames_.size(); }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    // The length of one pass, in seconds.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // An auto-released copy sharing the frames.
    Animation* clone() const;
    // An auto-released copy with the frames in reverse order.
    Animation* reversed() const;

    ~Animation() override;

protected:
    Animation() = default;

private:
    std::vector<Frame> frames_;
    float totalDelayUnits_ = 0;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
