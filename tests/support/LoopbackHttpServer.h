#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// Header fields in order, as name and value.
using HeaderFields = std::vector<std::pair<std::string, std::string>>;

// How the loopback server answers requests for one path.
struct LoopbackRoute {
    int status = 200;
    HeaderFields headers;
    std::string body;
    // Real time the server waits after reading a request before it answers (a slow server).
    std::chrono::milliseconds delay{0};
    // Read the request, then close the connection without sending a byte.
    bool closeWithoutReply = false;
    // Without a declared length the body simply runs until the connection closes.
    bool sendContentLength = true;
};

// One request as the loopback server read it.
struct RecordedRequest {
    std::string method;
    // Path and query exactly as sent, such as "/api/list?type=2&sn=".
    std::string target;
    HeaderFields headers;
    std::string body;

    // The value of the first header field of that name, compared without case; empty if none.
    std::string header(const std::string& name) const;
};

// A small real HTTP/1.1 server on 127.0.0.1 with a port the system picks, for tests.
//
// It serves each connection on a thread of its own, answers one request per connection and
// closes it ("Connection: close"). Paths without a route get 404 "not found". Every request is
// recorded before any delay, so a test can wait until a request has reached the server.
class LoopbackHttpServer {
public:
    // Binds and starts serving; fails the current test when no socket can be had.
    LoopbackHttpServer();
    // Stops serving: delays are cut short, connections closed and every thread joined.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `pathAndQuery` (which starts with "/").
    std::string url(const std::string& pathAndQuery) const;

    // Answers requests whose path (the target without its query) is `path`; replaces any
    // earlier route of that path.
    void setRoute(const std::string& path, LoopbackRoute route);

    // The requests read so far, in order of arrival.
    std::vector<RecordedRequest> requests() const;
    // Waits until `count` requests have been read or `limit` has passed; false on the limit.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit) const;
    // Waits until `count` exchanges are over: the answer (or the silent close) went out and
    // the client closed its end too. False when `limit` passes first.
    bool waitForFinishedExchanges(std::size_t count, std::chrono::milliseconds limit) const;

private:
    void acceptLoop();
    void serve(int connection);
    bool exchange(int connection);
    bool readRequest(int connection, RecordedRequest& request);
    void record(const RecordedRequest& request);
    LoopbackRoute routeFor(const std::string& target) const;
    bool pause(std::chrono::milliseconds delay) const;
    void answer(int connection, const LoopbackRoute& route) const;
    void awaitClientClose(int connection) const;
    void finishExchange();

    int listener_ = -1;
    int port_ = 0;
    // Written once at the stop and never read: every poll that includes its read end wakes.
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread acceptor_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, LoopbackRoute> routes_;
    std::vector<RecordedRequest> requests_;
    std::size_t finishedExchanges_ = 0;
    std::vector<std::thread> connections_;
};

}  // namespace testing_support
