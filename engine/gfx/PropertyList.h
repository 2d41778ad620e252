#pragma once

#include <cstddef>
#include <string>

#include "engine/gfx/PropertyValue.h"

namespace engine {

// Reads XML property lists ("<plist><dict>...</dict></plist>") into a value tree.
//
// Understood elements: dict (key and value pairs), array, string, integer, real, true, false,
// data (base64) and date (kept as its text). An unknown element, a key without a value or
// broken base64 makes the whole list fail rather than yield a half-read tree.
class PropertyList {
public:
    // Parses XML text into `root`; false (with the reason in `error`) when it is not a valid list.
    static bool parse(const char* text, std::size_t length, PropertyValue& root, std::string* error = nullptr);
    static bool parse(const std::string& text, PropertyValue& root, std::string* error = nullptr) {
        return parse(text.data(), text.size(), root, error);
    }
    // Reads a file through the file utility; the none value (with a log line) when it cannot be read.
    static PropertyValue readFile(const std::string& path);
};

}  // namespace engine
