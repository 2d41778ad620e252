#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpWorker.h"
#include "engine/net/NetworkSetup.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

HttpClient* instance = nullptr;
std::uint64_t lastGeneration = 0;

long toMilliseconds(double seconds) { return std::lround(seconds * 1000.0); }

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance) {
        instance = new HttpClient();
        // The client goes with the director: requests in flight then are abandoned, and no
        // answer reaches a later director's scenes.
        Director::atDestroy([] { HttpClient::destroyInstance(); });
    }
    return instance;
}

void HttpClient::destroyInstance() {
    HttpClient* dying = instance;
    instance = nullptr;
    delete dying;
}

HttpClient::HttpClient() : generation_(++lastGeneration) {
    initNetworking();
    worker_ = std::make_unique<HttpWorker>();
}

HttpClient::~HttpClient() {
    // The worker goes first: once it has stopped, no transfer can post an answer any more.
    worker_.reset();
    for (auto& entry : inFlight_) entry.second->release();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    const std::uint64_t id = nextId_++;
    inFlight_.emplace(id, request);

    // The answer goes to the main thread through the director living then (made now if need
    // be, as any main-thread engine call may); with none, because the director is being
    // destroyed, which shuts this client down, it is dropped.
    Director::getInstance();
    const std::uint64_t generation = generation_;
    worker_->submit(parametersFor(*request), [generation, id](HttpOutcome outcome) {
        Director::postToMainThread(
            [generation, id, outcome = std::move(outcome)]() mutable { deliver(generation, id, std::move(outcome)); });
    });
}

HttpTransferParameters HttpClient::parametersFor(const HttpRequest& request) const {
    HttpTransferParameters parameters = limits_;
    parameters.post = request.getMethod() == HttpRequest::Method::Post;
    parameters.url = request.getUrl();
    parameters.headers = request.getHeaders();
    parameters.body = request.getBody();
    return parameters;
}

// Runs on the main thread from the scheduler's queue. An answer meant for a client that has
// been shut down finds a different generation (or none) and is dropped.
void HttpClient::deliver(std::uint64_t generation, std::uint64_t id, HttpOutcome outcome) {
    if (!instance || instance->generation_ != generation) return;
    instance->answer(id, std::move(outcome));
}

void HttpClient::answer(std::uint64_t id, HttpOutcome outcome) {
    auto found = inFlight_.find(id);
    if (found == inFlight_.end()) return;
    // The in-flight reference passes to this scope, which releases it after the callback.
    Retained<HttpRequest> request(found->second);
    found->second->release();
    inFlight_.erase(found);

    Retained<HttpResponse> response(new HttpResponse(request.get(), std::move(outcome)));
    response->release();  // the Retained holder keeps the only reference
    // Copied: the callback may replace itself on the request while it runs.
    HttpRequest::Callback callback = request->getCallback();
    // The callback may shut this client down, so nothing of `this` is touched after it.
    if (callback) callback(this, response.get());
}

void HttpClient::setConnectTimeout(double seconds) { storeTimeout(seconds, "connect", limits_.connectTimeoutMs); }

void HttpClient::setTotalTimeout(double seconds) { storeTimeout(seconds, "total", limits_.totalTimeoutMs); }

void HttpClient::storeTimeout(double seconds, const char* which, long& milliseconds) {
    // A zero time-out means "wait forever" to the transfer library, so it is never passed on;
    // the upper bound keeps the conversion to milliseconds in range.
    if (!(seconds > 0 && seconds <= maxTimeout)) {
        log("HttpClient: ignoring a %s time-out of %g s", which, seconds);
        return;
    }
    milliseconds = std::max(1L, toMilliseconds(seconds));
}

void HttpClient::setMaxResponseBytes(std::size_t bytes) {
    if (bytes == 0) {
        log("HttpClient: ignoring a response cap of 0 bytes");
        return;
    }
    limits_.maxResponseBytes = bytes;
}

void HttpClient::setMaxRedirects(long count) {
    // A negative count means "no limit" to the transfer library.
    if (count < 0 || count > maxRedirectsLimit) {
        log("HttpClient: ignoring a redirect limit of %ld", count);
        return;
    }
    limits_.maxRedirects = count;
}

}  // namespace engine
