// The sprite-sheet loader on the property-list reader: every format, with a texture at hand.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "fuzz/FuzzScratch.h"

namespace {

// One 64 x 64 picture for every input, kept for the whole run.
engine::Texture* sheetTexture() {
    static engine::Texture* texture = [] {
        engine::Image image;
        image.initWithRgbaData(std::vector<std::uint8_t>(64 * 64 * 4, 0xFF), 64, 64, false);
        engine::Texture* made = engine::Texture::createWithImage(std::move(image));
        made->retain();
        return made;
    }();
    return texture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = fuzzing::writeScratchFile("sheet.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path, sheetTexture());
    cache->removeSpriteFrames();
    fuzzing::drainReleasePool();
    return 0;
}
