/*
 * Sends requests through the real CHttpServer to the loopback server and checks both what was sent
 * and which handler received the reply. A tag, a string such as "2", links a send to its handler.
 * Replies are delivered while the clock is stepped, so a test registers a handler, sends, and
 * ticks until the recorder holds what it waits for. The last test needs no requests: it checks how
 * the server root is chosen from the environment, the settings store and a default.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "PromotionFixture.h"
#include "engine/store/SettingsStore.h"
#include "promotion/CHttpServer.h"
#include "promotion/PromotionServerRoot.h"

namespace promotion_test {
namespace {

// An owner whose member function receives the reply bodies.
struct BodyRecorder {
    std::vector<std::string> bodies;
    void take(const std::string& body) { bodies.push_back(body); }
};

class HttpServerTest : public PromotionFixture {
protected:
    // Asked for at each use and not kept in a member, since a test may destroy the singleton in
    // between.
    CHttpServer* wrapper() { return ensureSingleton<CHttpServer>(); }
};

TEST_F(HttpServerTest, ListRequestsCarryTypeFilterAndInstalledListEncoded) {
    serveList("{}");
    BodyRecorder recorder;
    wrapper()->regHandler("2", &recorder, &BodyRecorder::take);
    // The flag picks the method: true sends a GET, false a POST. This first send comes before the
    // filter is set, which is why its sn stays empty.
    wrapper()->send(2, true, "");
    wrapper()->setFilterIdAutoPlatform("a&b");
    wrapper()->send(2, false, "one;1,two two");
    ASSERT_TRUE(tickUntil([&] { return recorder.bodies.size() == 2; }));

    // Both went out at once, so they may arrive in either order.
    std::vector<testing_support::RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The methods differ, so one look at the first entry is enough to put the GET in front.
    if (requests[0].method != "GET") std::swap(requests[0], requests[1]);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/Promotion?type=2&sn=") << "no installed key for an empty list";
    EXPECT_EQ(requests[1].method, "POST");
    // The filter a&b gets the platform prefix and is then encoded as Android_a%26b; a bare & would
    // end the sn parameter early. In the installed list ; becomes %3B, the comma %2C and the space
    // %20.
    EXPECT_EQ(requests[1].target, "/api/Promotion?type=2&sn=Android_a%26b&installed=one%3B1%2Ctwo%20two");
    EXPECT_EQ(requests[1].body, "");
    EXPECT_TRUE(log->contains("send:" + root() + "/api/Promotion?type=2&sn="));
}

TEST_F(HttpServerTest, RepliesReachTheHandlerOfTheirTagWithTheExactBytes) {
    // The explicit length keeps the zero byte in the string: 7 bytes of JSON, the zero, and 4
    // bytes of "tail" make 12. Without it the string would end after 7.
    const std::string body("{\"a\":1}\0tail", 12);
    serveBytes("/exact", body);
    serveBytes("/other", "dropped");
    BodyRecorder listTwo, listFive;
    wrapper()->regHandler("2", &listTwo, &BodyRecorder::take);
    wrapper()->send(root() + "/exact", "2", true);
    wrapper()->send(root() + "/other", "5", true);
    ASSERT_TRUE(tickUntil([&] { return listTwo.bodies.size() == 1 && server.requests().size() == 2; }));
    // Both exchanges have to be over before the ticks that follow, so that a reply delivered to
    // the wrong handler would have had time to show up.
    ASSERT_TRUE(server.waitForFinishedExchanges(2, std::chrono::seconds(5)));
    tickFor(0.2f);
    EXPECT_EQ(listTwo.bodies, std::vector<std::string>{body});
    EXPECT_TRUE(listFive.bodies.empty());
    EXPECT_FALSE(log->contains("HttpError")) << "a reply without a handler is dropped silently";
}

TEST_F(HttpServerTest, FailuresReachTheHandlerAsHttpErrorAndAreLogged) {
    serveBytes("/broken", "server page", 500);
    testing_support::LoopbackRoute silent;
    silent.closeWithoutReply = true;
    server.setRoute("/silent", silent);
    BodyRecorder recorder;
    wrapper()->regHandler("2", &recorder, &BodyRecorder::take);
    wrapper()->send(root() + "/broken", "2", true);
    wrapper()->send(root() + "/silent", "2", true);
    ASSERT_TRUE(tickUntil([&] { return recorder.bodies.size() == 2; }));
    // An error status and a broken connection look alike to the handler: it gets the fixed text in
    // place of a body, and "server page" is not passed on.
    EXPECT_EQ(recorder.bodies, (std::vector<std::string>{"HttpError", "HttpError"}));
    EXPECT_TRUE(log->contains("HttpError:"));
}

TEST_F(HttpServerTest, ARegisteredTagTakesTheNewHandlerEvenFromInsideTheOldOne) {
    serveBytes("/list", "body");
    BodyRecorder later;
    struct Replacer {
        BodyRecorder* next;
        int calls = 0;
        void take(const std::string&) {
            // Counts first, because the next statement deletes the handler through which this call
            // came. The replacer itself is a local of the test and lives on.
            ++calls;
            // The handler that runs now is deleted by this registration.
            ensureSingleton<CHttpServer>()->regHandler("2", next, &BodyRecorder::take);
        }
    } replacer{&later};
    wrapper()->regHandler("2", &replacer, &Replacer::take);
    wrapper()->send(root() + "/list", "2", true);
    ASSERT_TRUE(tickUntil([&] { return replacer.calls == 1; }));
    wrapper()->send(root() + "/list", "2", true);
    ASSERT_TRUE(tickUntil([&] { return later.bodies.size() == 1; }));
    EXPECT_EQ(replacer.calls, 1);
}

TEST_F(HttpServerTest, DeletingTheWrapperDropsTheRepliesInFlight) {
    testing_support::LoopbackRoute slow;
    // Leaves time to delete the wrapper after the request has arrived and before the reply is
    // sent.
    slow.delay = std::chrono::milliseconds(300);
    slow.body = "late";
    server.setRoute("/slow", slow);
    BodyRecorder recorder;
    wrapper()->regHandler("2", &recorder, &BodyRecorder::take);
    wrapper()->send(root() + "/slow", "2", true);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(5)));
    destroyPromotion();
    ASSERT_TRUE(server.waitForFinishedExchanges(1, std::chrono::seconds(5)));
    // The reply has left the server by now; these ticks give it the chance to be delivered, so an
    // empty recorder means that it was dropped and not merely late.
    tickFor(0.5f);
    EXPECT_TRUE(recorder.bodies.empty());
}

TEST_F(HttpServerTest, TheRootIsOneSettingWithASafeDefault) {
    struct Case {
        const char* stored;
        std::string expected;
    };
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // A trailing slash is cut off and a port is kept. Another scheme, a query or a space makes the
    // whole value count as unusable, and the default takes its place.
    for (const Case& c : {Case{"https://promo.example/", "https://promo.example"},
                          Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
                          Case{"file:///etc", promotion_root::kDefaultPromotionServerRoot},
                          Case{"https://a.example/?x=", promotion_root::kDefaultPromotionServerRoot},
                          Case{"https://a b.example", promotion_root::kDefaultPromotionServerRoot}}) {
        store->setStringForKey(promotion_root::kPromotionServerRootKey, c.stored);
        EXPECT_EQ(promotionServerRoot(), c.expected) << c.stored;
        // Built after the setting is stored, so its base shows the root of this case.
        CHttpServer made;
        EXPECT_EQ(made.getRequestBase(), c.expected + "/api/Promotion?type=");
    }
    store->deleteValueForKey(promotion_root::kPromotionServerRootKey);
    EXPECT_EQ(promotionServerRoot(), promotion_root::kDefaultPromotionServerRoot);

    // The environment wins over the store, so a run can be pointed elsewhere from outside.
    store->setStringForKey(promotion_root::kPromotionServerRootKey, "https://stored.example");
    setenv(promotion_root::kPromotionServerRootVariable, "http://127.0.0.1:9/", 1);
    EXPECT_EQ(promotionServerRoot(), "http://127.0.0.1:9");
    setenv(promotion_root::kPromotionServerRootVariable, "javascript:alert(1)", 1);
    EXPECT_EQ(promotionServerRoot(), promotion_root::kDefaultPromotionServerRoot);
    // Removing the variable lets the store count again and keeps the value from later tests in the
    // same process.
    unsetenv(promotion_root::kPromotionServerRootVariable);
    EXPECT_EQ(promotionServerRoot(), "https://stored.example");
}

}  // namespace
}  // namespace promotion_test
