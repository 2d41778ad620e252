#include "engine/ui/NineSliceSprite.h"

#include <algorithm>

#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace {

// How one axis of the grid is cut and stretched: the source lengths of the three bands (first,
// middle, last) and the lengths they are drawn at.
struct Bands {
    float source[3] = {0, 0, 0};
    float drawn[3] = {0, 0, 0};
};

// Cuts an axis of `length` picture pixels whose centre band spans [centreStart, centreEnd) and
// stretches it to `target`. Fixed borders that do not fit shrink in proportion.
Bands cutAxis(float length, float centreStart, float centreEnd, float target) {
    Bands bands;
    float start = std::clamp(centreStart, 0.0f, length);
    float end = std::clamp(centreEnd, start, length);
    bands.source[0] = start;
    bands.source[1] = end - start;
    bands.source[2] = length - end;
    float borders = bands.source[0] + bands.source[2];
    if (target >= borders) {
        bands.drawn[0] = bands.source[0];
        bands.drawn[1] = target - borders;
        bands.drawn[2] = bands.source[2];
    } else {
        float shrink = borders > 0 ? std::max(0.0f, target) / borders : 0;
        bands.drawn[0] = bands.source[0] * shrink;
        bands.drawn[2] = bands.source[2] * shrink;
    }
    return bands;
}

// How far into band `band` of an axis its picture is sampled from each side, in picture
// pixels. Linear filtering of a stretched band reads half a texel across its borders, which
// drags the neighbouring cell's colour a few screen pixels into it (a corner's into an edge);
// a band drawn at another length than its own is therefore sampled half a texel inside each
// side it shares with another band. A band drawn at its own size needs no margin.
struct Margins {
    float start = 0;
    float end = 0;
};

Margins samplingMargins(const Bands& bands, int band) {
    constexpr float halfTexel = 0.5f;
    Margins margins;
    float length = bands.source[band];
    if (bands.drawn[band] == length || length <= 2 * halfTexel) return margins;
    if (band > 0 && bands.source[band - 1] > 0) margins.start = halfTexel;
    if (band < 2 && bands.source[band + 1] > 0) margins.end = halfTexel;
    return margins;
}

// The point at fraction (sx, sy) of a rectangle.
Point within(const Rect& rect, float sx, float sy) {
    return {rect.origin.x + rect.size.width * sx, rect.origin.y + rect.size.height * sy};
}

}  // namespace

NineSliceSprite* NineSliceSprite::create() {
    auto* sprite = new NineSliceSprite();
    return autoreleasedIfInitialised(sprite, sprite->init());
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    NineSliceSprite* sprite = create();
    sprite->initWithFile(file, capInsets);
    return sprite;
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& region, const Rect& capInsets) {
    NineSliceSprite* sprite = create();
    sprite->initWithFile(file, region, capInsets);
    return sprite;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    NineSliceSprite* sprite = create();
    sprite->initWithSpriteFrame(frame, capInsets);
    return sprite;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    NineSliceSprite* sprite = create();
    sprite->initWithSpriteFrameName(name, capInsets);
    return sprite;
}

bool NineSliceSprite::init() {
    if (!Node::init()) return false;
    if (!sprite_) sprite_ = Sprite::create();
    setCascadeColourEnabled(true);
    setCascadeOpacityEnabled(true);
    becomeEmpty();
    return true;
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& capInsets) {
    if (file.empty()) {
        log("NineSliceSprite: no picture name");
        return becomeEmpty();
    }
    // The texture cache logs a picture it cannot load.
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return becomeEmpty();
    return showFrame(SpriteFrame::createWithTexture(texture, Rect(Point(), texture->getContentSize())), capInsets);
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& region, const Rect& capInsets) {
    if (file.empty()) {
        log("NineSliceSprite: no picture name");
        return becomeEmpty();
    }
    SpriteFrame* frame = SpriteFrame::create(file, region);
    if (!frame) return becomeEmpty();
    return showFrame(frame, capInsets);
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        log("NineSliceSprite: no sprite frame");
        return becomeEmpty();
    }
    return showFrame(frame, capInsets);
}

bool NineSliceSprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("NineSliceSprite: no sprite frame named \"%s\"", name.c_str());
        return becomeEmpty();
    }
    return showFrame(frame, capInsets);
}

bool NineSliceSprite::showFrame(SpriteFrame* frame, const Rect& capInsets) {
    frame_ = frame;
    sprite_->setSpriteFrame(frame);
    // The grid works on the stored region; a trimmed frame stretches without its transparent margin.
    originalSize_ = frame->getRect().size;
    capInsets_ = capInsets;
    if (!preferredSizeSet_) Node::setContentSize(originalSize_);
    rebuildCells();
    return true;
}

