#pragma once

#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/net/HttpOutcome.h"

namespace engine {

class HttpRequest;

// The answer to one HTTP request, as the request's callback receives it.
//
// Success means the exchange completed and the final status is below 400. Everything else is
// a failure with an error text: no connection, a time-out, a refused certificate, too many
// redirects, a body over the size cap, a connection closed without a reply, and any status of
// 400 or more. For such a status the status code and the error page stay available; for the
// other failures the status is what arrived (often 0) and the body is empty.
class HttpResponse : public RefCounted {
public:
    // Retains the request.
    HttpResponse(HttpRequest* request, HttpOutcome outcome);
    ~HttpResponse() override;

    // The request this response answers.
    HttpRequest* getRequest() const { return request_; }
    // True for a completed exchange with a status below 400.
    bool isSucceeded() const { return outcome_.succeeded; }
    // The final HTTP status, 0 when none arrived.
    long getStatusCode() const { return outcome_.statusCode; }
    // The final response's header fields in arrival order.
    const HttpHeaderList& getHeaders() const { return outcome_.headers; }
    // The value of the first header field of that name, compared without case; empty if none.
    std::string getHeader(const std::string& name) const;
    // The received body bytes, exactly as they arrived.
    const std::vector<char>& getBody() const { return outcome_.body; }
    // The received body bytes as a string.
    std::string getBodyText() const { return std::string(outcome_.body.begin(), outcome_.body.end()); }
    // Why the request failed; empty on success.
    const std::string& getErrorText() const { return outcome_.errorText; }

private:
    HttpRequest* request_;
    HttpOutcome outcome_;
};

}  // namespace engine
