#include "engine/base/Utf8.h"

namespace engine {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The sequence length a lead byte announces, with the range its second byte must fall in
// (which rules out overlong forms, surrogates and values above U+10FFFF); 0 for a byte that
// cannot start a sequence.
struct Lead {
    int length;
    unsigned char low, high;
};

Lead leadOf(unsigned char byte) {
    if (byte < 0x80) return {1, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Decodes the character at `at` and moves past it. A malformed sequence is consumed up to the
// first byte that cannot continue it (the longest valid prefix, as Unicode recommends) and
// yields one replacement character.
char32_t decodeOne(const std::string& text, std::size_t& at) {
    auto byte = static_cast<unsigned char>(text[at++]);
    Lead lead = leadOf(byte);
    if (lead.length == 1) return byte;
    if (lead.length == 0) return replacementCharacter;
    char32_t value = byte & (0xFF >> (lead.length + 1));
    for (int i = 1; i < lead.length; ++i) {
        if (at >= text.size()) return replacementCharacter;
        auto next = static_cast<unsigned char>(text[at]);
        bool fits = i == 1 ? (next >= lead.low && next <= lead.high) : isContinuation(next);
        if (!fits) return replacementCharacter;
        value = (value << 6) | (next & 0x3F);
        ++at;
    }
    return value;
}

}  // namespace

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> codepoints;
    codepoints.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) codepoints.push_back(decodeOne(text, at));
    return codepoints;
}

}  // namespace engine
