#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/RefCounted.h"

namespace engine {
class CallFunction;
}  // namespace engine

// Fetches one URL into one local file on a worker thread of its own and reports the outcome on
// the main thread, 1.0 s after the transfer ended, through its finished or its error callback.
//
// The transfer writes a partial file beside the save path and renames it onto the save path
// only when it succeeded, so the save path never holds half an icon or an error page. Every
// outcome reaches the owner: a status outside 200 to 299, a time-out, a file that cannot be
// made and a transfer that cannot start all run the error callback.
//
// The worker touches only this downloader's transfer state and hands its outcome to the main
// thread through the scheduler's queue. Destroying a downloader whose transfer still runs aborts
// the transfer and waits for the worker, so the worker never outlives the object it writes.
class CFileDown : public engine::RefCounted {
public:
    // The outcome handed to the main thread: 1 finished, anything else failed.
    enum EDownMsgType { eDownFinished = 1, eDownFailed = 2 };

    // The time allowed to connect and for the whole transfer, in seconds, by default.
    static constexpr double kDefaultConnectTimeout = 10;
    static constexpr double kDefaultTotalTimeout = 30;
    // The largest file accepted; a longer body fails the transfer.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // The delay between the end of a transfer and its handler.
    static constexpr float kReportDelay = 1.0f;

    // Idle, with tag -1 and no callbacks.
    CFileDown();
    // Aborts a running transfer and waits for its worker; releases both callbacks.
    ~CFileDown() override;

    // The action run on the main thread after a successful transfer (retained).
    virtual engine::CallFunction* getFinishedCallback() const { return finishedCallback_; }
    virtual void setFinishedCallback(engine::CallFunction* action);
    // The action run on the main thread after a failed transfer (retained).
    virtual engine::CallFunction* getErrorCallback() const { return errorCallback_; }
    virtual void setErrorCallback(engine::CallFunction* action);

    // Stores the URL and the save path; starts the transfer at once when `start` is set.
    void download(const std::string& url, const std::string& savePath, bool start);
    // Starts the worker. Once per downloader; later calls are ignored.
    void startDownload();
    // libcurl's write callback: appends to the partial file and counts the bytes.
    static std::size_t fileDataProcess(void* data, std::size_t size, std::size_t count, void* downloader);

    // The main-thread handlers of the two outcomes; each runs once at most, and only the first
    // outcome of a downloader is handled.
    void _onDownFinished(float dt);
    void _onDownErr(float dt);
    // Hands an outcome to the main thread the way the worker does.
    void handleDownMessage(EDownMsgType type);

    std::string getDownUrl() const { return url_; }
    const std::string& getSavePath() const { return savePath_; }
    // The bytes received so far.
    int getCurDownSize() const { return static_cast<int>(byteCount_.load()); }
    // Free for the owner: -1 at construction.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Free for the owner; not owned.
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    // True from the start until the worker has ended.
    bool isTransferring() const { return transferring_.load(); }

    // The time-outs of transfers started from now on, in seconds; values not above 0 are ignored.
    static void setTransferTimeouts(double connectSeconds, double totalSeconds);

private:
    // What a queued outcome needs to find its downloader: cleared when the downloader goes.
    struct Link {
        CFileDown* owner = nullptr;
    };

    // The worker's body: the whole transfer, then the outcome handed over.
    void downloadThread();
    bool runTransfer(std::FILE* file);
    static int progressCheck(void* downloader, long long, long long, long long, long long);
    void postOutcome(EDownMsgType type);
    // Main thread: schedules the handler of an outcome that reached it.
    void receiveOutcome(EDownMsgType type);
    void runHandler(engine::CallFunction* action);
    // Beside the save path, and this downloader's own: two downloads of one icon never share it.
    std::string partialPath() const { return savePath_ + "." + std::to_string(serial_) + ".part"; }

    engine::CallFunction* finishedCallback_ = nullptr;  // retained
    engine::CallFunction* errorCallback_ = nullptr;     // retained
    int tag_ = -1;
    std::string savePath_;
    void* userData_ = nullptr;
    std::string url_;
    std::thread worker_;
    std::atomic<std::size_t> byteCount_{0};
    std::atomic<bool> abort_{false};
    std::atomic<bool> transferring_{false};
    // Read by the worker only while it runs; written before the start.
    std::FILE* file_ = nullptr;
    long connectTimeoutMs_ = 0;
    long totalTimeoutMs_ = 0;
    bool started_ = false;
    bool handled_ = false;
    std::shared_ptr<Link> link_;
    unsigned long serial_;

    static std::atomic<unsigned long> lastSerial_;
    static long connectTimeoutMsForNew_;
    static long totalTimeoutMsForNew_;
};
