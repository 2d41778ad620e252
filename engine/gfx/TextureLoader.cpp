/*
 * Decodes queued pictures one at a time on a worker thread, with the queue and flags guarded by
 * one mutex. The busy flag stays set until a request's callback has returned, so waiters see idle
 * only after the result was handed on.
 */
#include "engine/gfx/TextureLoader.h"

#include <utility>

namespace engine {

TextureLoader::~TextureLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TextureLoader::enqueue(const std::string& path, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({path, std::move(done)});
        // Starting under the lock keeps concurrent callers from creating two threads.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void TextureLoader::cancelQueued() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
    }
    idle_.notify_all();
}

bool TextureLoader::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return queue_.empty() && !busy_; });
}

void TextureLoader::run() {
    Request request;
    while (takeNext(request)) {
        Image image;
        // A failed decode is delivered as well, so the requester always hears back.
        image.initWithImageFile(request.path);
        request.done(request.path, std::move(image));
        // The callback and its captures are dropped before idle is reported.
        request = Request();
        finishedOne();
    }
}

bool TextureLoader::takeNext(Request& request) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
    if (quit_) return false;
    request = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    return true;
}

void TextureLoader::finishedOne() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        busy_ = false;
    }
    idle_.notify_all();
}

}  // namespace engine
