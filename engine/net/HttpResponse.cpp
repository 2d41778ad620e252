/*
 * Keeps one transfer's outcome together with a counted reference to its request, so the request
 * outlives the client's own reference for as long as the response exists.
 */
#include "engine/net/HttpResponse.h"

#include <strings.h>

#include <utility>

#include "engine/net/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, HttpOutcome outcome)
    : request_(request), outcome_(std::move(outcome)) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

std::string HttpResponse::getHeader(const std::string& name) const {
    for (const auto& field : outcome_.headers) {
        // With two Set-Cookie fields, only the earlier one is returned.
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0) return field.second;
    }
    return {};
}

}  // namespace engine
