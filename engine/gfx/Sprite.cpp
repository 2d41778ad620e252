/*
 * Turns a texture region into a drawable quad with positions, texture coordinates and colours. The
 * initialisers lead to the three-argument `initWithTexture`, which resets the node and stores the
 * region through `showRegion`. Later changes of frame or rectangle use `showRegion` too, so the
 * content size and the region's place in it stay in step. Flips change flags and that place, while
 * `getQuad` computes the corners afresh from the stored state at each call. The texture must be
 * assigned before `followTextureBlendFunc` runs, because that reads its alpha form.
 */
#include "engine/gfx/Sprite.h"

#include <utility>

#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace {

// The texture must not be null; callers test it first.
Rect wholeTexture(const Texture* texture) { return Rect(Point(), texture->getContentSize()); }

// Fractions of the texture's width and height, with v growing downwards from the picture's top
// edge.
struct TextureCoordinate {
    float u = 0;
    float v = 0;
};

void setCoordinate(SpriteVertex& vertex, const TextureCoordinate& coordinate) {
    vertex.u = coordinate.u;
    vertex.v = coordinate.v;
}

// Exchanges what two corners show while their positions and colours stay put, which is how a flip
// mirrors the picture in place.
void swapCoordinates(SpriteVertex& a, SpriteVertex& b) {
    std::swap(a.u, b.u);
    std::swap(a.v, b.v);
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleasedIfInitialised(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    // The && runs left to right: the picture is requested after `init` has succeeded, and a failed
    // load makes the whole condition false.
    return autoreleasedIfInitialised(sprite, sprite->init() && sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    return autoreleasedIfInitialised(sprite, sprite->init() && sprite->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    // No separate `init` is needed here, since `initWithTexture` runs `Node::init` itself.
    return autoreleasedIfInitialised(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    return autoreleasedIfInitialised(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleasedIfInitialised(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    return autoreleasedIfInitialised(sprite, sprite->initWithSpriteFrameName(name));
}

// `Node::init` is reached through `initWithTexture`, which also clears flips and region left from
// earlier use.
bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithFile(const std::string& file) {
    // The texture cache logs a picture it cannot load; an empty name is the caller's way to ask
    // for nothing and stays silent.
    Texture* texture = TextureCache::getInstance()->addImage(file);
    // Leaving before `initWithTexture` keeps the current texture, region and node state intact
    // when loading fails.
    if (!texture) return false;
    return initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture* texture) {
    return initWithTexture(texture, texture ? wholeTexture(texture) : Rect(), false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    // Flips are cleared before `showRegion`, because the offset position it computes depends on
    // them.
    flippedX_ = flippedY_ = false;
    assignRetained(texture_, texture);
    followTextureBlendFunc();
    showRegion(rect, rotated, rect.size, Point());
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    // This first pass sets up the node and the texture but treats the region as untrimmed.
    // `setSpriteFrame` then applies the frame's original size and offset, without which a trimmed
    // picture would get too small a content size.
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return;
    }
    // The frame may be the only holder of its texture and may die with the sprite's old
    // references: keep it for the length of the change.
    KeepAlive keep(frame);
    // Frames of one sheet share a texture, so stepping through an animation usually changes just
    // the region.
    if (frame->getTexture() != texture_) {
        assignRetained(texture_, frame->getTexture());
        followTextureBlendFunc();
    }
    showRegion(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // The offset is stored as it was before flips. Passing the flipped one would mirror it a
    // second time when the frame is shown again on a flipped sprite.
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffset_, untrimmedSize_);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares values and not frame objects, so a clone matches too. Offset and original size are
    // left out: two frames that differ just in trimming count as the same.
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ && frame->isRotated() == rectRotated_;
}

void Sprite::setTexture(Texture* texture) {
    if (texture == texture_) return;
    assignRetained(texture_, texture);
    followTextureBlendFunc();
    // An empty sprite given a 64 × 32 texture becomes 64 × 32 here. With a region already set, the
    // rectangle stays as it is, even if the new texture has other dimensions.
    if (texture_ && rect_.size == Size()) setTextureRect(wholeTexture(texture_));
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (texture) setTexture(texture);
}

// With the untrimmed size equal to the region's size and no offset, the offset position comes out
// as (0, 0).
void Sprite::setTextureRect(const Rect& rect) { showRegion(rect, false, rect.size, Point()); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    showRegion(rect, rotated, untrimmedSize, Point());
}

void Sprite::setFlippedX(bool flipped) {
    // `getQuad` reads this flag to mirror the picture; the offset position is stored, so it has to
    // be recomputed now.
    flippedX_ = flipped;
    updateOffsetPosition();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateOffsetPosition();
}

void Sprite::setBlendFunc(const BlendFunc& blendFunc) {
    blendFunc_ = blendFunc;
    // From here on `followTextureBlendFunc` leaves the blend function alone, also when the texture
    // changes or the sprite is initialised again.
    blendFuncSet_ = true;
}

void Sprite::setProgramState(RefCounted* programState) { assignRetained(programState_, programState); }

SpriteQuad Sprite::getQuad() const {
    SpriteQuad quad;
    // Positions use the upright size even for a rotated region, since rotation affects just where
    // the texture is read.
    float left = offsetPosition_.x, bottom = offsetPosition_.y;
    float right = left + rect_.size.width, top = bottom + rect_.size.height;
    quad.bottomLeft.position = {left, bottom};
    quad.bottomRight.position = {right, bottom};
    quad.topLeft.position = {left, top};
    quad.topRight.position = {right, top};

    Colour4 colour = vertexColour();
    for (SpriteVertex* vertex : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight})
        vertex->colour = colour;

    // Without texture dimensions the divisions below would have a zero divisor, so the quad goes
    // back with positions and colours and default texture coordinates.
    if (!texture_ || texture_->getPixelsWide() == 0 || texture_->getPixelsHigh() == 0) return quad;
    float width = static_cast<float>(texture_->getPixelsWide());
    float height = static_cast<float>(texture_->getPixelsHigh());
    // A rotated region lies turned on the texture: its upright width runs down the texture.
    float spanX = rectRotated_ ? rect_.size.height : rect_.size.width;
    float spanY = rectRotated_ ? rect_.size.width : rect_.size.height;
    // Example: origin (10, 20) and size 30 × 40 on a 100 × 200 texture give u from 0.1 to 0.4 and
    // v from 0.1 to 0.3. Rotated, the spans swap to 40 × 30, so u runs to 0.5 and v to 0.25.
    TextureCoordinate leftTop{rect_.origin.x / width, rect_.origin.y / height};
    TextureCoordinate rightBottom{(rect_.origin.x + spanX) / width, (rect_.origin.y + spanY) / height};
    TextureCoordinate leftBottom{leftTop.u, rightBottom.v};
    TextureCoordinate rightTop{rightBottom.u, leftTop.v};
    if (rectRotated_) {
        // Turned clockwise on the texture: the picture's left edge is the region's top edge.
        setCoordinate(quad.bottomLeft, leftTop);
        setCoordinate(quad.bottomRight, leftBottom);
        setCoordinate(quad.topLeft, rightTop);
        setCoordinate(quad.topRight, rightBottom);
    } else {
        setCoordinate(quad.bottomLeft, leftBottom);
        setCoordinate(quad.bottomRight, rightBottom);
        setCoordinate(quad.topLeft, leftTop);
        setCoordinate(quad.topRight, rightTop);
    }
    // Flips come after the rotation has been resolved, so they act on the upright picture and need
    // no case of their own for rotated regions. Both together turn the picture by 180 degrees.
    if (flippedX_) {
        swapCoordinates(quad.bottomLeft, quad.bottomRight);
        swapCoordinates(quad.topLeft, quad.topRight);
    }
    if (flippedY_) {
        swapCoordinates(quad.bottomLeft, quad.topLeft);
        swapCoordinates(quad.bottomRight, quad.topRight);
    }
    return quad;
}

Sprite::~Sprite() {
    // Gives up the references held by the two retained fields.
    assignRetained(texture_, static_cast<Texture*>(nullptr));
    assignRetained(programState_, static_cast<RefCounted*>(nullptr));
}

// The one place where the region fields change together. They must be stored before
// `updateOffsetPosition`, which reads them; the size in `rect` is upright even when `rotated` is
// true.
void Sprite::showRegion(const Rect& rect, bool rotated, const Size& untrimmedSize, const Point& offset) {
    rect_ = rect;
    rectRotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    unflippedOffset_ = offset;
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::updateOffsetPosition() {
    Point offset(flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                 flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y);
    // Centres the region in the content, then shifts it by the offset. Content 100 × 80, region 60
    // × 40 and offset (5, -10) give (20 + 5, 20 - 10) = (25, 10); flipped in x, the result is (15,
    // 10).
    offsetPosition_ = Point((untrimmedSize_.width - rect_.size.width) / 2 + offset.x,
                            (untrimmedSize_.height - rect_.size.height) / 2 + offset.y);
}

void Sprite::followTextureBlendFunc() {
    if (blendFuncSet_) return;
    // A sprite without a texture gets the premultiplied function, which is chosen again once a
    // texture arrives.
    bool straight = texture_ && !texture_->hasPremultipliedAlpha();
    blendFunc_ = straight ? BlendFunc::alphaNonPremultiplied() : BlendFunc::alphaPremultiplied();
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    // A region with zero or negative width or height is skipped along with missing or undrawable
    // textures, so no degenerate quad reaches the renderer.
    if (!renderer || !texture_ || !texture_->isDrawable() || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    renderer->submitQuad(getMaterial(), getQuad(), transform);
}

Colour4 Sprite::vertexColour() const {
    Colour3 colour = getDisplayedColour();
    std::uint8_t alpha = getDisplayedOpacity();
    // Premultiplied texels already carry their alpha in the colour channels, so the tint must be
    // scaled likewise or a fading sprite would stay too bright. The texture decides this, even
    // when `setBlendFunc` has chosen another function.
    if (texture_ && texture_->hasPremultipliedAlpha()) return premultipliedColour(colour, alpha);
    return {colour, alpha};
}

}  // namespace engine
