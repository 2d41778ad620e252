/*
 * Wraps one parsed cJSON tree with single ownership: moving hands over the root and leaves the
 * source null, which the destructor's cJSON_Delete accepts as a no-op.
 */
#include "engine/net/JsonDocument.h"

#include <utility>

namespace engine {

JsonDocument::JsonDocument(const std::string& text) : root_(cJSON_ParseWithLength(text.data(), text.size())) {}

JsonDocument::~JsonDocument() { cJSON_Delete(root_); }

JsonDocument::JsonDocument(JsonDocument&& other) noexcept : root_(std::exchange(other.root_, nullptr)) {}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    if (this != &other) {
        cJSON_Delete(root_);
        root_ = std::exchange(other.root_, nullptr);
    }
    return *this;
}

}  // namespace engine
