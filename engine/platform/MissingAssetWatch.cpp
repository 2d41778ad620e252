#include "engine/platform/MissingAssetWatch.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The beginnings of the lines the engine writes when a load finds nothing usable. They are
// the engine's own wording: a new "cannot find" line belongs here too.
const char* const kMissingAssetLines[] = {
    "TextureCache: cannot find picture",
    "TextureCache: cannot load picture",
    "Image: cannot decode",
    "Sprite: no sprite frame",
    "NineSliceSprite: no sprite frame",
    "Animation: a missing sprite frame",
    "Animation: cannot load picture",
    "SpriteFrameCache: cannot find sheet",
    "SpriteFrameCache: no texture",
    "PropertyList: cannot read",
    "FileUtility: cannot find",
    "FontCache: bitmap font",
    "TrueTypeLabel: font",
    "BitmapFontLabel: page picture",
    "VideoPlayer: cannot find",
    "VideoPlayer: cannot play",
    "audio: sound file",
    "audio: cannot decode",
    "GlProgram: cannot read the shaders",
    // Only the file that is no particle description: the line about a capped pool is not one.
    "ParticleSystem: \"",
};

}  // namespace

bool isMissingAssetLine(const std::string& line) {
    return std::any_of(std::begin(kMissingAssetLines), std::end(kMissingAssetLines),
                       [&](const char* start) { return line.rfind(start, 0) == 0; });
}

MissingAssetWatch::MissingAssetWatch() {
    setLogSink([this](const std::string& line) {
        std::fprintf(stderr, "engine: %s\n", line.c_str());
        if (isMissingAssetLine(line)) record(line);
    });
}

MissingAssetWatch::~MissingAssetWatch() { setLogSink(nullptr); }

std::vector<std::string> MissingAssetWatch::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

void MissingAssetWatch::record(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(line);
}

}  // namespace engine
