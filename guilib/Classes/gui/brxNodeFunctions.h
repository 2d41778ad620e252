#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

// Placement and visibility helpers of the UI library.

// The content size of the area node, or the window's design size when there is none.
engine::Size brx_GetAreaSize(const engine::Node* area);

// Places the node at the centre of the parent's content size (of the window when the parent is
// null), in the parent's own space; it does not add the node anywhere. A null node is ignored.
void brx_ToNodeCenter(engine::Node* node, const engine::Node* parent);
// Only the node's x becomes half the width of the parent's content size (of the window's).
void brx_ToNodeWidthCenter(engine::Node* node, const engine::Node* parent);
// Only the node's y becomes half the height of the parent's content size (of the window's).
void brx_ToNodeHeightCenter(engine::Node* node, const engine::Node* parent);

// Scales the node so that its content spans the window in pixels (not design points) on each
// axis; an axis along which the node has no extent keeps its scale.
void brx_ToWinSize(engine::Node* node);

// The angle in degrees of the line from a to b, between -90 and 90: the arc tangent of its
// slope, so the direction along x is lost.
float brx_GetPointAngle(const engine::Point& a, const engine::Point& b);

// True when the node is not null and it and every ancestor up to the root are visible.
bool isVisibleInScene(const engine::Node* node);
