#pragma once

#include <string>
#include <vector>

namespace engine {

// The replacement character that stands for bytes that are not valid UTF-8.
constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes UTF-8 text into code points. Malformed sequences (stray continuation bytes,
// truncated or overlong sequences, surrogates, values above U+10FFFF) each become one
// replacement character, so any bytes at all decode without failing.
std::vector<char32_t> decodeUtf8(const std::string& text);

}  // namespace engine
