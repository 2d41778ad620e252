#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Response header fields in arrival order, as name and value with surrounding blanks trimmed.
using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// What one finished transfer produced, handed from the worker thread to the main thread.
struct HttpOutcome {
    // True only for a completed transfer whose final status is below 400.
    bool succeeded = false;
    // The final HTTP status; 0 when no response arrived.
    long statusCode = 0;
    // The header fields of the final response (those of redirects are dropped).
    HttpHeaderList headers;
    std::vector<char> body;
    // Empty on success; otherwise a readable reason.
    std::string errorText;
};

}  // namespace engine
