// JPEG files through the engine's picture loader. An input that does not start as a JPEG is
// given the start-of-image marker, so the work goes into the file's segments.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t marker[3] = {0xFF, 0xD8, 0xFF};
    std::vector<std::uint8_t> bytes(marker, marker + 3);
    if (size >= 3 && std::equal(marker, marker + 3, data)) bytes.clear();
    bytes.insert(bytes.end(), data, data + size);
    engine::Image image;
    if (image.initWithImageData(bytes)) image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    return 0;
}
