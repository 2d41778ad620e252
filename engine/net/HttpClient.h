#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/net/HttpOutcome.h"
#include "engine/net/HttpTransferParameters.h"

namespace engine {

class HttpRequest;
class HttpWorker;

// The engine's HTTP client: sends requests on a worker thread and answers each on the main
// thread, through the scheduler's queue of functions, at a director tick.
//
// Every sent request gets exactly one callback, success or failure, unless the client is shut
// down first: `destroyInstance` abandons the requests in flight and no callback runs after it.
// Destroying the director shuts the client down too, so no answer ever reaches a director
// (or scenes) other than the one that lived when its request was sent.
//
// The limits apply to requests sent after they are set. Peer certificate and host-name
// verification are always on and cannot be switched off.
class HttpClient {
public:
    // Time-outs are in seconds: 10 to connect and 30 for the whole exchange by default.
    static constexpr double defaultConnectTimeout = HttpTransferParameters::defaultConnectTimeoutMs / 1000.0;
    static constexpr double defaultTotalTimeout = HttpTransferParameters::defaultTotalTimeoutMs / 1000.0;
    static constexpr double maxTimeout = 24 * 60 * 60;
    // 8 MiB and 5 redirects by default.
    static constexpr std::size_t defaultMaxResponseBytes = HttpTransferParameters::defaultMaxResponseBytes;
    static constexpr long defaultMaxRedirects = HttpTransferParameters::defaultMaxRedirects;
    static constexpr long maxRedirectsLimit = 20;

    // The client, made on first use; call it on the main thread. It initialises networking.
    static HttpClient* getInstance();
    // Shuts the client down: transfers in flight are abandoned, their requests released, and
    // no callback of theirs ever runs. The next `getInstance` makes a fresh client.
    static void destroyInstance();

    // Main thread only: retains the request until its callback has run and sends it.
    void send(HttpRequest* request);

    // The time allowed to connect, in seconds; a value outside (0, maxTimeout] is ignored.
    void setConnectTimeout(double seconds);
    double getConnectTimeout() const { return limits_.connectTimeoutMs / 1000.0; }
    // The time allowed for the whole exchange, in seconds; a value outside (0, maxTimeout] is ignored.
    void setTotalTimeout(double seconds);
    double getTotalTimeout() const { return limits_.totalTimeoutMs / 1000.0; }
    // The largest body accepted; a larger one fails the request. Zero is ignored.
    void setMaxResponseBytes(std::size_t bytes);
    std::size_t getMaxResponseBytes() const { return limits_.maxResponseBytes; }
    // How many redirects are followed, from 0 to `maxRedirectsLimit`; other values are ignored.
    void setMaxRedirects(long count);
    long getMaxRedirects() const { return limits_.maxRedirects; }

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    HttpTransferParameters parametersFor(const HttpRequest& request) const;
    static void storeTimeout(double seconds, const char* which, long& milliseconds);
    static void deliver(std::uint64_t generation, std::uint64_t id, HttpOutcome outcome);
    void answer(std::uint64_t id, HttpOutcome outcome);

    // The limits, kept in the shape every transfer copies them in.
    HttpTransferParameters limits_;
    // Requests sent and not yet answered, by id, each retained; main thread only.
    std::map<std::uint64_t, HttpRequest*> inFlight_;
    std::uint64_t nextId_ = 1;
    // Tells this client's answers from those of a client that was shut down.
    std::uint64_t generation_;
    std::unique_ptr<HttpWorker> worker_;
};

}  // namespace engine
