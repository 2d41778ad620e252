#pragma once

#include <string>
#include <vector>

namespace asset_tests {

// One asset of the manifest as the pack generator lists it (braces expanded).
struct IndexedAsset {
    std::string kind;
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::string> sheets;
    std::string look;
    // The item the picture shows: pictures of one item must look alike.
    std::string identity;
};

// Every asset of the manifest, read from the index the pack generator writes.
const std::vector<IndexedAsset>& assetIndex();

// The folder of the generated pack, ending in '/'.
std::string assetPackFolder();

}  // namespace asset_tests
