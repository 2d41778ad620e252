#pragma once

#include <string>

#include "engine/action/Flippable.h"
#include "engine/base/Geometry.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/SpriteQuad.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class SpriteFrame;
class Texture;

// A node that shows a region of a texture.
//
// The content size is the region's untrimmed size, known without any GL: a sprite from a
// file is as large as the picture, one from a frame as large as the frame's original size, an
// empty sprite is 0 × 0 and draws nothing. A trimmed region sits inside the content where the
// frame's offset puts it (`getOffsetPosition`); flipping mirrors the picture and that offset
// but never moves the content.
//
// The program state slot holds whatever the drawing layer uses as a sprite's own GL program
// (retained); null means the default sprite program. Changing the frame or the texture keeps it.
class Sprite : public Node, public Flippable {
public:
    // An empty sprite.
    static Sprite* create();
    // A sprite of a whole picture file; null (with a log line) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    // A sprite of a region of a picture file; null when it cannot be loaded.
    static Sprite* create(const std::string& file, const Rect& rect);
    // A sprite of a whole texture (an empty sprite for null).
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    // A sprite of a frame; null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite of the sprite-frame cache's frame of that name; null (with a log line) if none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // Makes the sprite empty.
    bool init() override;
    // Shows the whole picture; false when it cannot be loaded (the sprite is left as it was).
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // --- Frames --------------------------------------------------------------------------
    // Shows the frame: its texture, region and original size; flips and program are kept.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The same with the sprite-frame cache's frame of that name; nothing changes (and a line is
    // logged) when there is none.
    virtual void setSpriteFrame(const std::string& name);
    // A new auto-released frame of what the sprite shows now (no texture for an empty sprite).
    SpriteFrame* getSpriteFrame() const;
    // True when the sprite shows that frame's texture and region.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // --- Texture and region --------------------------------------------------------------
    // Changes the texture and keeps the region, or takes the whole texture when the region is empty.
    virtual void setTexture(Texture* texture);
    // The same with a picture file through the texture cache; nothing changes when it cannot be loaded.
    virtual void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }
    // Shows an upright, untrimmed region; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    // Shows a region (rotated as sheets store it) centred in content of the untrimmed size.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // The region in texture pixels from the top-left corner.
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the region's lower-left corner lies in the content, flips applied.
    const Point& getOffsetPosition() const { return offsetPosition_; }

    // --- Look ----------------------------------------------------------------------------
    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;
    bool isFlippedX() const override { return flippedX_; }
    bool isFlippedY() const override { return flippedY_; }

    // Until set, the blend function follows the texture: premultiplied or straight alpha.
    void setBlendFunc(const BlendFunc& blendFunc);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The drawing layer's own program for this sprite (retained); null for the default one.
    void setProgramState(RefCounted* programState);
    RefCounted* getProgramState() const { return programState_; }

    // The corners to draw, in the sprite's own space, with texture coordinates and colours.
    SpriteQuad getQuad() const;
    // What the sprite draws with: its texture, program state and blend function. Nodes that draw
    // a sprite's picture their own way (nine-slices, progress timers) draw with it too.
    Material getMaterial() const { return {texture_, programState_, blendFunc_.src, blendFunc_.dst}; }
    // Submits the quad with the sprite's texture, program state and blend function; an empty
    // sprite and one whose texture's GL memory was released draw nothing.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    std::string typeName() const override { return "Sprite"; }

    ~Sprite() override;

protected:
    Sprite() = default;

private:
    void showRegion(const Rect& rect, bool rotated, const Size& untrimmedSize, const Point& offset);
    void updateOffsetPosition();
    void followTextureBlendFunc();
    Colour4 vertexColour() const;

    Texture* texture_ = nullptr;  // retained
    Rect rect_;
    bool rectRotated_ = false;
    Size untrimmedSize_;
    // The region's centre measured from the content's centre, before flips (the frame's offset).
    Point unflippedOffset_;
    Point offsetPosition_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blendFunc_;
    bool blendFuncSet_ = false;
    RefCounted* programState_ = nullptr;  // retained
};

}  // namespace engine
