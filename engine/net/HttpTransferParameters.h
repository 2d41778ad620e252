#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Everything one transfer needs, copied from a request and the client's limits on the main
// thread, so the worker thread never reads an object the game can still change.
struct HttpTransferParameters {
    // The safe defaults every transfer starts from.
    static constexpr long defaultConnectTimeoutMs = 10'000;
    static constexpr long defaultTotalTimeoutMs = 30'000;
    static constexpr std::size_t defaultMaxResponseBytes = 8u << 20;
    static constexpr long defaultMaxRedirects = 5;

    bool post = false;
    std::string url;
    // Whole header lines, "Name: value".
    std::vector<std::string> headers;
    std::string body;
    long connectTimeoutMs = defaultConnectTimeoutMs;
    long totalTimeoutMs = defaultTotalTimeoutMs;
    std::size_t maxResponseBytes = defaultMaxResponseBytes;
    long maxRedirects = defaultMaxRedirects;
};

}  // namespace engine
