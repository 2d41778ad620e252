/*
 * Draws a price badge and uses it as the lock itself. lockItem builds the badge through create and
 * init, names it and hangs it on the holder; isItemLocked and unlockItem then find it by that
 * name. No separate flag exists, so the badge's visibility is the lock state.
 */
#include "kit/UnLockSprite.h"

#include <string>

#include "engine/text/CharMapLabel.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"

namespace {

const char* const kCoinIcon = "#xuanze_4_3.png";
const char* const kJewelIcon = "#xuanze_4_2.png";
const char* const kPriceFont = "fonts/goumai_6.png";
constexpr int kPriceGlyphWidth = 24;
constexpr int kPriceGlyphHeight = 30;
constexpr float kIconScale = 0.8f;
constexpr float kPriceScale = 0.65f;
constexpr float kPriceOffsetX = 35.0f;

}  // namespace

UnLockSprite* UnLockSprite::create(const std::string& frameName, const unLockState& state) {
    auto* badge = new UnLockSprite();
    badge->init(frameName, state);
    badge->autorelease();
    return badge;
}

UnLockSprite::~UnLockSprite() = default;

bool UnLockSprite::init(const std::string& frameName, const unLockState& state) {
    // Empty first, so that a missing frame still leaves a sound, empty badge.
    Sprite::init();
    initWithSpriteFrameName(frameName);

    engine::Sprite* currency = createSp(state.isCoin ? kCoinIcon : kJewelIcon);
    currency->setPosition(perVec2(0.4f, 0.5f, this));
    currency->setScale(kIconScale);
    addChild(currency);

    engine::CharMapLabel* price =
        engine::CharMapLabel::create(std::to_string(state.price), kPriceFont, kPriceGlyphWidth, kPriceGlyphHeight, '0');
    price->setScale(kPriceScale);
    price->setPosition(vec2Creater(kPriceOffsetX, 0, this));
    addChild(price);
    return true;
}

// The holder must not be null. Call it once per lock, since each call adds another child.
UnLockSprite* UnLockSprite::lockItem(engine::Node* holder, const unLockState& state, const engine::Point& worldOffset,
                                     const engine::Point& localOffset, bool upright, const std::string& frameName) {
    UnLockSprite* badge = create(frameName, state);
    badge->setName(nodeName);
    const engine::Point worldOrigin = holder->convertToWorldSpace({0, 0});
    // The world offset keeps its direction and length on screen however the holder is turned or
    // scaled, while localOffset follows the holder. On a plain holder, (10, 20) plus a local (5,
    // 0) gives (15, 20).
    badge->setPosition(holder->convertToNodeSpace(worldOrigin + worldOffset) + localOffset);
    // Cancels only the holder's own rotation; a tilted ancestor still tilts the badge.
    if (upright) badge->setRotation(-holder->getRotation());
    holder->addChild(badge);
    return badge;
}

// A null holder or one without a badge counts as unlocked.
bool UnLockSprite::isItemLocked(const engine::Node* holder) {
    const engine::Node* badge = holder ? holder->getChildByName(nodeName) : nullptr;
    return badge && badge->isVisible();
}

void UnLockSprite::unlockItem(engine::Node* holder) {
    // The badge is hidden, not removed, so making it visible again would lock the item again.
    if (engine::Node* badge = holder ? holder->getChildByName(nodeName) : nullptr) badge->setVisible(false);
}
