#include "foundation/SpriteFunctions.h"

#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "guilib/Classes/gui/brxAnimationFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

using engine::Sprite;

namespace {

Sprite* spriteOfCachedFrame(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

// A frame name after '#': the frame, else whatever the rest of the name gives.
Sprite* spriteOfFrameName(const std::string& frameName) {
    if (Sprite* sprite = spriteOfCachedFrame(frameName)) return sprite;
    return createSp(frameName);
}

// A plain name: the picture file first, the cached frame of that name second.
Sprite* spriteOfPictureName(const std::string& name) {
    if (Sprite* sprite = brx_LoadSpriteFromFile(name)) return sprite;
    if (Sprite* sprite = spriteOfCachedFrame(name)) return sprite;
    return Sprite::create();
}

}  // namespace

Sprite* createSp(const std::string& name) {
    if (name.size() < 2) return Sprite::create();
    if (name[0] == '#') return spriteOfFrameName(name.substr(1));
    return spriteOfPictureName(name);
}

int hex_char_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

engine::Colour3 createColor3B_hexStr(const std::string& hex) {
    if (hex.size() != 6) return {0, 0, 0};
    auto channel = [&hex](std::size_t at) {
        return static_cast<std::uint8_t>(hex_char_value(hex[at]) * 16 + hex_char_value(hex[at + 1]));
    };
    return {channel(0), channel(2), channel(4)};
}

void removeTextureAndDelGLMemoryForKey(const std::string& key) {
    // Kept alive past the removal so its graphics memory can be freed now, not at its last release.
    engine::Retained<engine::Texture> texture(engine::TextureCache::getInstance()->getTextureForKey(key));
    brx_RemoveTexture(key, false);
    if (texture) texture->releaseGLTexture();
}

engine::Animation* createAnimation(const std::string& prefix, int count, int start, float delay, const std::string& key,
                                   bool restoreFrame) {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    // Keys of one character or none are stored but never looked up.
    if (key.size() > 1) {
        if (engine::Animation* cached = cache->getAnimation(key)) return cached;
    }
    engine::Animation* animation = brx_AnimationOfCachedFrames(prefix, start, start + count, delay, restoreFrame);
    cache->addAnimation(animation, key);
    return animation;
}

void printTextureInfo(const std::string& tag) {
    const std::string info = engine::TextureCache::getInstance()->getCachedTextureInfo();
    engine::log("[%s]------------->\n%s", tag.c_str(), info.c_str());
}
