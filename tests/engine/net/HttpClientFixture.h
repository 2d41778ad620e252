#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpOutcome.h"
#include "engine/net/HttpRequest.h"

// What one callback of the HTTP client saw, copied while it ran.
struct DeliveredResponse {
    std::string tag;
    bool succeeded = false;
    long statusCode = 0;
    engine::HttpHeaderList headers;
    std::string body;
    std::string errorText;
    std::string contentType;
    bool onMainThread = false;
    bool insideTick = false;
    bool answersItsRequest = false;
};

// A fresh director and HTTP client per test; the client is shut down before the director,
// as its contract asks. Time moves only through `tick`.
class HttpClientFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An auto-released request whose callback appends to `delivered`.
    engine::HttpRequest* makeRequest(engine::HttpRequest::Method method, const std::string& url,
                                     const std::string& tag);
    // Makes and sends a request.
    engine::HttpRequest* send(engine::HttpRequest::Method method, const std::string& url, const std::string& tag);

    // One director tick, marked so callbacks can tell they ran inside one.
    void tick();
    // Ticks until `count` callbacks have run, waiting for the worker thread between ticks,
    // for at most a few seconds of real time. False when they did not all come.
    bool tickUntilDelivered(std::size_t count);
    // A further run of ticks with the same waits, for answers that should never come.
    void tickForAWhile(int ticks = 30);

    std::vector<DeliveredResponse> delivered;
    // Runs inside each callback after it was recorded, for tests that act from a callback.
    std::function<void()> onDelivered;

private:
    void record(engine::HttpRequest* sent, engine::HttpResponse* response);

    std::thread::id mainThread_;
    bool insideTick_ = false;
};
