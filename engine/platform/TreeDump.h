#pragma once

#include <string>

namespace engine {

class Node;

// The node tree under `root` as text, one node a line, indented by depth, children in drawing
// order: type, name, tag, position, size, visibility and z of every node.
std::string dumpNodeTree(Node* root);

}  // namespace engine
