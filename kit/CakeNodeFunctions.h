#pragma once

#include <optional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

// How the cake node travels between the stations and the dialogs that show it.

// The name of the empty marker at the centre of every cake.
inline constexpr const char* cakeCenterMarkerName = "centerNode";

// Takes the node off its parent, when it has one, and adds it to the new parent at the local z
// order, holding a reference across the move so that the move cannot destroy it.
void moveNodeToParent(engine::Node* node, engine::Node* newParent, int localZOrder);
// The same, keeping the node's own local z order.
void moveNodeToParent(engine::Node* node, engine::Node* newParent);

// Puts the cake at (0, 0) and gives the world position its centre marker then has; nothing for
// a cake without a marker.
std::optional<engine::Point> centerMarkerWorldAtOrigin(engine::Node* cake);

// Places the cake so that its centre marker lies on the world point, for a cake whose parent is
// neither scaled nor turned; a cake without a marker stays at (0, 0).
void placeCenterMarkerAt(engine::Node* cake, const engine::Point& worldPoint);
