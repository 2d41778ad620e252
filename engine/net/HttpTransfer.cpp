#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <utility>
#include <vector>

namespace engine {
namespace {

// HTTP(S) only: a URL or a redirect to file:, ftp: or any other scheme is refused.
constexpr const char* allowedProtocols = "http,https";
constexpr const char* secureProtocolOnly = "https";

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Carriage return, line feed and the NUL that would cut the line short.
bool containsLineBreak(const std::string& text) {
    static const std::string breaks("\r\n\0", 3);
    return text.find_first_of(breaks) != std::string::npos;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

const char* HttpTransfer::redirectProtocolsFor(const std::string& url) {
    return startsWithIgnoringCase(url, "https:") ? secureProtocolOnly : allowedProtocols;
}

HttpTransfer::HttpTransfer(HttpTransferParameters parameters) : parameters_(std::move(parameters)) {}

HttpTransfer::~HttpTransfer() {
    if (handle_) curl_easy_cleanup(handle_);
    curl_slist_free_all(headerList_);
}

bool HttpTransfer::prepare() {
    if (!buildHeaderList()) return false;
    handle_ = curl_easy_init();
    if (!handle_) {
        setupError_ = "cannot create a transfer handle";
        return false;
    }
    if (!applyOptions()) {
        setupError_ = "cannot configure the transfer";
        return false;
    }
    return true;
}

bool HttpTransfer::buildHeaderList() {
    for (const std::string& line : parameters_.headers) {
        // A line break inside a header would let its text start a header (or a request) of
        // its own, so such a request is refused rather than sent.
        if (containsLineBreak(line)) {
            setupError_ = "a request header contains a line break";
            return false;
        }
        curl_slist* extended = curl_slist_append(headerList_, line.c_str());
        if (!extended) {
            setupError_ = "out of memory for the request headers";
            return false;
        }
        headerList_ = extended;
    }
    return true;
}

bool HttpTransfer::applyOptions() {
    CURL* h = handle_;
    bool ok = true;
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(h, CURLOPT_URL, parameters_.url.c_str()));
    set(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, allowedProtocols));
    set(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocolsFor(parameters_.url)));
    set(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(h, CURLOPT_MAXREDIRS, parameters_.maxRedirects));
    set(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, parameters_.connectTimeoutMs));
    set(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, parameters_.totalTimeoutMs));
    set(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(parameters_.maxResponseBytes)));
    set(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpTransfer::receiveBody));
    set(curl_easy_setopt(h, CURLOPT_WRITEDATA, this));
    set(curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &HttpTransfer::receiveHeader));
    set(curl_easy_setopt(h, CURLOPT_HEADERDATA, this));
    set(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer_));
    set(curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList_));
    if (parameters_.post) {
        set(curl_easy_setopt(h, CURLOPT_POST, 1L));
        set(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(parameters_.body.size())));
        // The body stays alive in `parameters_` for the whole transfer, so no copy is needed.
        set(curl_easy_setopt(h, CURLOPT_POSTFIELDS, parameters_.body.data()));
    } else {
        set(curl_easy_setopt(h, CURLOPT_HTTPGET, 1L));
    }
    return ok;
}

std::size_t HttpTransfer::receiveBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    std::vector<char>& received = transfer->outcome_.body;
    // A body without a declared length is only caught here; returning less than offered
    // makes the library end the transfer as a failure.
    if (bytes > transfer->parameters_.maxResponseBytes - received.size()) {
        transfer->overCap_ = true;
        return 0;
    }
    received.insert(received.end(), data, data + bytes);
    return bytes;
}

std::size_t HttpTransfer::receiveHeader(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->recordHeaderLine(std::string(data, size * count));
    return size * count;
}

void HttpTransfer::recordHeaderLine(std::string line) {
    // Every status line starts a new response (a redirect or an interim reply): only the
    // final response's fields are kept.
    if (line.compare(0, 5, "HTTP/") == 0) {
        outcome_.headers.clear();
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) return;
    outcome_.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
}

HttpOutcome HttpTransfer::finish(CURLcode code) {
    HttpOutcome outcome = std::move(outcome_);
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &outcome.statusCode);
    if (code != CURLE_OK) {
        outcome.errorText = describeFailure(code);
        // A broken-off body is not data anyone can use.
        outcome.body.clear();
    } else if (outcome.statusCode >= 400) {
        // The error page stays in the body: callers may want to log or show it.
        outcome.errorText = "HTTP status " + std::to_string(outcome.statusCode);
    } else {
        outcome.succeeded = true;
    }
    return outcome;
}

HttpOutcome HttpTransfer::failedToStart() const {
    HttpOutcome outcome;
    outcome.errorText = setupError_;
    return outcome;
}

std::string HttpTransfer::describeFailure(CURLcode code) const {
    if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
        return "response larger than " + std::to_string(parameters_.maxResponseBytes) + " bytes";
    }
    std::string text = curl_easy_strerror(code);
    if (errorBuffer_[0] != '\0') text += std::string(": ") + errorBuffer_;
    return text;
}

}  // namespace engine
