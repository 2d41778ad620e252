/*
 * Builds the text of a particle property list in memory, with nothing written to disk.
 */
#include "support/ParticleFixtures.h"

namespace testing_support {

std::string particleDescription(const std::map<std::string, double>& numbers, const std::string& texture) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\"><dict>\n";
    // The map yields its keys in sorted order, and to_string writes six decimals: 0.5 becomes
    // "0.500000".
    for (const auto& entry : numbers)
        text += "<key>" + entry.first + "</key><real>" + std::to_string(entry.second) + "</real>\n";
    if (!texture.empty()) text += "<key>textureFileName</key><string>" + texture + "</string>\n";
    return text + "</dict></plist>\n";
}

}  // namespace testing_support
