/*
 * Turns the description of one tray into nodes: pages of items with their plates, labels and lock
 * badges, and the prop that a touched item gives. The item's index, stored as its tag, links the
 * steps: `buildPage` sets it, `findItem` looks it up and `makeProp` reads it back to choose
 * picture and aim. The methods leave the table unchanged, and lock states are asked from the game
 * data when needed. Badges are put on and taken off through the same `lockHolder`, so both steps
 * reach the same node.
 */
#include "cakes/StationTray.h"

#include <cstdio>
#include <utility>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Node.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"
#include "kit/SelProp.h"
#include "kit/SelSprite.h"
#include "kit/UnLockSprite.h"

namespace {

// `columns` and `buildPage` both divide by this number, so they agree on which page an index
// belongs to.
constexpr int kItemsPerPage = 4;
constexpr int kLabelZOrder = -1;

// A node's position is given in its parent's space, so the parent does the conversion. Without a
// parent the position is taken as it is.
engine::Point worldPositionOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

// The index is ignored, so the whole tray shares one target. The point is worked out when the aim
// is called, not when the table is made.
std::function<engine::Point(int)> StationTray::aimAt(float x, float y) {
    return [x, y](int) { return vec2Creater(x, y); };
}

std::function<engine::Point(int, const engine::Size&)> StationTray::columns(
    std::function<engine::Point(int, const engine::Size&)> pageBase, float spacing) {
    return [pageBase = std::move(pageBase), spacing](int index, const engine::Size& container) {
        // With a spacing of 150, index 6 is on page 1 in column 2 and lies 300 to the right of
        // that page's base point.
        const int page = index / kItemsPerPage;
        const int column = index % kItemsPerPage;
        return pageBase(page, container) + engine::Point(column * spacing, 0);
    };
}

std::string StationTray::numbered(const std::string& pattern, int number) {
    // `snprintf` cuts a longer name to 159 characters plus the terminator. The pattern must hold a
    // single integer conversion, as there is one argument.
    char name[160];
    std::snprintf(name, sizeof name, pattern.c_str(), number);
    return name;
}

float StationTray::ratioOrOne(float numerator, float denominator) {
    // The result is used as a scale: a zero numerator would make the prop vanish, and a zero
    // denominator would give no finite size.
    if (numerator == 0 || denominator == 0) return 1.0f;
    return numerator / denominator;
}

unLockState StationTray::stateOf(int index) const {
    // Without a query the default state decides whether `buildPage` adds a badge.
    if (!unlockState) return unLockState();
    return (GameData::getInstance()->*unlockState)(index);
}

void StationTray::buildPage(int page, engine::Node* container,
                            const std::function<void(engine::Node*)>& onTouch) const {
    // `position` is required, since calling an empty `std::function` throws.
    if (!container || !position) return;
    const engine::Size area = container->getContentSize();
    for (int column = 0; column < kItemsPerPage; ++column) {
        const int index = page * kItemsPerPage + column;
        // With 6 items, page 1 builds indexes 4 and 5 and stops at 6.
        if (index > itemCount - 1) break;
        SelSprite* item =
            SelSprite::create(itemPictureOf ? itemPictureOf(index) : numbered(itemPicture, index + 1), onTouch);
        // A picture that could not be made leaves a gap. The others keep their places, because
        // each place comes from the index and not from the number built.
        if (!item) continue;
        item->setAnchorPoint(itemAnchor);
        item->setRotation(itemRotation);
        item->setScale(itemScale);
        item->setTag(index);
        if (itemName) item->setName(itemName(index));
        const engine::Point at = position(index, area);

        if (!platePicture.empty() && itemOnPlate) {
            engine::Sprite* plate = createSp(platePicture);
            // Plate and item carry the same tag: `findItem` first finds the plate in the
            // container, then the item in the plate.
            plate->setTag(index);
            plate->setPosition(at);
            container->addChild(plate, plateZOrder);
            item->setPosition(vec2Creater(0, 0, plate));
            plate->addChild(item, itemZOrder);
        } else {
            item->setPosition(at);
            container->addChild(item, itemZOrder);
            if (!platePicture.empty()) {
                // This plate gets no tag, so a search of the container by index finds the item and
                // not its plate.
                engine::Sprite* plate = createSp(platePicture);
                plate->setPosition(at + plateOffset);
                container->addChild(plate, plateZOrder);
            }
        }
        if (!labelPicture.empty()) {
            engine::Sprite* label = createSp(labelPicture);
            label->setPosition(vec2Creater(labelOffset.x, labelOffset.y, item));
            item->addChild(label, kLabelZOrder);
        }

        // The badge comes after the item has its parent, because `lockHolder` may ask for that
        // parent.
        const unLockState state = stateOf(index);
        if (!state.isUnLock)
            UnLockSprite::lockItem(lockHolder(item), state, badgeOffset, badgeLocalOffset, badgeUpright);
    }
}

void StationTray::buildAll(engine::Node* container, const std::function<void(engine::Node*)>& onTouch) const {
    // Nine items need pages 0, 1 and 2: 2 * 4 is below 9, while 3 * 4 is not. An empty tray builds
    // nothing.
    for (int page = 0; page * kItemsPerPage < itemCount; ++page) buildPage(page, container, onTouch);
}

engine::Node* StationTray::lockHolder(engine::Node* item) const {
    // The parent is the plate only in a tray with `itemOnPlate`; otherwise it is the container, so
    // the two flags belong together.
    if (lockOnPlate && item && item->getParent()) return item->getParent();
    return item;
}

engine::Node* StationTray::findItem(engine::Node* container, int index) const {
    engine::Node* child = container ? container->getChildByTag(index) : nullptr;
    // The condition has to match the one in `buildPage`, or the plate would be returned in place
    // of its item.
    if (child && itemOnPlate && !platePicture.empty()) return child->getChildByTag(index);
    return child;
}

SelProp* StationTray::makeProp(engine::Node* item) const {
    const int index = item->getTag();
    SelProp* prop = SelProp::create(propPictureOf ? propPictureOf(index) : numbered(propPicture, index + 1));
    prop->setTag(propTag);
    prop->setExtraData(index);

    engine::Point start = worldPositionOf(item);
    // The raise is applied before the point is stored, so the prop's position and its origin are
    // the same raised point.
    if (raisedStart) start = start + perVec2(0, 0.5f, item);
    prop->setPosition(start);
    prop->setOrginPos(start);

    const engine::Size itemSize = item->getContentSize();
    const engine::Size propSize = prop->getContentSize();
    float scale = 1.0f;
    // For an item 60 high at scale 0.5 and a prop 120 high, `itemHeight` gives 0.5 and
    // `scaledItemHeight` gives 0.25.
    switch (originScale) {
        case OriginScale::itemHeight:
            scale = ratioOrOne(itemSize.height, propSize.height);
            break;
        case OriginScale::scaledItemHeight:
            // A missing frame leaves nothing to compare: the prop keeps its own size.
            scale = itemSize.height > 0 && propSize.height > 0 ? item->getScale() * itemSize.height / propSize.height
                                                               : 1.0f;
            break;
        case OriginScale::itemWidth:
            scale = ratioOrOne(itemSize.width, propSize.width);
            break;
    }
    prop->setOriginScale(scale);

    if (aim) prop->setAimWorldPos(aim(index));
    prop->setEffectRadius(snapRadius);
    prop->setBindedNode(item);
    switch (propRotation) {
        case PropRotation::none:
            break;
        case PropRotation::item:
            prop->setRotation(item->getRotation());
            break;
        case PropRotation::fixed:
            prop->setRotation(propAngle);
            break;
    }
    // Runs last, so the table's own function sees a finished prop and may change what was set
    // above.
    if (dressProp) dressProp(prop, item);
    return prop;
}

void StationTray::storeAndShowUnlocked(int index, engine::Node* container) const {
    // The unlock is stored first and does not depend on the container, so it is kept even when the
    // item's page is not built.
    if (storeUnlock) (GameData::getInstance()->*storeUnlock)(index, true);
    // The badge is where `buildPage` put it: on the item or on its plate.
    if (engine::Node* item = findItem(container, index)) UnLockSprite::unlockItem(lockHolder(item));
}
