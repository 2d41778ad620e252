/*
 * Turns picture names into frame animations, either by looking each name up through the sprite
 * helper or by walking the sprite-frame cache until a name is missing. The variants for numbered
 * pictures go through one cache-or-build step, which runs the frame collection only when the key
 * is unknown. The variant that takes a list of names builds afresh on every call.
 */
#include "guilib/Classes/gui/brxAnimationFunctions.h"

#include "engine/gfx/Animation.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/FrameAnimation.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

using engine::Animation;
using engine::AnimationCache;
using engine::FrameAnimation;

namespace {

Animation* newAnimation(float delay, bool restoreFrame) {
    Animation* animation = Animation::create();
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restoreFrame);
    return animation;
}

// The cached animation under the key, or the one `build` makes, which is cached under it.
template <typename Build>
FrameAnimation* cachedOrBuilt(const std::string& key, Build build) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(key);
    // On a hit the builder never runs, so neither frames nor sheets are loaded again. The builders
    // may capture their arguments by reference because they run, if at all, before this function
    // returns.
    if (!animation) {
        animation = build();
        cache->addAnimation(animation, key);
    }
    // Every call gets an action of its own, while the animation under the key is shared.
    return FrameAnimation::create(animation);
}

}  // namespace

std::string brx_NumberedFrameName(const std::string& prefix, int number) {
    return prefix + std::to_string(number) + ".png";
}

Animation* brx_AnimationOfCachedFrames(const std::string& prefix, int from, int to, float delay, bool restoreFrame) {
    Animation* animation = newAnimation(delay, restoreFrame);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int n = from; n < to; ++n) {
        engine::SpriteFrame* frame = frames->getSpriteFrameByName(brx_NumberedFrameName(prefix, n));
        // A gap in the numbering ends the animation: with 1, 2 and 4 cached, only 1 and 2 are
        // used. This also lets callers pass an upper limit far beyond the last picture.
        if (!frame) break;
        animation->addSpriteFrame(frame);
    }
    return animation;
}

FrameAnimation* brx_CreateAni(const std::string& prefix, int start, int count, float delay, bool restoreFrame) {
    // Prefix "walk_", start 4 and count 3 give the key "walk_4" and the frames walk_5.png to
    // walk_7.png.
    return cachedOrBuilt(prefix + std::to_string(start), [&] {
        Animation* animation = newAnimation(delay, restoreFrame);
        for (int n = start + 1; n <= start + count; ++n)
            animation->addSpriteFrame(brx_GetSpriteFrame(brx_NumberedFrameName(prefix, n)));
        return animation;
    });
}

FrameAnimation* brx_CreateAni(const std::string& prefix, int count, float delay, bool restoreFrame) {
    return brx_CreateAni(prefix, 0, count, delay, restoreFrame);
}

FrameAnimation* brx_CreateAni(const std::vector<std::string>& names, float delay, bool) {
    Animation* animation = newAnimation(delay, false);
    for (const std::string& name : names) animation->addSpriteFrame(brx_GetSpriteFrame(name));
    return FrameAnimation::create(animation);
}

FrameAnimation* brx_CreateAniFromPlist(const std::string& sheet, const std::string& texture, const std::string& prefix,
                                       int from, int to, float delay) {
    return cachedOrBuilt(prefix, [&] {
        // The sheet has to be loaded before the frames are collected, because the collection only
        // asks the cache and stops at the first name it lacks.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, texture);
        return brx_AnimationOfCachedFrames(prefix, from, to, delay, false);
    });
}

FrameAnimation* brx_CreateAniFromPlist(const std::string& sheet, const std::string& texture, const std::string& prefix,
                                       float delay) {
    return brx_CreateAniFromPlist(sheet, texture, prefix, 1, 1000, delay);
}
