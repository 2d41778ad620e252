/*
 * Serves canned answers over real sockets. An acceptor thread hands each connection to a thread of
 * its own, which reads one request, records it, looks up its route, waits out the delay, answers
 * and closes. The routes, the recorded requests and the count of finished exchanges are shared
 * under one mutex, and one condition variable wakes the waiting tests. Socket waits and delays
 * also poll the wake pipe, which is how the destructor ends the threads before it joins them.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace testing_support {
namespace {

// Bounds every socket wait, so a client that stalls cannot hang a test run.
constexpr int ioLimitMs = 10'000;
// Checked before each receive, so the buffer can pass this by one chunk before the request is
// refused.
constexpr std::size_t maxHeadBytes = 64 * 1024;
// 16 MiB; a longer declared length is refused before the rest of the body is read.
constexpr std::size_t maxBodyBytes = 16u << 20;

enum class Readiness { Ready, Stopped, TimedOut };

// Waits until `fd` is ready for `events`, the stop is signalled on `wakeFd`, or the time is up.
Readiness waitReady(int fd, short events, int wakeFd, int timeoutMs) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int count = poll(fds, 2, timeoutMs);
        // A signal restarts the wait with the full time, so the whole wait can last longer than
        // `timeoutMs`.
        if (count < 0 && errno == EINTR) continue;
        // Zero means the time is up; a failing poll is reported the same way, since callers give
        // up in both cases.
        if (count <= 0) return Readiness::TimedOut;
        // The stop is looked at first, so it wins when the socket is ready too. Ready also covers
        // a hang-up or an error on `fd`, which the caller's next recv or send then reports.
        if (fds[1].revents != 0) return Readiness::Stopped;
        return Readiness::Ready;
    }
}

std::string header(const HeaderFields& fields, const std::string& name) {
    for (const auto& field : fields) {
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0) return field.second;
    }
    // A missing field and a field with an empty value look the same to the caller.
    return {};
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // For " 12 " the first kept character is at 1 and the last at 2, so two characters are taken
    // from 1.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            // The status line gets some phrase for other codes too, so a route may use a status
            // not listed here.
            return "Status";
    }
}

// Parses the request line and the header fields of `head` (the text before the blank line).
bool parseHead(const std::string& head, RecordedRequest& request) {
    // With no header fields there is no line break: the request line is then the whole head and
    // the loop below does not run.
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    // If there was no first space, npos + 1 wraps to 0 and this search finds nothing either; the
    // check below handles both.
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) return false;
    request.method = requestLine.substr(0, firstSpace);
    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4.
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const auto colon = line.find(':');
        // A line without a colon is skipped; `lineEnd` has already moved on, so the loop still
        // advances.
        if (colon == std::string::npos) continue;
        request.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return true;
}

}  // namespace

// The qualified name is needed: inside the class, plain `header` means this method.
std::string RecordedRequest::header(const std::string& name) const { return testing_support::header(headers, name); }

LoopbackHttpServer::LoopbackHttpServer() {
    int wake[2];
    // On a failure here or below no acceptor starts and unopened descriptors stay -1, which the
    // destructor checks for.
    if (pipe2(wake, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "loopback server: no pipe";
        return;
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];

    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads the choice back, so test
    // programs can run side by side.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "loopback server: cannot listen on 127.0.0.1";
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the loop reads the listener and the wake pipe without a lock.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (wakeWrite_ >= 0) {
        const char stop = 's';
        [[maybe_unused]] const ssize_t written = write(wakeWrite_, &stop, 1);
    }
    if (acceptor_.joinable()) acceptor_.join();
    // The acceptor has ended, so the list of connection threads no longer grows.
    for (std::thread& connection : connections_) connection.join();
    // Closed only after every thread has been joined, so none can poll a descriptor that is closed
    // or already reused.
    for (int fd : {listener_, wakeRead_, wakeWrite_}) {
        if (fd >= 0) close(fd);
    }
}

std::string LoopbackHttpServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void LoopbackHttpServer::setRoute(const std::string& path, LoopbackRoute route) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before waiting, so a count already reached returns at once. Counts
    // run from the server's start, not from this call.
    return changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

// Exchanges that broke off, such as an unreadable request or a stop during the delay, are not
// counted.
bool LoopbackHttpServer::waitForFinishedExchanges(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return finishedExchanges_ >= count; });
}

void LoopbackHttpServer::acceptLoop() {
    // Waits without a time limit; the stop ends the loop.
    while (waitReady(listener_, POLLIN, wakeRead_, -1) == Readiness::Ready) {
        // Non-blocking, so that a thread waits only in poll, where it also sees the stop.
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // Threads of finished connections stay in the list until the destructor joins them.
        connections_.emplace_back([this, connection] { serve(connection); });
    }
}

void LoopbackHttpServer::serve(int connection) {
    const bool finished = exchange(connection);
    // The count goes up only once the connection is closed on this side too.
    close(connection);
    if (finished) finishExchange();
}

// Reads one request and answers it as its route says; false when the exchange broke off.
bool LoopbackHttpServer::exchange(int connection) {
    RecordedRequest request;
    if (!readRequest(connection, request)) return false;
    record(request);
    // A copy, so a setRoute during the delay changes only later requests.
    const LoopbackRoute route = routeFor(request.target);
    if (!pause(route.delay)) return false;
    // Still counts as finished; `serve` closes the connection with nothing sent.
    if (route.closeWithoutReply) return true;
    answer(connection, route);
    awaitClientClose(connection);
    return true;
}

bool LoopbackHttpServer::readRequest(int connection, RecordedRequest& request) {
    std::string buffer;
    // True means "go on", not that bytes arrived, so callers test the buffer again. False means
    // the stop, the time limit, a closed connection or an error.
    auto receiveMore = [&]() {
        if (waitReady(connection, POLLIN, wakeRead_, ioLimitMs) != Readiness::Ready) return false;
        char chunk[16 * 1024];
        const ssize_t received = recv(connection, chunk, sizeof chunk, 0);
        if (received < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        if (received <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(received));
        return true;
    };
    std::size_t headEnd;
    // Searches the whole buffer each time, so a blank line split between two chunks is found.
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > maxHeadBytes || !receiveMore()) return false;
    }
    if (!parseHead(buffer.substr(0, headEnd), request)) return false;
    // Drops the head and its 4 closing bytes; what remains is the part of the body that arrived
    // with it.
    buffer.erase(0, headEnd + 4);

    // Without the field this is 0 and the body stays empty.
    const std::size_t contentLength = std::strtoull(request.header("Content-Length").c_str(), nullptr, 10);
    if (contentLength > maxBodyBytes) return false;
    // A client that asks first is told to go on; answering nothing would only slow it down.
    if (strcasecmp(request.header("Expect").c_str(), "100-continue") == 0 && buffer.size() < contentLength) {
        const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
        if (send(connection, goOn.data(), goOn.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(goOn.size())) return false;
    }
    while (buffer.size() < contentLength) {
        if (!receiveMore()) return false;
    }
    // Bytes past the declared length are dropped, as a connection carries one request.
    request.body = buffer.substr(0, contentLength);
    return true;
}

void LoopbackHttpServer::record(const RecordedRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    changed_.notify_all();
}

LoopbackRoute LoopbackHttpServer::routeFor(const std::string& target) const {
    // "/api/list?type=2" has its question mark at 9, which leaves "/api/list"; without one the
    // whole target is the path.
    const std::string path = target.substr(0, target.find('?'));
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = routes_.find(path);
    if (found != routes_.end()) return found->second;
    LoopbackRoute missing;
    missing.status = 404;
    missing.body = "not found";
    return missing;
}

// Waits out a route's delay; false when the server stops first.
bool LoopbackHttpServer::pause(std::chrono::milliseconds delay) const {
    if (delay.count() <= 0) return true;
    pollfd wake = {wakeRead_, POLLIN, 0};
    int result;
    do {
        // Only the wake pipe is polled, so running out of time (0) is the normal end and a
        // readable pipe means the stop. A signal starts the delay over.
        result = poll(&wake, 1, static_cast<int>(delay.count()));
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

void LoopbackHttpServer::answer(int connection, const LoopbackRoute& route) const {
    std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " " + reasonPhrase(route.status) + "\r\n";
    for (const auto& field : route.headers) reply += field.first + ": " + field.second + "\r\n";
    if (route.sendContentLength) reply += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n" + route.body;

    std::size_t sent = 0;
    while (sent < reply.size()) {
        if (waitReady(connection, POLLOUT, wakeRead_, ioLimitMs) != Readiness::Ready) return;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would end the test program. A send may take only part of the reply, hence the
        // loop.
        const ssize_t written = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        // The client may hang up early (a body over its cap); that ends the answer.
        if (written <= 0) return;
        sent += static_cast<std::size_t>(written);
    }
    // Ends the sending side only: the client sees the end of the body while this side can still
    // read.
    shutdown(connection, SHUT_WR);
}

// Reads and drops whatever the client still sends until it closes its end.
void LoopbackHttpServer::awaitClientClose(int connection) const {
    char sink[4096];
    // Closing with unread bytes could reset the connection and cost the client the end of its
    // answer, so they are drained first. The limit holds for each wait, not for the total.
    while (waitReady(connection, POLLIN, wakeRead_, ioLimitMs) == Readiness::Ready) {
        const ssize_t received = recv(connection, sink, sizeof sink, 0);
        if (received < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (received <= 0) return;
    }
}

void LoopbackHttpServer::finishExchange() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++finishedExchanges_;
    changed_.notify_all();
}

}  // namespace testing_support
