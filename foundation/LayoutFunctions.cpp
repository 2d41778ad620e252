/*
 * Turns offsets and fractions into positions inside an area. The forms that take a node look up
 * its size first and pass it to the forms that take a size, so the arithmetic stands in one place.
 */
#include "foundation/LayoutFunctions.h"

#include "engine/scene/Node.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"

using engine::Node;
using engine::Point;
using engine::Size;

namespace {

// A reference anchored this far or nearer from its centre counts as centred.
constexpr float centredAnchorTolerance = 0.01f;

bool isAnchoredOffCentre(const Node* ref) {
    return ref && ref->getAnchorPoint().distance({0.5f, 0.5f}) > centredAnchorTolerance;
}

}  // namespace

Point vec2Creater(float x, float y, const Size& area, const Node* ref) {
    const Point half(area.width / 2, area.height / 2);
    // The correction cancels the half added below. In a 200 × 100 area (10, 5) gives (110, 55), or
    // (10, 5) itself when `ref` is anchored at a corner.
    const Point correction = isAnchoredOffCentre(ref) ? -half : Point();
    return Point(x, y) + half + correction;
}

Point vec2Creater(float x, float y, const Node* area, const Node* ref) {
    return vec2Creater(x, y, brx_GetAreaSize(area), ref);
}

Point perVec2(float fx, float fy, const Node* area) { return perVec2(fx, fy, brx_GetAreaSize(area)); }

Point perVec2(float fx, float fy, const Size& area) { return {fx * area.width, fy * area.height}; }

Point perVec2Center(const Node* node) { return perVec2(0.5f, 0.5f, node); }

Point getLocationInWindow(const Node* node) {
    if (!node) return {};
    const Node* parent = node->getParent();
    if (!parent) return node->getPosition();
    // A position counts from the parent's lower-left corner, while the parent's own position marks
    // its anchor, so the anchor is taken off at each step up.
    return node->getPosition() - parent->getAnchorPointInPoints() + getLocationInWindow(parent);
}

float g_getPosScale() { return 1.0f; }

float g_getDesignPix(float value) { return value; }

bool isContainsRect(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}
