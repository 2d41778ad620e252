#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <thread>

// A TLS listener on 127.0.0.1 whose certificate is self-signed, made fresh for each test.
//
// It completes a handshake only with a client that accepts that certificate; a client that
// verifies its peer refuses it. It counts the handshakes that completed, so a test can tell
// that no request got through.
class SelfSignedTlsServer {
public:
    SelfSignedTlsServer();
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    int port() const { return port_; }
    // The number of handshakes that completed so far.
    int completedHandshakes() const { return completed_.load(); }

private:
    bool makeContext();
    bool listenOnLoopback();
    void acceptLoop();
    void serve(int connection);

    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::atomic<int> completed_{0};
    std::thread acceptor_;
};
