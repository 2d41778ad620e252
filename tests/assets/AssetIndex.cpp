/*
 * Parses the tab-separated asset index into records on first use and hands the same list to each
 * later caller. The locations of the index and the pack are compile-time macros.
 */
#include "AssetIndex.h"

#include <fstream>
#include <sstream>

namespace asset_tests {
namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

std::vector<IndexedAsset> readIndex() {
    std::vector<IndexedAsset> assets;
    std::ifstream in(CAKE_ASSET_INDEX);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = split(line, '\t');
        // Padding to seven lets a line end early, since getline yields no part after a final tab.
        // The width and height columns still need a number, as stoi throws on empty text.
        fields.resize(7);
        IndexedAsset asset;
        asset.kind = fields[0];
        asset.path = fields[1];
        asset.width = std::stoi(fields[2]);
        asset.height = std::stoi(fields[3]);
        if (!fields[4].empty()) asset.sheets = split(fields[4], ',');
        asset.look = fields[5];
        asset.identity = fields[6];
        assets.push_back(asset);
    }
    return assets;
}

}  // namespace

const std::vector<IndexedAsset>& assetIndex() {
    static const std::vector<IndexedAsset> assets = readIndex();
    return assets;
}

std::string assetPackFolder() { return std::string(CAKE_ASSET_PACK_DIR) + "/"; }

}  // namespace asset_tests
