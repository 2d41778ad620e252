#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

#include "engine/net/HttpOutcome.h"
#include "engine/net/HttpTransferParameters.h"

namespace engine {

// One HTTP exchange on its own transfer handle, owned and used by the worker thread only.
//
// The safety settings are applied here and nowhere else, so no caller and no peer can turn
// them off: peer certificate and host-name verification, the connect and total time-outs, the
// cap on the response size, the redirect limit and the restriction to HTTP and HTTPS (a
// redirect to another scheme is refused; a transfer that starts on HTTPS stays on it).
class HttpTransfer {
public:
    // The schemes a transfer starting at `url` may be redirected to, as libcurl's list: "https"
    // for an HTTPS address, so no peer can move it to plain HTTP; "http,https" otherwise.
    static const char* redirectProtocolsFor(const std::string& url);

    explicit HttpTransfer(HttpTransferParameters parameters);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets up the handle; false when the transfer cannot start (see `failedToStart`).
    bool prepare();
    // The handle to run; null until `prepare` succeeded.
    CURL* handle() const { return handle_; }
    // The outcome once the library reported the transfer done with `code`.
    HttpOutcome finish(CURLcode code);
    // The outcome of a transfer that `prepare` refused.
    HttpOutcome failedToStart() const;

private:
    static std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t receiveHeader(char* data, std::size_t size, std::size_t count, void* self);
    void recordHeaderLine(std::string line);
    bool buildHeaderList();
    bool applyOptions();
    std::string describeFailure(CURLcode code) const;

    HttpTransferParameters parameters_;
    CURL* handle_ = nullptr;
    curl_slist* headerList_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    HttpOutcome outcome_;
    bool overCap_ = false;
    std::string setupError_;
};

}  // namespace engine