bool NineSliceSprite::becomeEmpty() {
    frame_ = nullptr;
    // Re-initialising keeps the sprite object, and with it any program the caller gave it.
    sprite_->initWithTexture(nullptr, Rect(), false);
    originalSize_ = Size();
    if (!preferredSizeSet_) Node::setContentSize(Size());
    rebuildCells();
    return false;
}

bool NineSliceSprite::hasPicture() const { return frame_ && frame_->getTexture(); }

void NineSliceSprite::setPreferredSize(const Size& size) {
    preferredSizeSet_ = true;
    Node::setContentSize(size);
    rebuildCells();
}

void NineSliceSprite::setContentSize(const Size& size) { setPreferredSize(size); }

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    rebuildCells();
}

Rect NineSliceSprite::getEffectiveCapInsets() const {
    if (capInsets_ != Rect()) return capInsets_;
    float w = originalSize_.width, h = originalSize_.height;
    return {w / 3, h / 3, w / 3, h / 3};
}

Texture* NineSliceSprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

void NineSliceSprite::rebuildCells() {
    cells_.clear();
    if (!hasPicture()) return;
    Rect centre = getEffectiveCapInsets();
    const Size& target = getContentSize();
    Bands columns = cutAxis(originalSize_.width, centre.minX(), centre.maxX(), target.width);
    // Picture rows run from the top; the node's space runs from the bottom.
    Bands rows = cutAxis(originalSize_.height, centre.minY(), centre.maxY(), target.height);
    float sourceX = 0;
    float drawnX = 0;
    for (int column = 0; column < 3; ++column) {
        float sourceY = 0;
        float drawnTop = target.height;
        for (int row = 0; row < 3; ++row) {
            Margins across = samplingMargins(columns, column);
            Margins down = samplingMargins(rows, row);
            Rect source(sourceX + across.start, sourceY + down.start,
                        columns.source[column] - across.start - across.end, rows.source[row] - down.start - down.end);
            Rect placement(drawnX, drawnTop - rows.drawn[row], columns.drawn[column], rows.drawn[row]);
            addCell(source, placement);
            sourceY += rows.source[row];
            drawnTop -= rows.drawn[row];
        }
        sourceX += columns.source[column];
        drawnX += columns.drawn[column];
    }
    tintCells();
}

void NineSliceSprite::addCell(const Rect& pictureRect, const Rect& placement) {
    if (pictureRect.size.width <= 0 || pictureRect.size.height <= 0) return;
    if (placement.size.width <= 0 || placement.size.height <= 0) return;
    Sprite* cell = Sprite::createWithTexture(frame_->getTexture(), textureRectOf(pictureRect), frame_->isRotated());
    cells_.push_back({Retained<Sprite>(cell), placement});
}

Rect NineSliceSprite::textureRectOf(const Rect& pictureRect) const {
    const Rect& region = frame_->getRect();
    if (!frame_->isRotated()) return {region.origin + pictureRect.origin, pictureRect.size};
    // A rotated region lies turned clockwise on the texture: the picture's bottom edge is the
    // region's left edge, and the picture's x runs down the texture.
    Point origin(region.origin.x + region.size.height - pictureRect.maxY(), region.origin.y + pictureRect.minX());
    return {origin, pictureRect.size};
}

std::vector<SpriteQuad> NineSliceSprite::getQuads() const {
    std::vector<SpriteQuad> quads;
    quads.reserve(cells_.size());
    for (const Cell& cell : cells_) {
        SpriteQuad quad = cell.sprite->getQuad();
        const Size& own = cell.sprite->getContentSize();
        for (SpriteVertex* vertex : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight})
            vertex->position = within(cell.placement, vertex->position.x / own.width, vertex->position.y / own.height);
        quads.push_back(quad);
    }
    return quads;
}

void NineSliceSprite::draw(Renderer* renderer, const AffineTransform& transform) {
    Texture* texture = getTexture();
    if (!renderer || !texture || !texture->isDrawable()) return;
    std::vector<SpriteQuad> quads = getQuads();
    renderer->submitQuads(sprite_->getMaterial(), quads.data(), quads.size(), transform);
}

void NineSliceSprite::updateDisplayedColour(const Colour3& parentColour) {
    Node::updateDisplayedColour(parentColour);
    tintCells();
}

void NineSliceSprite::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    tintCells();
}

void NineSliceSprite::tintCells() {
    // The inner sprite and the cells are no children: hand them the displayed values by hand.
    if (sprite_) {
        sprite_->updateDisplayedColour(getDisplayedColour());
        sprite_->updateDisplayedOpacity(getDisplayedOpacity());
    }
    for (Cell& cell : cells_) {
        cell.sprite->updateDisplayedColour(getDisplayedColour());
        cell.sprite->updateDisplayedOpacity(getDisplayedOpacity());
    }
}

NineSliceSprite::NineSliceSprite() = default;

NineSliceSprite::~NineSliceSprite() = default;

}  // namespace engine
