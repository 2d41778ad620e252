// PNG files through the engine's picture loader. An input that does not start as a PNG is given
// the signature, so the work goes into the file's chunks rather than into finding the format.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> bytes(signature, signature + 8);
    if (size >= 8 && std::equal(signature, signature + 8, data)) bytes.clear();
    bytes.insert(bytes.end(), data, data + size);
    engine::Image image;
    if (image.initWithImageData(bytes)) image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    return 0;
}
