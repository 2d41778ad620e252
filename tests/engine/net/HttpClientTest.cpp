/*
 * Sends real HTTP requests to a server on the loopback interface and compares what the callback
 * saw with what the server recorded. A test sets its routes, sends through the fixture and ticks
 * until the answers stand in `delivered`. The shutdown tests first wait for the server to reach a
 * known point, so that the client goes away while a request is in flight or its answer is still
 * undelivered. The last test needs no server and checks only which limits the client accepts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "HttpClientFixture.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Director.h"
#include "support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using testing_support::LoopbackHttpServer;
using testing_support::LoopbackRoute;

namespace {

// Bounds each wait for the server, so an exchange that never happens fails the test and does not
// hang it.
constexpr auto serverLimit = std::chrono::seconds(10);

// Leaves the route's status at its default, which the tests see as 200.
LoopbackRoute okRoute(const std::string& body) {
    LoopbackRoute route;
    route.body = body;
    return route;
}

LoopbackRoute redirectRoute(const std::string& location) {
    LoopbackRoute route;
    route.status = 302;
    route.headers = {{"Location", location}};
    return route;
}

}  // namespace

class HttpClientTest : public HttpClientFixture {
protected:
    // New for each test, so its list of requests starts empty. TearDown shuts the client down
    // before this member is destroyed.
    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBody) {
    LoopbackRoute route = okRoute("{\"Code\":200}");
    route.headers = {{"Content-Type", "application/json"}, {"X-Served-By", "loopback"}};
    server.setRoute("/api/list", route);

    HttpRequest* request = makeRequest(HttpRequest::Method::Get, server.url("/api/list?type=2&sn="), "2");
    // Headers are whole "Name: value" lines, and they must be set before the request is sent, so
    // this test does not use the fixture's send.
    request->setHeaders({"X-Client: cake shop", "Accept: application/json"});
    HttpClient::getInstance()->send(request);

    ASSERT_TRUE(tickUntilDelivered(1));
    const DeliveredResponse& response = delivered[0];
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "{\"Code\":200}");
    EXPECT_EQ(response.errorText, "");
    // The fixture asked for "content-type" in lower case, so this also shows that header names are
    // matched without regard to case.
    EXPECT_EQ(response.contentType, "application/json");
    EXPECT_EQ(response.tag, "2");
    EXPECT_TRUE(response.answersItsRequest);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The query arrives unchanged, including the parameter with an empty value.
    EXPECT_EQ(requests[0].target, "/api/list?type=2&sn=");
    EXPECT_EQ(requests[0].header("x-client"), "cake shop");
    EXPECT_EQ(requests[0].body, "");
}

TEST_F(HttpClientTest, PostSendsItsBodyAndQuery) {
    struct Case {
        const char* name;
        std::string body;
    };
    // The binary body starts with a zero byte and contains a line break, so it has an explicit
    // length of 5; handled as a C string it would arrive empty. The large one is 262144 bytes.
    const std::vector<Case> cases = {
        {"empty body, as the event requests send", ""},
        {"form body", "a=1&b=two"},
        {"binary body", std::string("\x00\x01\xff\r\n", 5)},
        {"large body", std::string(256 * 1024, 'p')},
    };
    server.setRoute("/api/MyAdShowEvent", okRoute("thanks"));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        HttpRequest* request =
            makeRequest(HttpRequest::Method::Post, server.url("/api/MyAdShowEvent?sn=Android_X"), "");
        request->setBody(cases[i].body);
        HttpClient::getInstance()->send(request);
        // Answers pile up over the loop, so round i waits for i + 1 of them and reads entry i.
        ASSERT_TRUE(tickUntilDelivered(i + 1));
        EXPECT_TRUE(delivered[i].succeeded);
        EXPECT_EQ(delivered[i].body, "thanks");

        const auto recorded = server.requests().at(i);
        EXPECT_EQ(recorded.method, "POST");
        EXPECT_EQ(recorded.target, "/api/MyAdShowEvent?sn=Android_X");
        // Holds for the empty body too, which must announce a length of 0.
        EXPECT_EQ(recorded.header("Content-Length"), std::to_string(cases[i].body.size()));
        EXPECT_EQ(recorded.body, cases[i].body);
    }
}

TEST_F(HttpClientTest, FailuresReachTheCallbackOnceWithAnErrorText) {
    struct Case {
        const char* name;
        std::string path;
        LoopbackRoute route;
        double totalTimeout;
        std::size_t maxResponseBytes;
        // 0 where no reply came at all. A reply over the cap still reports its 200, and the
        // redirect loop the 302 of its last hop.
        long expectedStatus;
        std::string expectedError;  // a part of the error text
        std::string expectedBody;
    };
    LoopbackRoute notFound;
    notFound.status = 404;
    notFound.body = "no such list";
    LoopbackRoute serverError;
    serverError.status = 500;
    serverError.body = "broken";
    LoopbackRoute slow = okRoute("late");
    // 5 s against a total time-out of 0.2 s in its case, so the reply cannot win the race.
    slow.delay = std::chrono::milliseconds(5000);
    LoopbackRoute tooBig = okRoute(std::string(4096, 'x'));
    LoopbackRoute tooBigWithoutLength = tooBig;
    // With a length declared the client could refuse at once; without one it has to count the
    // bytes as they arrive. Both cases cover the 4096 bytes against a cap of 1024.
    tooBigWithoutLength.sendContentLength = false;
    LoopbackRoute silent;
    silent.closeWithoutReply = true;
    // The usual cap, 8u << 20, is 8388608 bytes, far above these bodies. Error statuses keep their
    // body for the caller, while a body over the cap is dropped whole.
    const std::vector<Case> cases = {
        {"status 404", "/lists/missing", notFound, 30, 8u << 20, 404, "HTTP status 404", "no such list"},
        {"status 500", "/lists/broken", serverError, 30, 8u << 20, 500, "HTTP status 500", "broken"},
        {"reply past the total time-out", "/slow", slow, 0.2, 8u << 20, 0, "Timeout", ""},
        {"body over the cap, length declared", "/big", tooBig, 30, 1024, 200, "response larger than 1024 bytes", ""},
        {"body over the cap, length not declared", "/big-unsized", tooBigWithoutLength, 30, 1024, 200,
         "response larger than 1024 bytes", ""},
        {"connection closed without a reply", "/silent", silent, 30, 8u << 20, 0, "Empty reply", ""},
        {"redirect loop", "/loop", redirectRoute("/loop"), 30, 8u << 20, 302, "redirects", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string& path = cases[i].path;
        server.setRoute(path, cases[i].route);
        // One client serves the whole loop, so both limits are set in every round; otherwise the
        // 0.2 s or the 1024 bytes of one case would carry over to the next.
        HttpClient::getInstance()->setTotalTimeout(cases[i].totalTimeout);
        HttpClient::getInstance()->setMaxResponseBytes(cases[i].maxResponseBytes);
        send(HttpRequest::Method::Get, server.url(path), cases[i].name);

        ASSERT_TRUE(tickUntilDelivered(i + 1));
        // Further ticks give a wrong second answer the time to show up.
        tickForAWhile(10);
        ASSERT_EQ(delivered.size(), i + 1) << "answered more than once";
        const DeliveredResponse& response = delivered[i];
        EXPECT_EQ(response.tag, cases[i].name);
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.statusCode, cases[i].expectedStatus);
        EXPECT_NE(response.errorText.find(cases[i].expectedError), std::string::npos) << response.errorText;
        EXPECT_EQ(response.body, cases[i].expectedBody);
    }
}

TEST_F(HttpClientTest, RequestsThatMustNotGoOutFailWithoutReachingTheServer) {
    server.setRoute("/ok", okRoute("fine"));
    server.setRoute("/to-file", redirectRoute("file:///etc/hostname"));
    struct Case {
        const char* name;
        std::string url;
        std::vector<std::string> headers;
        // The redirect to a file URL counts one, as its first hop is an ordinary request and only
        // the second must be refused.
        std::size_t requestsReachingServer;
    };
    // A line break inside a header value would end that header and start further lines of the
    // request, so the client must fail the request before anything is sent.
    const std::vector<Case> cases = {
        {"header with a line break", server.url("/ok"), {"X-Note: a\r\nX-Injected: b"}, 0},
        {"header with a bare line feed", server.url("/ok"), {"X-Note: a\nGET /other HTTP/1.1"}, 0},
        {"scheme other than HTTP", "file:///etc/hostname", {}, 0},
        {"redirect to a file URL", server.url("/to-file"), {}, 1},
    };
    std::size_t reached = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        HttpRequest* request = makeRequest(HttpRequest::Method::Get, cases[i].url, cases[i].name);
        request->setHeaders(cases[i].headers);
        HttpClient::getInstance()->send(request);
        ASSERT_TRUE(tickUntilDelivered(i + 1));
        EXPECT_FALSE(delivered[i].succeeded);
        EXPECT_FALSE(delivered[i].errorText.empty());
        // For the file URLs this also shows that no file content came back.
        EXPECT_EQ(delivered[i].body, "");
        // The server's list grows over the loop, so it is compared with a running total: 0, 0, 0,
        // then 1.
        reached += cases[i].requestsReachingServer;
        EXPECT_EQ(server.requests().size(), reached);
    }
}

TEST_F(HttpClientTest, ARefusedConnectionIsAFailure) {
    std::string url;
    {
        // A port that was just free and has nobody listening any more.
        LoopbackHttpServer gone;
        // Only the address outlives the block; the server is destroyed at its end.
        url = gone.url("/");
    }
    send(HttpRequest::Method::Get, url, "refused");
    ASSERT_TRUE(tickUntilDelivered(1));
    EXPECT_FALSE(delivered[0].succeeded);
    // No reply, so no status either.
    EXPECT_EQ(delivered[0].statusCode, 0);
    EXPECT_NE(delivered[0].errorText.find("connect"), std::string::npos) << delivered[0].errorText;
}

TEST_F(HttpClientTest, RedirectsAreFollowedAndOnlyTheFinalHeadersKept) {
    LoopbackRoute first = redirectRoute("/step2");
    // Added beside the Location header, to mark the fields of the first hop.
    first.headers.emplace_back("X-Hop", "first");
    server.setRoute("/step1", first);
    server.setRoute("/step2", redirectRoute("/final"));
    LoopbackRoute final = okRoute("arrived");
    final.headers = {{"X-Final", "yes"}};
    server.setRoute("/final", final);

    send(HttpRequest::Method::Get, server.url("/step1"), "hops");
    ASSERT_TRUE(tickUntilDelivered(1));
    const DeliveredResponse& response = delivered[0];
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "arrived");
    bool sawHop = false;
    bool sawFinal = false;
    for (const auto& field : response.headers) {
        sawHop = sawHop || field.first == "X-Hop";
        sawFinal = sawFinal || field.first == "X-Final";
    }
    // A header of an intermediate reply must not be taken for one of the final reply.
    EXPECT_FALSE(sawHop);
    EXPECT_TRUE(sawFinal);
    // /step1, /step2 and /final, each asked for once.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(HttpClientTest, CallbacksRunOnTheMainThreadInsideATickExactlyOnce) {
    server.setRoute("/a", okRoute("A"));
    server.setRoute("/b", okRoute("B"));
    LoopbackRoute later = okRoute("C");
    // Makes the third answer come later than the others, so the answers need not share a tick.
    later.delay = std::chrono::milliseconds(50);
    server.setRoute("/c", later);
    send(HttpRequest::Method::Get, server.url("/a"), "a");
    send(HttpRequest::Method::Post, server.url("/b"), "b");
    send(HttpRequest::Method::Get, server.url("/c"), "c");

    // However long the worker has been done, nothing is answered before a tick.
    ASSERT_TRUE(server.waitForFinishedExchanges(3, serverLimit));
    EXPECT_TRUE(delivered.empty());

    ASSERT_TRUE(tickUntilDelivered(3));
    tickForAWhile();
    ASSERT_EQ(delivered.size(), 3u);
    std::vector<std::string> tags;
    for (const DeliveredResponse& response : delivered) {
        EXPECT_TRUE(response.onMainThread);
        EXPECT_TRUE(response.insideTick);
        EXPECT_TRUE(response.succeeded);
        tags.push_back(response.tag);
    }
    // The transfers may finish in any order, so the tags are sorted before the comparison.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(HttpClientTest, ShutdownAbandonsARequestInFlight) {
    LoopbackRoute slow = okRoute("too late");
    slow.delay = std::chrono::milliseconds(5000);
    server.setRoute("/slow", slow);
    HttpRequest* request = makeRequest(HttpRequest::Method::Get, server.url("/slow"), "slow");
    // The test's own hold keeps the request alive after the client lets go, so its count can still
    // be read below.
    request->retain();
    const unsigned referencesBeforeSending = request->referenceCount();
    HttpClient::getInstance()->send(request);
    // The request has arrived and its reply is 5 s away, so the shutdown is certain to find it in
    // flight.
    ASSERT_TRUE(server.waitForRequests(1, serverLimit));

    HttpClient::destroyInstance();
    // The client no longer holds the request, and no answer comes however long we go on.
    EXPECT_EQ(request->referenceCount(), referencesBeforeSending);
    tickForAWhile();
    EXPECT_TRUE(delivered.empty());
    request->release();
}

TEST_F(HttpClientTest, DestroyingTheDirectorShutsTheClientDownAndDropsLateAnswers) {
    LoopbackRoute slow = okRoute("after the director");
    slow.delay = std::chrono::milliseconds(200);
    server.setRoute("/slow", slow);
    send(HttpRequest::Method::Get, server.url("/slow"), "slow");
    ASSERT_TRUE(server.waitForRequests(1, serverLimit));
    // The game ends (or a test moves on) with the request in flight and the client never
    // shut down by hand: the answer must reach neither the freed director nor the next one.
    engine::Director::destroyInstance();
    // Waits for the exchange to end on the server's side, so that a late answer has had its chance
    // to come in.
    server.waitForFinishedExchanges(1, serverLimit);
    // These ticks run on a new director, since tick asks getInstance for one and the old one is
    // gone.
    tickForAWhile();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(HttpClientTest, AnswersAlreadyQueuedAtShutdownAreDropped) {
    server.setRoute("/one", okRoute("1"));
    server.setRoute("/two", okRoute("2"));
    send(HttpRequest::Method::Get, server.url("/one"), "one");
    send(HttpRequest::Method::Get, server.url("/two"), "two");
    // Both transfers are over, so both answers are most likely queued for the same tick;
    // the first callback shuts the client down and the second answer must then be dropped.
    ASSERT_TRUE(server.waitForFinishedExchanges(2, serverLimit));
    // The client is destroyed from inside its own callback, so its delivery loop must stop there
    // and not touch the client again.
    onDelivered = [] { HttpClient::destroyInstance(); };

    ASSERT_TRUE(tickUntilDelivered(1));
    tickForAWhile();
    // Still one, whether the second answer was already waiting or had yet to be queued.
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(HttpClientTest, AFreshClientGetsNoAnswerMeantForTheOldOne) {
    server.setRoute("/old", okRoute("old"));
    LoopbackRoute slow = okRoute("new");
    // The delay lets the new client tick for a while before its own answer is there, so an old
    // answer that slipped through would arrive first and show as entry 0.
    slow.delay = std::chrono::milliseconds(100);
    server.setRoute("/new", slow);
    send(HttpRequest::Method::Get, server.url("/old"), "old");
    // Once the client has closed the connection, its answer is queued by the time the
    // shutdown has stopped the worker; it then waits in the queue for a tick.
    ASSERT_TRUE(server.waitForFinishedExchanges(1, serverLimit));
    // No tick has run yet, so the old answer cannot have been delivered before this point.
    HttpClient::destroyInstance();

    // The new client numbers its requests afresh; the old answer must not pass for one.
    send(HttpRequest::Method::Get, server.url("/new"), "new");
    ASSERT_TRUE(tickUntilDelivered(1));
    tickForAWhile();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].tag, "new");
    EXPECT_EQ(delivered[0].body, "new");
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
    server.setRoute("/first", okRoute("1"));
    server.setRoute("/second", okRoute("2"));
    onDelivered = [this] {
        // The first answer is already recorded here, so the size is 1 for it and 2 for the next.
        // Without this condition each answer would send another request without end.
        if (delivered.size() == 1) send(HttpRequest::Method::Get, server.url("/second"), "second");
    };
    send(HttpRequest::Method::Get, server.url("/first"), "first");
    ASSERT_TRUE(tickUntilDelivered(2));
    EXPECT_EQ(delivered[1].tag, "second");
    EXPECT_EQ(delivered[1].body, "2");
}

TEST(HttpClientLimits, ValuesThatWouldLiftALimitAreIgnored) {
    // This test has no fixture, so it removes a client with changed limits itself.
    HttpClient::destroyInstance();
    HttpClient* client = HttpClient::getInstance();
    EXPECT_EQ(client->getConnectTimeout(), HttpClient::defaultConnectTimeout);
    EXPECT_EQ(client->getTotalTimeout(), HttpClient::defaultTotalTimeout);
    EXPECT_EQ(client->getMaxResponseBytes(), HttpClient::defaultMaxResponseBytes);
    EXPECT_EQ(client->getMaxRedirects(), HttpClient::defaultMaxRedirects);

    // NaN needs its own check, since it compares false with every number and would pass a plain
    // "not positive" test. None of the values may be trimmed to fit: the setting must stay as it
    // was.
    for (double seconds : {0.0, -1.0, std::nan(""), 1e12}) {
        client->setConnectTimeout(seconds);
        client->setTotalTimeout(seconds);
    }
    client->setMaxResponseBytes(0);
    client->setMaxRedirects(-1);
    // One above the highest value allowed.
    client->setMaxRedirects(HttpClient::maxRedirectsLimit + 1);
    EXPECT_EQ(client->getConnectTimeout(), HttpClient::defaultConnectTimeout);
    EXPECT_EQ(client->getTotalTimeout(), HttpClient::defaultTotalTimeout);
    EXPECT_EQ(client->getMaxResponseBytes(), HttpClient::defaultMaxResponseBytes);
    EXPECT_EQ(client->getMaxRedirects(), HttpClient::defaultMaxRedirects);

    client->setConnectTimeout(2.5);
    client->setTotalTimeout(0.25);
    // Zero is valid here, unlike for the response size and the time-outs: following no redirects
    // is the strictest limit, not a missing one.
    client->setMaxRedirects(0);
    EXPECT_EQ(client->getConnectTimeout(), 2.5);
    EXPECT_EQ(client->getTotalTimeout(), 0.25);
    EXPECT_EQ(client->getMaxRedirects(), 0);
    // Keeps the changed limits away from the tests that follow.
    HttpClient::destroyInstance();
}
