/*
 * Maps names to shared animations in one lazily made instance that is torn down with the director.
 * Lookups lend the stored pointer without retaining it, so a caller that keeps it past removal
 * needs its own reference.
 */
#include "engine/gfx/AnimationCache.h"

#include "engine/gfx/Animation.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

AnimationCache* instance = nullptr;

}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!instance) {
        instance = new AnimationCache();
        // The cache goes with the director, before the scheduler its background work reports to.
        Director::atDestroy([] { AnimationCache::destroyInstance(); });
    }
    return instance;
}

void AnimationCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // A new name starts as a null slot; a known one still holds the earlier animation.
    Animation*& slot = animations_[name];
    assignRetained(slot, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    Animation* animation = it->second;
    // Erased before the release, which may delete the animation, so the map never holds a dangling
    // pointer.
    animations_.erase(it);
    animation->release();
}

void AnimationCache::removeAllAnimations() {
    std::map<std::string, Animation*> dropped;
    // Emptying the map first keeps the loop valid even if a release leads back into the cache.
    dropped.swap(animations_);
    for (auto& entry : dropped) entry.second->release();
}

}  // namespace engine
