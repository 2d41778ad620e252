/*
 * Moves the cake between parents and lines it up by its centre marker, not by its own position.
 */
#include "kit/CakeNodeFunctions.h"

#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

void moveNodeToParent(engine::Node* node, engine::Node* newParent, int localZOrder) {
    if (!node || !newParent) return;
    // The old parent may hold the only reference.
    engine::KeepAlive keep(node);
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node, localZOrder);
}

// Null is tested first because the z order is read from the node.
void moveNodeToParent(engine::Node* node, engine::Node* newParent) {
    if (node) moveNodeToParent(node, newParent, node->getLocalZOrder());
}

std::optional<engine::Point> centerMarkerWorldAtOrigin(engine::Node* cake) {
    if (!cake) return std::nullopt;
    cake->setPosition(0, 0);
    engine::Node* marker = cake->getChildByName(cakeCenterMarkerName);
    if (!marker) return std::nullopt;
    return cake->convertToWorldSpace(marker->getPosition());
}

void placeCenterMarkerAt(engine::Node* cake, const engine::Point& worldPoint) {
    std::optional<engine::Point> marker = centerMarkerWorldAtOrigin(cake);
    if (!marker) return;
    // With the marker at (100, 50) while the cake is at the origin, a target of (300, 400) puts
    // the cake at (200, 350).
    cake->setPosition(worldPoint - *marker);
}
