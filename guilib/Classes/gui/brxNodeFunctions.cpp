/*
 * Places, scales and inspects nodes through small stateless helpers. The centring helpers share
 * one source for the reference area, which falls back to the window when no parent is given.
 */
#include "guilib/Classes/gui/brxNodeFunctions.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using engine::Node;
using engine::Size;

Size brx_GetAreaSize(const Node* area) {
    return area ? area->getContentSize() : engine::Director::getInstance()->getWinSize();
}

void brx_ToNodeCenter(Node* node, const Node* parent) {
    if (!node) return;
    const Size area = brx_GetAreaSize(parent);
    node->setPosition(area.width / 2, area.height / 2);
}

void brx_ToNodeWidthCenter(Node* node, const Node* parent) {
    if (node) node->setPositionX(brx_GetAreaSize(parent).width / 2);
}

void brx_ToNodeHeightCenter(Node* node, const Node* parent) {
    if (node) node->setPositionY(brx_GetAreaSize(parent).height / 2);
}

void brx_ToWinSize(Node* node) {
    if (!node) return;
    const Size window = engine::Director::getInstance()->getWinSizeInPixels();
    const Size content = node->getContentSize();
    // An extent of 0 would divide by zero; a width of 100 in a window 800 pixels wide gives a
    // scale of 8.
    if (content.width > 0) node->setScaleX(window.width / content.width);
    if (content.height > 0) node->setScaleY(window.height / content.height);
}

float brx_GetPointAngle(const engine::Point& a, const engine::Point& b) {
    // A vertical line gives an infinite slope, hence 90 or -90 degrees. The points must differ, as
    // 0 / 0 is not a number.
    const double slope = static_cast<double>(b.y - a.y) / static_cast<double>(b.x - a.x);
    return static_cast<float>(std::atan(slope) / 3.1415926 * 180);
}

bool isVisibleInScene(const Node* node) {
    if (!node) return false;
    // The walk starts at the node itself and ends at a node without a parent, which need not be
    // the running scene.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
