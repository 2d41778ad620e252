#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefCounted.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request for the HTTP client: method, URL, header lines, body, a tag and the
// callback that receives the response.
//
// The client copies what it sends when `HttpClient::send` is called, so changing a request
// afterwards changes nothing on the wire.
class HttpRequest : public RefCounted {
public:
    enum class Method { Get, Post };
    // Receives the response on the main thread, exactly once per sent request.
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    // A new auto-released GET request with no URL.
    static HttpRequest* create();

    // The method; GET by default.
    void setMethod(Method method) { method_ = method; }
    Method getMethod() const { return method_; }

    // The absolute http:// or https:// URL, query string included.
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    // Extra header lines, each "Name: value". A line holding a line break fails the request.
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The body of a POST (any bytes); a GET sends none.
    void setBody(std::string data) { body_ = std::move(data); }
    void setBody(const char* data, std::size_t size) { body_.assign(data, size); }
    const std::string& getBody() const { return body_; }

    // Free text for the caller, for instance to route the response.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    // The callback; a request without one is still sent and its response dropped.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getCallback() const { return callback_; }

private:
    Method method_ = Method::Get;
    std::string url_;
    std::vector<std::string> headers_;
    std::string body_;
    std::string tag_;
    Callback callback_;
};

}  // namespace engine
