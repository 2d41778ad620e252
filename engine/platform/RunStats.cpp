/*
 * Collects figures about the scene, the texture cache and the process into one text, reading them
 * anew at each call so that successive reports can be compared.
 */
#include "engine/platform/RunStats.h"

#include <fstream>
#include <sstream>

#include "engine/gfx/TextureCache.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::size_t countNodes(Node* node) {
    if (!node) return 0;
    std::size_t count = 1;
    for (Node* child : node->getOwnChildren()) count += countNodes(child);
    return count;
}

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in KB.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) {
            // For "VmRSS:    5120 kB" the rest of the line is padding, number and unit; `>>` skips
            // the padding and stops before the unit, giving 5120.
            std::istringstream value(line.substr(field.size()));
            long kb = 0;
            value >> kb;
            return kb;
        }
    // Also reached when the file cannot be opened, as the first `getline` then fails.
    return 0;
}

}  // namespace

std::string describeRunStats(Node* scene) {
    TextureCache* textures = TextureCache::getInstance();
    std::ostringstream out;
    out << "nodes " << countNodes(scene) << "\n"
        << "textures " << textures->getTextureCount() << "\n"
        << "texture_kb " << textures->getTotalMemoryBytes() / 1024 << "\n"
        << "rss_kb " << statusKb("VmRSS:") << "\n"
        << "peak_rss_kb " << statusKb("VmHWM:") << "\n";
    return out.str();
}

}  // namespace engine
