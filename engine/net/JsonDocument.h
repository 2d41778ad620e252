#pragma once

#include <cjson/cJSON.h>

#include <string>

namespace engine {

// Owns one parsed JSON tree and frees it on destruction.
//
// The tree is read with the JSON library's own accessors on `root()`: items by name
// (cJSON_GetObjectItemCaseSensitive), children through `child` and `next`, and the string
// and number values. Nothing read from the tree may be kept past the document's life.
class JsonDocument {
public:
    // Parses `text` (its exact length: it need not end in a NUL); the root is null when the
    // text is not JSON.
    explicit JsonDocument(const std::string& text);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;

    // The root value, or null when the text did not parse.
    cJSON* root() const { return root_; }
    // True when the text parsed.
    bool isValid() const { return root_ != nullptr; }

private:
    cJSON* root_;
};

}  // namespace engine
