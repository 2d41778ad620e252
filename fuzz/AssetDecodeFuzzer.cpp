// The asset decode routine as the file utility runs it on a loaded file (both forms), and the
// restored bytes through the picture loader, as every scrambled picture goes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.h"
#include "foundation/AssetPipeline.h"
#include "guilib/Classes/gui/brxDataDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    long length = static_cast<long>(bytes.size());
    brx_DataDecodeFun("asset.png", bytes.data(), &length, AssetPipeline::kScrambleKey);

    std::vector<unsigned char> text(data, data + size);
    long textLength = static_cast<long>(text.size());
    brx_DataDecodeFun_plist("asset.plist", text.data(), &textLength, AssetPipeline::kScrambleKey);

    engine::Image image;
    image.initWithImageData(bytes.data(), static_cast<std::size_t>(length));
    return 0;
}
