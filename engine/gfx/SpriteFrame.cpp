/*
 * Builds frames that tie a texture to a region and its trimming data. The factories lead to the
 * five-argument `createWithTexture`, which fills a new frame and hands it to the autorelease pool,
 * so a caller that keeps one must retain it.
 */
#include "engine/gfx/SpriteFrame.h"

#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    // Zero offset and an original size equal to the region's mean that nothing was trimmed.
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture* texture, const Rect& rect, bool rotated, const Point& offset,
                                  const Size& originalSize) {
    setTexture(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

// Initialisation and destruction both change the retained texture through here; null drops the
// reference.
void SpriteFrame::setTexture(Texture* texture) { assignRetained(texture_, texture); }

// The copied values can then be changed without affecting this frame.
SpriteFrame* SpriteFrame::clone() const { return createWithTexture(texture_, rect_, rotated_, offset_, originalSize_); }

SpriteFrame::~SpriteFrame() { setTexture(nullptr); }

}  // namespace engine
