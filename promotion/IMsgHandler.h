#pragma once

#include <string>

// A reply handler of the request wrapper: receives the body of every reply that arrives under
// the tag it is registered with.
class IMsgHandler {
public:
    virtual ~IMsgHandler() = default;
    // Handles one reply body; "HttpError" stands for a request that failed.
    virtual void dealWith(const std::string& body) = 0;
};
