#pragma once

#include <string>

namespace engine {

// UTF-8 to UTF-16, as Java strings hold text. Characters beyond the Basic Multilingual Plane
// become surrogate pairs. Each malformed sequence (a stray continuation byte, a truncated,
// overlong or surrogate sequence, a value above U+10FFFF) becomes one U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);

// UTF-16 to UTF-8. Surrogate pairs become one four-byte character; a surrogate without its
// partner becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& text);

}  // namespace engine
