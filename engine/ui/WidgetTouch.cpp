/*
 * Holds the touch plumbing widgets share: two stateless tests, for visibility and for a point
 * lying inside a node, and the making and registering of a listener. Making and registering are
 * separate steps so that one listener can be registered again later.
 */
#include "engine/ui/WidgetTouch.h"

#include <utility>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

bool isShownWithAncestors(const Node* node) {
    if (!node) return false;
    // Climbs until a node has no parent. A visible node outside any scene therefore counts as
    // shown.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool isWorldPointInContent(const Node* node, const Point& world) {
    if (!node) return false;
    const Size& size = node->getContentSize();
    // A node of no size covers nothing, not even the point it stands on.
    if (size.width <= 0 || size.height <= 0) return false;
    // The rectangle stays unscaled because the point is brought into the node's space: at double
    // scale, a touch 150 from the left edge of a 100 wide node arrives as 75 and hits.
    return Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(world));
}

TouchOneByOneListener* createWidgetTouchListener(WidgetTouchHandlers handlers) {
    TouchOneByOneListener* listener = TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    listener->onTouchEnded = std::move(handlers.ended);
    listener->onTouchCancelled = std::move(handlers.cancelled);
    return listener;
}

void registerWidgetTouchListener(TouchOneByOneListener* listener, Node* node) {
    if (!listener || !node || listener->isRegistered()) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

}  // namespace engine
