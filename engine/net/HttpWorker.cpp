/*
 * Runs HTTP transfers side by side on one thread that drives a curl multi handle. Submitted jobs
 * wait in a queue until the thread moves them into the group, and each finished transfer hands its
 * outcome to its job's completion. The mutex guards just the queue and the stop flag, as the map
 * of running jobs is touched by the thread alone. Jobs still queued or running at destruction are
 * dropped without a completion.
 */
#include "engine/net/HttpWorker.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/net/HttpTransfer.h"

namespace engine {
namespace {

// The longest the thread sleeps between looks at its queue when nothing wakes it earlier.
// New work and the stop wake it at once; this only bounds the damage of a missed wake-up.
constexpr int idleWaitMs = 1000;

HttpOutcome failure(const char* reason) {
    HttpOutcome outcome;
    outcome.errorText = reason;
    return outcome;
}

}  // namespace

struct HttpWorker::Job {
    Job(HttpTransferParameters parameters, Completion done)
        : transfer(std::move(parameters)), completion(std::move(done)) {}

    HttpTransfer transfer;
    Completion completion;
};

HttpWorker::HttpWorker() : multi_(curl_multi_init()) {
    if (!multi_) {
        log("HttpWorker: cannot create the transfer group; every request will fail");
        return;
    }
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Without a group no thread was started, so there is nothing to join.
    if (!multi_) return;
    curl_multi_wakeup(multi_);
    // The thread uses the group until it ends, so the join has to come before the cleanup.
    thread_.join();
    curl_multi_cleanup(multi_);
}

void HttpWorker::submit(HttpTransferParameters parameters, Completion completion) {
    if (!multi_) {
        // Here the completion runs on the submitting thread, before this call returns.
        completion(failure("cannot start the transfer"));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        submitted_.push_back(std::make_unique<Job>(std::move(parameters), std::move(completion)));
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::run() {
    while (adoptSubmitted()) {
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        collectFinished();
        curl_multi_poll(multi_, nullptr, 0, idleWaitMs, nullptr);
    }
    abandonRunning();
}

// Moves newly submitted jobs into the group; false once the stop was asked for.
bool HttpWorker::adoptSubmitted() {
    std::deque<std::unique_ptr<Job>> adopted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;
        // Swapping keeps the lock short: transfers are set up without blocking a submitter.
        adopted.swap(submitted_);
    }
    for (auto& job : adopted) start(std::move(job));
    return true;
}

void HttpWorker::start(std::unique_ptr<Job> job) {
    if (!job->transfer.prepare()) {
        job->completion(job->transfer.failedToStart());
        return;
    }
    CURL* handle = job->transfer.handle();
    if (curl_multi_add_handle(multi_, handle) != CURLM_OK) {
        job->completion(failure("cannot start the transfer"));
        return;
    }
    running_.emplace(handle, std::move(job));
}

void HttpWorker::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* handle = message->easy_handle;
        // Copied now, because the message is no longer valid once its handle leaves the group.
        const CURLcode result = message->data.result;
        auto found = running_.find(handle);
        if (found == running_.end()) continue;
        std::unique_ptr<Job> job = std::move(found->second);
        running_.erase(found);
        curl_multi_remove_handle(multi_, handle);
        job->completion(job->transfer.finish(result));
    }
}

void HttpWorker::abandonRunning() {
    // Handles leave the group first, since clearing the map destroys the jobs and with them their
    // handles.
    for (auto& entry : running_) curl_multi_remove_handle(multi_, entry.first);
    running_.clear();
}

}  // namespace engine
