#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence a lead byte starts, or 0 when the byte cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The smallest code point a sequence of this length may encode; anything below is overlong.
char32_t smallestForLength(int length) {
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return smallest[length];
}

bool isCharacter(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// Decodes the sequence at `i`, storing the bytes it used in `used`; the replacement
// character (using one byte) when the sequence is malformed.
char32_t decodeOne(const std::string& text, std::size_t i, std::size_t& used) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = sequenceLength(lead);
    used = 1;
    if (length == 0) return replacementCharacter;
    if (length == 1) return lead;
    if (i + length > text.size()) return replacementCharacter;
    char32_t value = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte)) return replacementCharacter;
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < smallestForLength(length) || !isCharacter(value)) return replacementCharacter;
    used = length;
    return value;
}

}  // namespace

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> codepoints;
    codepoints.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t used = 1;
        codepoints.push_back(decodeOne(text, i, used));
        i += used;
    }
    return codepoints;
}

}  // namespace engine
