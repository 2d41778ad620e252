#include "promotion/CFileDown.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/net/NetworkSetup.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace {

constexpr const char* kFinishedKey = "CFileDown.finished";
constexpr const char* kErrorKey = "CFileDown.error";

long toMilliseconds(double seconds) { return static_cast<long>(std::lround(seconds * 1000.0)); }

}  // namespace

long CFileDown::connectTimeoutMsForNew_ = toMilliseconds(CFileDown::kDefaultConnectTimeout);
long CFileDown::totalTimeoutMsForNew_ = toMilliseconds(CFileDown::kDefaultTotalTimeout);

std::atomic<unsigned long> CFileDown::lastSerial_{0};

CFileDown::CFileDown() : link_(std::make_shared<Link>()), serial_(++lastSerial_) { link_->owner = this; }

CFileDown::~CFileDown() {
    // An outcome still queued finds no owner; a transfer still running stops at its next
    // progress check, and the worker ends before anything it writes goes away.
    link_->owner = nullptr;
    abort_ = true;
    if (worker_.joinable()) worker_.join();
    if (engine::Director* director = engine::Director::existingInstance())
        director->getScheduler()->unscheduleAllForTarget(this);
    engine::assignRetained(finishedCallback_, static_cast<engine::CallFunction*>(nullptr));
    engine::assignRetained(errorCallback_, static_cast<engine::CallFunction*>(nullptr));
}

void CFileDown::setFinishedCallback(engine::CallFunction* action) { engine::assignRetained(finishedCallback_, action); }

void CFileDown::setErrorCallback(engine::CallFunction* action) { engine::assignRetained(errorCallback_, action); }

void CFileDown::setTransferTimeouts(double connectSeconds, double totalSeconds) {
    if (connectSeconds > 0) connectTimeoutMsForNew_ = std::max(1L, toMilliseconds(connectSeconds));
    if (totalSeconds > 0) totalTimeoutMsForNew_ = std::max(1L, toMilliseconds(totalSeconds));
}

void CFileDown::download(const std::string& url, const std::string& savePath, bool start) {
    if (started_) return;
    url_ = url;
    savePath_ = savePath;
    if (start) startDownload();
}

void CFileDown::startDownload() {
    if (started_) return;
    started_ = true;
    // The library's global set-up is not thread-safe: it runs here, on the main thread.
    engine::initNetworking();
    connectTimeoutMs_ = connectTimeoutMsForNew_;
    totalTimeoutMs_ = totalTimeoutMsForNew_;
    transferring_ = true;
    worker_ = std::thread(&CFileDown::downloadThread, this);
}

void CFileDown::downloadThread() {
    const std::string partial = partialPath();
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        engine::log("create file faild");
        postOutcome(eDownFailed);
        transferring_ = false;
        return;
    }
    bool succeeded = runTransfer(file);
    file_ = nullptr;
    // A file that cannot be completed on disk is as broken as a transfer that broke off.
    if (std::fclose(file) != 0) succeeded = false;
    if (succeeded && std::rename(partial.c_str(), savePath_.c_str()) != 0) {
        engine::log("can not keep %s", savePath_.c_str());
        succeeded = false;
    }
    if (!succeeded) std::remove(partial.c_str());
    postOutcome(succeeded ? eDownFinished : eDownFailed);
    transferring_ = false;
}

bool CFileDown::runTransfer(std::FILE* file) {
    CURL* handle = curl_easy_init();
    if (!handle) {
        engine::log("can not init curl");
        return false;
    }
    file_ = file;
    engine::log("down from:%s", url_.c_str());
    curl_easy_setopt(handle, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CFileDown::fileDataProcess);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // Icons come over the web only; redirects are not followed, certificates stay checked.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs_);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, totalTimeoutMs_);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxFileBytes));
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CFileDown::progressCheck);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(handle);
    if (code != CURLE_OK) {
        engine::log("down failed: %s", curl_easy_strerror(code));
        return false;
    }
    if (status < 200 || status > 299) {
        engine::log("down failed: status %ld", status);
        return false;
    }
    return true;
}

std::size_t CFileDown::fileDataProcess(void* data, std::size_t size, std::size_t count, void* downloader) {
    CFileDown* self = static_cast<CFileDown*>(downloader);
    const std::size_t bytes = size * count;
    // A short count makes libcurl end the transfer as a failure.
    if (self->abort_ || self->byteCount_ + bytes > kMaxFileBytes) return 0;
    const std::size_t written = std::fwrite(data, size, count, self->file_);
    self->byteCount_ += written * size;
    return written;
}

int CFileDown::progressCheck(void* downloader, long long, long long, long long, long long) {
    return static_cast<CFileDown*>(downloader)->abort_ ? 1 : 0;
}

// Without a director (the game is shutting down) the outcome is dropped: nobody is left to hear it.
void CFileDown::postOutcome(EDownMsgType type) {
    std::shared_ptr<Link> link = link_;
    engine::Director::postToMainThread([link, type] {
        if (link->owner) link->owner->receiveOutcome(type);
    });
}

void CFileDown::handleDownMessage(EDownMsgType type) { postOutcome(type); }

void CFileDown::receiveOutcome(EDownMsgType type) {
    if (handled_) return;
    handled_ = true;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (type == eDownFinished)
        scheduler->scheduleOnce([this](float dt) { _onDownFinished(dt); }, this, kReportDelay, kFinishedKey);
    else
        scheduler->scheduleOnce([this](float dt) { _onDownErr(dt); }, this, kReportDelay, kErrorKey);
}

void CFileDown::_onDownFinished(float) {
    engine::Director::getInstance()->getScheduler()->unschedule(kFinishedKey, this);
    engine::log("finished");
    runHandler(finishedCallback_);
}

void CFileDown::_onDownErr(float) {
    engine::log("down error");
    engine::Director::getInstance()->getScheduler()->unschedule(kErrorKey, this);
    runHandler(errorCallback_);
}

void CFileDown::runHandler(engine::CallFunction* action) {
    if (!action) return;
    // The callback may drop the last owner of this downloader and so release the action.
    engine::Retained<engine::CallFunction> keep(action);
    action->execute();
}
