/*
 * Combines a background picture, a colour fill behind it and an optional barrier that swallows
 * touches. The picture lives in one sprite: the first `setBgSprite` installs it and later calls
 * only exchange its frame. The barrier is a listener bound to this layer, and `modalTouchBegan`
 * decides for each touch whether to claim it and whether to close the parent too.
 */
#include "foundation/BackgroundLayer.h"

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "foundation/BasicLayer.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/NodeFunctions.h"
#include "foundation/SpriteFunctions.h"

namespace {

// Negative, so that the colour is drawn behind the picture, which is added at 0.
constexpr int kColorLayerZOrder = -101;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

BackgroundLayer* BackgroundLayer::create() {
    auto* layer = new BackgroundLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

BackgroundLayer::~BackgroundLayer() = default;

bool BackgroundLayer::init() {
    Layer::init();
    return true;
}

// Without a picture the caller gets a fresh sprite that is not attached to the layer or
// remembered, so changes made to it do not show.
engine::Sprite* BackgroundLayer::getBgSprite() { return bgSprite ? bgSprite.get() : engine::Sprite::create(); }

void BackgroundLayer::setBgSprite(engine::Sprite* sprite) {
    if (!sprite) return;
    if (bgSprite) {
        // Takes over just the frame. The sprite already in place keeps its position and scale, and
        // the one passed in is not added.
        bgSprite->setSpriteFrame(sprite->getSpriteFrame());
        return;
    }
    bgSprite = sprite;
    addChild(sprite, 0);
}

void BackgroundLayer::setBgSprite(const std::string& name) {
    if (bgSprite) {
        showPictureInBgSprite(name);
        return;
    }
    bgSprite = createSp(name);
    bgSprite->setPosition(vec2Creater(0, 0));
    addChild(bgSprite.get());
}

void BackgroundLayer::showPictureInBgSprite(const std::string& name) {
    // Tries the name as a picture file first, then as a cached frame; if neither is found the old
    // picture stays. `bgSprite` must exist already.
    if (engine::Texture* texture = engine::TextureCache::getInstance()->addImage(name)) {
        // The new picture is cut to the old one's size, as the screens that swap pictures of one
        // size expect.
        const engine::Size size = bgSprite->getContentSize();
        // With an old size of 640 × 960, a new picture of 640 × 1136 shows just its first 960
        // rows.
        bgSprite->setSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {0, 0, size.width, size.height}));
    } else if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        bgSprite->setSpriteFrame(frame);
    }
}

void BackgroundLayer::setBgSpriteScale(float scale) {
    // A scale set before there is a picture is dropped, not kept for a later one.
    if (bgSprite) bgSprite->setScale(scale);
}

void BackgroundLayer::setColor4B(const engine::Colour4& colour) {
    if (!colorLayer) {
        colorLayer = engine::ColourLayer::create(colour);
        addChild(colorLayer, kColorLayerZOrder);
    }
    colorLayer->setColour(colour.rgb());
    // The alpha is passed on separately, as the opacity, because the colour call takes the rgb
    // part alone.
    colorLayer->setOpacity(colour.a);
}

void BackgroundLayer::addSwallowTouches(bool closeOutside, bool withEffect) {
    // Clearing first means a repeated call changes the two flags instead of stacking a second
    // listener.
    removeSwallowTouches();
    closeOnTouchOutside = closeOutside;
    closeWithEffect = withEffect;
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    // Only the first phase is handled, so closing happens as the finger goes down, not when it
    // lifts.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return modalTouchBegan(touch, event);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BackgroundLayer::removeSwallowTouches() { dispatcher()->removeEventListenersForTarget(this, false); }

bool BackgroundLayer::modalTouchBegan(engine::Touch* touch, engine::Event*) {
    // The one case that lets a touch through; every later path returns true and so swallows it,
    // whether or not anything closes.
    if (!g_isVisibleInSecene(this)) return false;
    if (!closeOnTouchOutside) return true;
    auto* owner = dynamic_cast<BasicLayer*>(getParent());
    // Under a parent of another type the layer still blocks touches but has nothing to close.
    if (!owner) return true;
    if (isOnBgSprite(touch)) return true;
    if (closeWithEffect) {
        owner->touchSpaceCloseSelf(true);
    } else {
        // Hidden, not removed: the owner can be shown again, and while hidden this listener
        // lets touches through.
        owner->setVisible(false);
        // Runs after the hiding, so a callback that shows the owner again has the last word.
        owner->runCloseCallBack();
    }
    return true;
}

bool BackgroundLayer::isOnBgSprite(const engine::Touch* touch) const {
    // Without a picture every touch counts as outside.
    if (!bgSprite) return false;
    // Both the point and the content size are in the sprite's own unscaled space, so a picture
    // enlarged by `setBgSpriteScale` is tested over its enlarged area.
    const engine::Point local = bgSprite->convertTouchToNodeSpace(touch);
    const engine::Size size = bgSprite->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}
