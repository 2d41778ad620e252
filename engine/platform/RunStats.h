#pragma once

#include <string>

namespace engine {

class Node;

// What a long run watches for growth, as "name value" lines: the nodes under `scene` (itself
// included), the cached textures and their memory in KB, and the process's resident and peak
// resident memory in KB (0 where the system does not tell).
std::string describeRunStats(Node* scene);

}  // namespace engine
