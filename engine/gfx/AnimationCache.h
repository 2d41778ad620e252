#pragma once

#include <map>
#include <string>

namespace engine {

class Animation;

// Animations by name, kept until removed.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Drops every animation; tests call it between cases.
    static void destroyInstance();

    // Caches (retains) an animation under a name, replacing the one of that name.
    void addAnimation(Animation* animation, const std::string& name);
    // The animation of that name, or null.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    std::size_t getAnimationCount() const { return animations_.size(); }

    ~AnimationCache();

private:
    AnimationCache() = default;

    std::map<std::string, Animation*> animations_;  // retained
};

}  // namespace engine
