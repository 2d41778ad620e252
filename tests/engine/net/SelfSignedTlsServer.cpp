/*
 * Runs a small TLS server on one background thread, for tests that need a peer with a self-signed
 * certificate. The constructor makes a wake pipe, then the TLS context, then the listening socket,
 * and starts the thread last. The thread waits on the listener and the pipe together and serves
 * each connection to its end before taking the next. The destructor writes a byte to the pipe,
 * joins the thread and only then releases what the thread was using.
 */
#include "SelfSignedTlsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Bounds the handshake so a silent client cannot hold the server thread.
constexpr int handshakeLimitSeconds = 10;

// A certificate for 127.0.0.1 and localhost, signed by its own key, valid for a day.
X509* makeSelfSignedCertificate(EVP_PKEY* key) {
    X509* certificate = X509_new();
    if (!certificate) return nullptr;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Validity starts 60 seconds in the past, so a client that connects at once finds the
    // certificate already valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 60 * 60);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX extensionContext;
    X509V3_set_ctx_nodb(&extensionContext);
    X509V3_set_ctx(&extensionContext, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* altNames =
        X509V3_EXT_conf_nid(nullptr, &extensionContext, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    if (altNames) {
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(certificate, altNames, -1);
        X509_EXTENSION_free(altNames);
    }
    // Signing comes last because the signature covers the fields set above; X509_sign returns 0 on
    // failure.
    if (X509_sign(certificate, key, EVP_sha256()) == 0) {
        X509_free(certificate);
        return nullptr;
    }
    return certificate;
}

}  // namespace

SelfSignedTlsServer::SelfSignedTlsServer() {
    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "TLS server: no pipe";
        return;
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    if (!makeContext() || !listenOnLoopback()) {
        ADD_FAILURE() << "TLS server: cannot start";
        return;
    }
    // The thread reads the context and the descriptors without a lock, so they must be in place
    // before it starts. After an early return above there is no thread, and the destructor finds
    // nothing to join.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
    if (wakeWrite_ >= 0) {
        const char stop = 's';
        [[maybe_unused]] const ssize_t written = write(wakeWrite_, &stop, 1);
    }
    // The join comes before the closes and SSL_CTX_free, since the thread may still be polling
    // these descriptors or serving a connection with the context.
    if (acceptor_.joinable()) acceptor_.join();
    for (int fd : {listener_, wakeRead_, wakeWrite_}) {
        if (fd >= 0) close(fd);
    }
    SSL_CTX_free(context_);
}

bool SelfSignedTlsServer::makeContext() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = key ? makeSelfSignedCertificate(key) : nullptr;
    context_ = SSL_CTX_new(TLS_server_method());
    const bool ready = context_ && certificate && SSL_CTX_use_certificate(context_, certificate) == 1 &&
                       SSL_CTX_use_PrivateKey(context_, key) == 1;
    // The context holds its own references to both, so these are dropped whether or not setup
    // succeeded; both calls accept null.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return ready;
}

bool SelfSignedTlsServer::listenOnLoopback() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one at bind, and getsockname reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    port_ = ntohs(address.sin_port);
    return true;
}

// One connection at a time is enough: the tests make one request each.
void SelfSignedTlsServer::acceptLoop() {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    for (;;) {
        const int count = poll(fds, 2, -1);
        if (count < 0 && errno == EINTR) continue;
        // The pipe is checked before the listener, so a stop request wins over a connection that
        // is waiting.
        if (count <= 0 || fds[1].revents != 0) return;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) serve(connection);
    }
}

void SelfSignedTlsServer::serve(int connection) {
    timeval limit{handshakeLimitSeconds, 0};
    // The limits apply to each blocking receive and send, and must be set before SSL_accept starts
    // reading.
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    SSL* session = SSL_new(context_);
    // SSL_accept returns 1 only after a full handshake, so a client that rejects the certificate
    // is never counted.
    if (session && SSL_set_fd(session, connection) == 1 && SSL_accept(session) == 1) {
        ++completed_;
        char request[4096];
        SSL_read(session, request, sizeof request);
        const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        // The terminating zero of the array is left out; Content-Length 2 counts just the "ok".
        SSL_write(session, reply, sizeof reply - 1);
        SSL_shutdown(session);
    }
    SSL_free(session);
    // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it.
    close(connection);
}
