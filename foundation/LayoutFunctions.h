#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

// Positions in design points for laying out the game's screens.

// A design offset (x, y) from the centre of the area turned into a position in the area's
// space. When `ref` is anchored more than 0.01 away from its centre, (x, y) is instead a plain
// position from the area's lower-left corner.
engine::Point vec2Creater(float x, float y, const engine::Size& area, const engine::Node* ref = nullptr);
// The same over the area node's content size, or the window's when the area node is null.
engine::Point vec2Creater(float x, float y, const engine::Node* area = nullptr, const engine::Node* ref = nullptr);

// (fx × width, fy × height) of the area node's content size, or of the window's.
engine::Point perVec2(float fx, float fy, const engine::Node* area = nullptr);
// (fx × width, fy × height) of the size.
engine::Point perVec2(float fx, float fy, const engine::Size& area);
// The centre of the node's content size; of the window's when the node is null.
engine::Point perVec2Center(const engine::Node* node);

// The node's position carried up through its ancestors' positions and anchors (scale, rotation
// and skew left out); (0, 0) for null.
engine::Point getLocationInWindow(const engine::Node* node);

// The scale of design positions: always 1.
float g_getPosScale();
// A design length in design points: unchanged.
float g_getDesignPix(float value);

// True when inner lies inside outer, edges included.
bool isContainsRect(const engine::Rect& outer, const engine::Rect& inner);
