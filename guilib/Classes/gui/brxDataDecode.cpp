#include "guilib/Classes/gui/brxDataDecode.h"

#include <cstring>

#include "foundation/AssetPipeline.h"

namespace {

bool endsWithTag(const unsigned char* data, long size) {
    if (size < AssetPipeline::kScrambleTagSize) return false;
    return std::memcmp(data + size - AssetPipeline::kScrambleTagSize, AssetPipeline::kScrambleTag,
                       AssetPipeline::kScrambleTagSize) == 0;
}

// Cuts the tag off and unscrambles; false when the data carried no tag.
bool restore(unsigned char* data, long* size, int code) {
    if (!data || !size || !endsWithTag(data, *size)) return false;
    *size -= AssetPipeline::kScrambleTagSize;
    const unsigned char key = static_cast<unsigned char>(code & 0xff);
    for (long i = 0; i < *size; ++i) data[i] ^= key;
    return true;
}

}  // namespace

void brx_DataDecodeFun(const std::string&, unsigned char* data, long* size, int code) { restore(data, size, code); }

void brx_DataDecodeFun_plist(const std::string&, unsigned char* data, long* size, int code) {
    // The tag's first byte lies inside the buffer, so the terminator never writes past it.
    if (restore(data, size, code)) data[*size] = 0;
}

std::string brx_ScrambleData(const std::string& plain, int code) {
    std::string scrambled = plain;
    const char key = static_cast<char>(code & 0xff);
    for (char& byte : scrambled) byte = static_cast<char>(byte ^ key);
    scrambled.append(AssetPipeline::kScrambleTag, AssetPipeline::kScrambleTagSize);
    return scrambled;
}
