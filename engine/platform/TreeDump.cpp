#include "engine/platform/TreeDump.h"

#include <cstdio>

#include "engine/scene/Node.h"

namespace engine {
namespace {

void dumpInto(Node* node, int depth, std::string& out) {
    char line[512];
    // Where the middle of the node's box lies in the world: the point a script taps to hit it.
    const Size size = node->getContentSize();
    const Point centre = node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
    std::snprintf(line, sizeof line,
                  "%*s%s name=\"%s\" tag=%d pos=(%.2f, %.2f) size=(%.2f x %.2f) visible=%d z=%d centre=(%.2f, %.2f)\n",
                  depth * 2, "", node->typeName().c_str(), node->getName().c_str(), node->getTag(),
                  node->getPositionX(), node->getPositionY(), size.width, size.height, node->isVisible() ? 1 : 0,
                  node->getLocalZOrder(), centre.x, centre.y);
    out += line;
    node->sortAllChildren();
    for (Node* child : node->getOwnChildren()) dumpInto(child, depth + 1, out);
}

}  // namespace

std::string dumpNodeTree(Node* root) {
    std::string out;
    if (root) dumpInto(root, 0, out);
    return out;
}

}  // namespace engine
