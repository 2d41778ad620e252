/*
 * Builds timed frame lists, with each way of adding a frame ending in addSpriteFrame, which keeps
 * the frame's reference and the running unit total in step. A picture file becomes a texture, then
 * a sprite frame, then an entry. Copies are rebuilt through the same call, so each animation holds
 * its own references, which its destructor gives back.
 */
#include "engine/gfx/Animation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) {
        log("Animation: a missing sprite frame is skipped");
        return;
    }
    // Balanced by the release in the destructor; a frame listed twice is retained twice and
    // released twice.
    frame->retain();
    frames_.push_back({frame, delayUnits});
    totalDelayUnits_ += delayUnits;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Animation: cannot load picture \"%s\"", file.c_str());
        return;
    }
    addSpriteFrameWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

void Animation::addSpriteFrameWithTexture(Texture* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Animation* Animation::clone() const {
    Animation* copy = create();
    for (const Frame& frame : frames_) copy->addSpriteFrame(frame.spriteFrame, frame.delayUnits);
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    // Whole entries swap places, so each frame keeps its own length: 1 and 3 units become 3 and 1.
    // The total stays 4 and no reference count changes.
    std::reverse(copy->frames_.begin(), copy->frames_.end());
    return copy;
}

Animation::~Animation() {
    for (Frame& frame : frames_) frame.spriteFrame->release();
}

}  // namespace engine
