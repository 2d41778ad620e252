// The bitmap-font reader, and the lookups a label makes of what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/BitmapFont.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::BitmapFont* font = engine::BitmapFont::createWithText(text, "fonts/", &error);
    if (font) {
        for (char32_t c : {U'A', U'a', U' ', U'0', U'\u00e9', char32_t(0x10FFFF)}) font->glyph(c);
        font->kerning(U'A', U'V');
        font->lineHeight();
    }
    fuzzing::drainReleasePool();
    return 0;
}
