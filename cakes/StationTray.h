#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "foundation/unLockState.h"

namespace engine {
class Node;
}  // namespace engine

class GameData;
class SelProp;

// One tray of a decorating station, described once: what its items look like and where they
// stand, how a locked item shows its badge, what prop a touch on an item lays over it and where
// that prop flies, and how a purchase unlocks the item in place. The paper-cup, wedding and
// princess stations each fill one of these per tray; the station base
// (`CakeClassifyLayer::touchTrayItem`, `finishPropHome`, `openPopTray`) does the rest.
//
// A station builds its tables with a member function each time it needs one, so a table can
// capture the station (its unlock operation) and read its state (a tier in use, snap points).
// Picture patterns carry one "%d", filled with the item's index + 1.
struct StationTray {
    // How a new prop is turned.
    enum class PropRotation {
        none,   // upright
        item,   // as the item it was taken from
        fixed,  // by `propAngle`
    };
    // What a prop shrinks back to on its way home, as a factor of its own size.
    enum class OriginScale {
        itemHeight,        // item height / prop height
        scaledItemHeight,  // item scale × item height / prop height
        itemWidth,         // item width / prop width
    };

    // --- Items ---------------------------------------------------------------------------------
    int itemCount = 0;
    // The family's unlock query and store in the game data.
    unLockState (GameData::*unlockState)(int) const = nullptr;
    void (GameData::*storeUnlock)(int, bool) = nullptr;
    // The item picture pattern ("#frame" or file), or a picture by index when one is given.
    std::string itemPicture;
    std::function<std::string(int index)> itemPictureOf;
    // A name for the item by index; unnamed when empty.
    std::function<std::string(int index)> itemName;
    engine::Point itemAnchor{0.5f, 0.5f};
    float itemRotation = 0;
    float itemScale = 1;
    int itemZOrder = 0;
    // Where the item (or its plate, when the item stands on one) lies in the container, by
    // index, for a container of that size.
    std::function<engine::Point(int index, const engine::Size& container)> position;

    // --- Plate and label -------------------------------------------------------------------------
    // A plate picture drawn with each item; none when empty.
    std::string platePicture;
    // True: the plate, tagged with the index, holds the item at its centre. False: the plate lies
    // in the container beside the item, offset from it.
    bool itemOnPlate = false;
    engine::Point plateOffset;
    int plateZOrder = 0;
    // A label under the item, as its child at z -1; none when empty.
    std::string labelPicture;
    engine::Point labelOffset;

    // --- Lock badge ------------------------------------------------------------------------------
    // True: the badge sits on the plate; false: on the item.
    bool lockOnPlate = false;
    // From the holder's world origin, in world units, then in the holder's own units.
    engine::Point badgeOffset;
    engine::Point badgeLocalOffset;
    // Turned by minus the item's rotation, so that it stands upright on a tilted item.
    bool badgeUpright = false;
    // Called after a purchase with the item's index: the station's unlock operation.
    std::function<void(int index)> unlock;

    // --- Props -----------------------------------------------------------------------------------
    // The prop picture pattern, or a picture by index when one is given.
    std::string propPicture;
    std::function<std::string(int index)> propPictureOf;
    int propTag = 0;
    // True: the prop starts half the item's height above the item's world position.
    bool raisedStart = false;
    PropRotation propRotation = PropRotation::none;
    float propAngle = 0;
    OriginScale originScale = OriginScale::itemHeight;
    // Where the prop flies once it snaps, by index, in world (design) points.
    std::function<engine::Point(int index)> aim;
    int snapRadius = 0;
    // Whether the item hides while its prop is out.
    bool hideItemWhileOut = false;
    // Extra children or data for a new prop, with the item it was taken from.
    std::function<void(SelProp* prop, engine::Node* item)> dressProp;

    // --- Helpers for the tables ------------------------------------------------------------------
    // An aim at a fixed design offset from the window's centre.
    static std::function<engine::Point(int)> aimAt(float x, float y);
    // Four columns a page: a page's base point, then `spacing` apart along x.
    static std::function<engine::Point(int, const engine::Size&)> columns(
        std::function<engine::Point(int page, const engine::Size& container)> pageBase, float spacing);
    // The pattern with its "%d" filled in.
    static std::string numbered(const std::string& pattern, int number);
    // numerator / denominator, or 1 when either is 0 (a missing frame has no size to compare).
    static float ratioOrOne(float numerator, float denominator);

    // --- What the station base does with a table ------------------------------------------------
    // Builds the items of one page into the container (the scroll view or a plain layer), each
    // calling onTouch with itself when a touch begins on it, and locks the locked ones. A page
    // past the last item builds nothing.
    void buildPage(int page, engine::Node* container, const std::function<void(engine::Node*)>& onTouch) const;
    // Every item of the tray at once, for a plain layer holding them all.
    void buildAll(engine::Node* container, const std::function<void(engine::Node*)>& onTouch) const;
    // The node of an item that carries its badge.
    engine::Node* lockHolder(engine::Node* item) const;
    // The item of that index in the container; null when that page is not built.
    engine::Node* findItem(engine::Node* container, int index) const;
    // A new prop for the item, with every field of the table set but the arrival callbacks; not
    // added anywhere.
    SelProp* makeProp(engine::Node* item) const;
    // The purchase's effect: the unlock stored, and the item's badge (on the item or its plate)
    // hidden when the container is there and holds it.
    void storeAndShowUnlocked(int index, engine::Node* container) const;
    // The item's state in the game data, read anew.
    unLockState stateOf(int index) const;
};
