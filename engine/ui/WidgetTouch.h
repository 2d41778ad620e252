#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {

class Event;
class Node;
class Touch;
class TouchOneByOneListener;

// True when the node and every ancestor up to the root are visible; false for null.
bool isShownWithAncestors(const Node* node);

// True when a point in world space falls inside the node's content rectangle, from (0, 0) to
// its content size in its own space, edges included. Position, anchor, scale and rotation of
// the node and its ancestors are all taken into account. A node of zero width or height
// contains no point.
bool isWorldPointInContent(const Node* node, const Point& world);

// The four phases a widget handles for the touches it claims.
struct WidgetTouchHandlers {
    std::function<bool(Touch*, Event*)> began;
    std::function<void(Touch*, Event*)> moved;
    std::function<void(Touch*, Event*)> ended;
    std::function<void(Touch*, Event*)> cancelled;
};

// A new, unregistered one-by-one listener that swallows the touches it claims and hands the
// phases to the handlers. The caller retains it.
TouchOneByOneListener* createWidgetTouchListener(WidgetTouchHandlers handlers);

// Registers the listener for the node with scene-graph priority unless it is registered
// already. Widgets call it whenever they enter a scene, since a clean-up removes a node's
// listeners and a widget added again after one must still take touches.
void registerWidgetTouchListener(TouchOneByOneListener* listener, Node* node);

}  // namespace engine
