#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

class Texture;

// A region of a texture that a sprite shows: the texture (retained, so a frame keeps its
// texture alive after the texture cache lets it go), the rectangle, whether the region is
// stored rotated, and where the trimmed region sits in the untrimmed picture.
//
// The rectangle is in texture pixels measured from the picture's top-left corner, as sprite
// sheets write it; its size is the picture's upright size. A rotated region is stored turned
// 90 degrees clockwise and so covers rect.height × rect.width pixels of the texture. The
// offset is the distance from the centre of the untrimmed picture (original size) to the
// centre of the trimmed region, y upwards. A frame without a texture shows nothing.
class SpriteFrame : public RefCounted {
public:
    // A frame of a picture file (through the texture cache); null when the picture cannot be loaded.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    // A frame of the given region: upright, untrimmed.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    // A frame with every attribute.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);

    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize);

    Texture* getTexture() const { return texture_; }
    void setTexture(Texture* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Point& getOffset() const { return offset_; }
    void setOffset(const Point& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // An auto-released copy sharing the texture.
    SpriteFrame* clone() const;

    ~SpriteFrame() override;

protected:
    SpriteFrame() = default;

private:
    Texture* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
