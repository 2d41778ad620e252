/*
 * Converts text between UTF-8 and UTF-16 one code point at a time: each direction decodes its
 * input to char32_t values and appends them in the other encoding.
 */
#include "engine/host/Utf16.h"

#include "engine/base/Utf8.h"

namespace engine {
namespace {

void appendUtf16(std::u16string& out, char32_t value) {
    if (value < 0x10000) {
        out.push_back(static_cast<char16_t>(value));
        return;
    }
    // U+1F600 leaves 0xF600 here; its top bits 0x3D give 0xD83D and its low ten bits 0x200 give
    // 0xDC00 + 0x200 = 0xDE00.
    value -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
}

// The lead byte carries the length and the top bits, each later byte six more: U+20AC becomes E2
// 82 AC.
void appendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (value >> 18)));
        out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // A character never needs more UTF-16 units than UTF-8 bytes, so the byte count is enough.
    out.reserve(text.size());
    for (char32_t value : decodeUtf8(text)) appendUtf16(out, value);
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    // Only a starting size: non-ASCII text grows beyond it.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char16_t unit = text[at];
        // The bounds test comes before the look ahead, so a high surrogate ending the text counts
        // as unpaired.
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            char32_t value = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            appendUtf8(out, value);
            // The low half is already consumed; without this step it would be replaced as
            // unpaired.
            ++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
