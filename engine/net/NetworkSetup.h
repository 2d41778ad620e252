#pragma once

namespace engine {

// Initialises the networking library's global state once per process; later calls do nothing.
//
// The global set-up is not thread-safe, so it must run on the main thread before any transfer
// starts on any thread. The HTTP client calls it itself; code that runs transfers on threads of
// its own (the icon downloader) calls it on the main thread before it starts them.
void initNetworking();

}  // namespace engine
