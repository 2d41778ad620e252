#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/gfx/Image.h"

namespace engine {

// One background thread that reads and decodes pictures in the order they were asked for.
//
// The thread starts with the first request and ends when the loader is destroyed; requests
// still queued then are dropped, the one being decoded finishes first. Each result is handed
// to the request's `Done` function on the loader thread: it must only pass the picture on
// (the texture cache posts it to the main thread), never touch nodes or caches.
class TextureLoader {
public:
    // Receives the full path and the decoded picture (empty when it failed), on the loader thread.
    using Done = std::function<void(const std::string& path, Image image)>;

    TextureLoader() = default;
    ~TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // Queues a picture file for decoding.
    void enqueue(const std::string& path, Done done);
    // Drops the requests that have not started yet.
    void cancelQueued();
    // Blocks until nothing is queued or decoding, at most `timeout`; true when idle.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

private:
    struct Request {
        std::string path;
        Done done;
    };

    void run();
    bool takeNext(Request& request);
    void finishedOne();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> queue_;
    bool busy_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace engine
