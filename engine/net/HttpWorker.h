#pragma once

#include <curl/curl.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/HttpOutcome.h"
#include "engine/net/HttpTransferParameters.h"

namespace engine {

class HttpTransfer;

// The thread that runs HTTP transfers, several at once, on one multi handle.
//
// It knows nothing of requests, responses or the main thread: it is given plain parameters
// and hands back a plain outcome through a completion that it calls on its own thread.
class HttpWorker {
public:
    // Called on the worker thread, exactly once per transfer that finishes before the stop.
    using Completion = std::function<void(HttpOutcome outcome)>;

    // Starts the thread. The networking library must already be initialised. Without a
    // transfer group (out of memory) no thread runs and every submission fails at once.
    HttpWorker();
    // Stops the thread: transfers in flight or still waiting are abandoned and their
    // completions are never called. Returns once the thread has ended.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Thread-safe: queues one transfer. The completion may run on the calling thread when the
    // transfer cannot even be queued.
    void submit(HttpTransferParameters parameters, Completion completion);

private:
    struct Job;

    void run();
    bool adoptSubmitted();
    void start(std::unique_ptr<Job> job);
    void collectFinished();
    void abandonRunning();

    std::mutex mutex_;
    std::deque<std::unique_ptr<Job>> submitted_;  // guarded by mutex_
    bool stopping_ = false;                       // guarded by mutex_
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Job>> running_;  // worker thread only
    std::thread thread_;
};

}  // namespace engine
