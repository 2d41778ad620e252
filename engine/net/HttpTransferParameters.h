#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Everything one transfer needs, copied from a request and the client's limits on the main
// thread, so the worker thread never reads an object the game can still change.
struct HttpTransferParameters {
    bool post = false;
    std::string url;
    // Whole header lines, "Name: value".
    std::vector<std::string> headers;
    std::string body;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxResponseBytes = 8u << 20;
    long maxRedirects = 5;
};

}  // namespace engine
