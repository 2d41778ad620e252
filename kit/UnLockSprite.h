#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/gfx/Sprite.h"
#include "foundation/unLockState.h"

// The lock badge of an item that can be bought: a picture with the currency icon and the price.
// It is a child of the item (or of the item's lock holder) named "lockSp"; the item is locked
// while that child exists and is visible.
class UnLockSprite : public engine::Sprite {
public:
    // The name of the badge among its holder's children.
    static constexpr const char* nodeName = "lockSp";
    // The badge picture of the tray items.
    static constexpr const char* trayItemFrame = "zhibei_2_2.png";

    // A new, auto-released badge of the sprite frame (a frame name without "#") for the state.
    static UnLockSprite* create(const std::string& frameName, const unLockState& state);

    UnLockSprite() = default;
    ~UnLockSprite() override;

    using engine::Sprite::init;
    // Shows the frame, the coin or jewel icon and the price. Always true.
    virtual bool init(const std::string& frameName, const unLockState& state);

    // Locks an item as the stations do: a badge named "lockSp" added to the holder at the
    // holder-local point of (the holder's world origin + worldOffset), plus localOffset, and
    // turned by minus the holder's rotation when upright is asked for, so that it stands upright
    // on a tilted item. Returns the badge.
    static UnLockSprite* lockItem(engine::Node* holder, const unLockState& state, const engine::Point& worldOffset,
                                  const engine::Point& localOffset = {}, bool upright = true,
                                  const std::string& frameName = trayItemFrame);
    // True when the holder has a visible "lockSp" child.
    static bool isItemLocked(const engine::Node* holder);
    // Hides the holder's badge, which unlocks the item at once; nothing without a badge.
    static void unlockItem(engine::Node* holder);

    std::string typeName() const override { return "UnLockSprite"; }
};
