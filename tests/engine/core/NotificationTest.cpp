/*
 * Checks which observers a post reaches, judged by its name, its sender and whether the observer
 * still lives. The tests add callbacks for a target node, post, and read a counter or a list
 * straight afterwards, which works because delivery happens inside postNotification(). The
 * callbacks capture locals of the test by reference, so they must not be called once those locals
 * are gone.
 */
#include <gtest/gtest.h>

#include "engine/notify/NotificationCentre.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::NotificationCentre;

namespace {

class NotificationTest : public testing_support::EngineFixture {
protected:
    NotificationCentre& centre = NotificationCentre::getInstance();
};

TEST_F(NotificationTest, SenderFilterMatchesNullSenderSameObjectOrNullPost) {
    Node* observer = Node::create();
    Node* sender = Node::create();
    Node* stranger = Node::create();
    struct Case {
        const char* what;
        engine::RefCounted* filter;
        engine::RefCounted* posted;
        bool delivered;
    };
    // Just one of the five combinations is held back: filter and posted object both set and
    // different. A null on either side lets the post through.
    const Case cases[] = {
        {"no filter, object", nullptr, stranger, true}, {"no filter, no object", nullptr, nullptr, true},
        {"filter, same object", sender, sender, true},  {"filter, other object", sender, stranger, false},
        {"filter, no object", sender, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        centre.addObserver(
            observer, [&](engine::RefCounted*) { ++calls; }, "coinNumChange", c.filter);
        centre.postNotification("coinNumChange", c.posted);
        EXPECT_EQ(calls, c.delivered ? 1 : 0);
        // Clears the way for the next case. The callback refers to this round's calls variable,
        // which ends with the round, so it must not be there for the next post.
        centre.removeObserver(observer, "coinNumChange");
    }
}

TEST_F(NotificationTest, OnlyTheNamedNotificationIsDeliveredWithItsObject) {
    Node* observer = Node::create();
    engine::RefCounted* got = nullptr;
    int calls = 0;
    centre.addObserver(
        observer, [&](engine::RefCounted* o) { got = o, ++calls; }, "jewelNumChange");
    // Posted first and under another name: a centre that ignored names would bring calls to 2.
    centre.postNotification("coinNumChange");
    // The observer doubles as the posted object, which gives the callback a known pointer to hand
    // back.
    centre.postNotification("jewelNumChange", observer);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, observer);
}

TEST_F(NotificationTest, ObserversChangingDuringAPostIsSafe) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    std::vector<std::string> order;
    centre.addObserver(
        a,
        [&](engine::RefCounted*) {
            order.push_back("a");
            // Here b stands later in the same post and has not had its turn. Removing it now must
            // keep it from being called.
            centre.removeAllObservers(b);
            centre.addObserver(
                c, [&](engine::RefCounted*) { order.push_back("c"); }, "n");
        },
        "n");
    centre.addObserver(
        b, [&](engine::RefCounted*) { order.push_back("b"); }, "n");
    centre.postNotification("n");
    // The observer c was added during this post, so it has to wait for the next one.
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    centre.postNotification("n");
    // In the second post a tries to add c again under the same name. That is ignored as a
    // duplicate, so c appears once.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a", "c"}));
}

TEST_F(NotificationTest, RemoveAllObserversOfATargetAndDuplicatesIgnored) {
    Node* observer = Node::create();
    int calls = 0;
    centre.addObserver(
        observer, [&](engine::RefCounted*) { ++calls; }, "x");
    // Same target and same name as before, so it is dropped and the post below counts 1, not 2.
    centre.addObserver(
        observer, [&](engine::RefCounted*) { ++calls; }, "x");
    centre.addObserver(
        observer, [&](engine::RefCounted*) { ++calls; }, "y");
    centre.postNotification("x");
    EXPECT_EQ(calls, 1);
    // The result is the number of entries removed: one for "x" and one for "y", as the duplicate
    // was not stored.
    EXPECT_EQ(centre.removeAllObservers(observer), 2);
    centre.postNotification("x");
    centre.postNotification("y");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationTest, AnObserverDestroyedWithoutRemovingItselfIsNeverCalled) {
    int calls = 0;
    Node* observer = Node::create();
    observer->retain();
    centre.addObserver(
        observer, [&](engine::RefCounted*) { ++calls; }, "coinNumChange");
    tick();  // the pool lets go of the node
    // Drops the last reference, so the node dies while its entry was never removed by hand.
    observer->release();
    centre.postNotification("coinNumChange");
    EXPECT_EQ(calls, 0);
    // The dead observer's entry is gone as well, not just skipped, once the post is over.
    EXPECT_EQ(centre.observerCount(), 0u);
}

}  // namespace
