/*
 * Runs the HTTP client under a director that moves only when a test ticks it, and copies each
 * answer into `delivered` from inside its callback. send builds on makeRequest, whose callback
 * ends in record, and tick raises insideTick_ so that record can tell when it ran. The waiting
 * helpers sleep between ticks because the transfers take real time on another thread.
 */
#include "HttpClientFixture.h"

#include <chrono>

#include "engine/base/ReleasePool.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"

namespace {

// How long a test waits for the loopback exchange to come back before it gives up.
constexpr auto deliveryLimit = std::chrono::seconds(10);
// The pause between ticks while the worker thread is busy with a real socket.
constexpr auto workerWait = std::chrono::milliseconds(1);

}  // namespace

void HttpClientFixture::SetUp() {
    engine::HttpClient::destroyInstance();
    engine::Director::destroyInstance();
    mainThread_ = std::this_thread::get_id();
}

void HttpClientFixture::TearDown() {
    engine::HttpClient::destroyInstance();
    engine::Director::destroyInstance();
    // Last, so that auto-released requests are let go after the client has given up its own hold.
    engine::ReleasePool::instance().drain();
}

engine::HttpRequest* HttpClientFixture::makeRequest(engine::HttpRequest::Method method, const std::string& url,
                                                    const std::string& tag) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setMethod(method);
    request->setUrl(url);
    request->setTag(tag);
    // The captured request pointer is only compared in record, never followed.
    request->setCallback(
        [this, request](engine::HttpClient*, engine::HttpResponse* response) { record(request, response); });
    return request;
}

engine::HttpRequest* HttpClientFixture::send(engine::HttpRequest::Method method, const std::string& url,
                                             const std::string& tag) {
    engine::HttpRequest* request = makeRequest(method, url, tag);
    engine::HttpClient::getInstance()->send(request);
    return request;
}

void HttpClientFixture::record(engine::HttpRequest* sent, engine::HttpResponse* response) {
    DeliveredResponse entry;
    entry.tag = response->getRequest()->getTag();
    entry.succeeded = response->isSucceeded();
    entry.statusCode = response->getStatusCode();
    entry.headers = response->getHeaders();
    entry.body = response->getBodyText();
    entry.errorText = response->getErrorText();
    entry.contentType = response->getHeader("content-type");
    entry.onMainThread = std::this_thread::get_id() == mainThread_;
    entry.insideTick = insideTick_;
    entry.answersItsRequest = response->getRequest() == sent;
    delivered.push_back(entry);
    // Runs after the entry was appended, so a test's hook already counts the current answer in
    // delivered.size().
    if (onDelivered) onDelivered();
}

void HttpClientFixture::tick() {
    insideTick_ = true;
    engine::Director::getInstance()->tick(1.0f / 60);
    insideTick_ = false;
}

bool HttpClientFixture::tickUntilDelivered(std::size_t count) {
    // A steady clock, so a change of the system time cannot stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + deliveryLimit;
    while (delivered.size() < count && std::chrono::steady_clock::now() < deadline) {
        tick();
        if (delivered.size() < count) std::this_thread::sleep_for(workerWait);
    }
    // One tick may deliver several answers, so more than `count` is also a success.
    return delivered.size() >= count;
}

void HttpClientFixture::tickForAWhile(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        tick();
        std::this_thread::sleep_for(workerWait);
    }
}
