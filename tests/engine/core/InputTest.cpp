/*
 * Sends touches, keys and custom events through the input queue and the event dispatcher and
 * checks who hears them and in which order. Many tests attach listeners with listen(), which logs
 * callbacks to a journal, then press or move fingers and compare the whole journal. Others install
 * their own callbacks to change the listeners or nodes during a dispatch, or to keep the touch
 * itself. The rule behind many of them is that a listener's answer to the began call decides
 * whether it hears the rest of that touch.
 */
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Touch.h"
#include "support/EngineFixture.h"

using engine::EventListener;
using engine::Node;
using engine::Point;
using engine::Touch;
using engine::TouchOneByOneListener;

namespace {

class InputTest : public testing_support::EngineFixture {
protected:
    engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A listener on `node` that logs "<label>.<phase>" and claims when `claims` says so.
    TouchOneByOneListener* listen(Node* node, const std::string& label, bool claims, bool swallow) {
        auto* l = TouchOneByOneListener::create();
        l->setSwallowTouches(swallow);
        // Label and claim are captured by value, because the callbacks run long after listen() has
        // returned.
        l->onTouchBegan = [this, label, claims](Touch*, engine::Event*) {
            journal.push_back(label + ".began");
            return claims;
        };
        l->onTouchMoved = [this, label](Touch*, engine::Event*) { journal.push_back(label + ".moved"); };
        l->onTouchEnded = [this, label](Touch*, engine::Event*) { journal.push_back(label + ".ended"); };
        l->onTouchCancelled = [this, label](Touch*, engine::Event*) { journal.push_back(label + ".cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        // Returned so that a test can swap single callbacks or ask about claims; the others keep
        // logging.
        return l;
    }

    // Holds the callbacks in the order they were made, across the listeners of a test.
    std::vector<std::string> journal;
};

TEST_F(InputTest, TouchOrderIsTheReverseOfDrawingOrder) {
    engine::Scene* scene = runScene();
    Node* back = Node::create();
    Node* front = Node::create();
    Node* frontChild = Node::create();
    Node* under = Node::create();
    // The front node is added first on purpose: only its higher z-order, not the order of adding,
    // puts it on top.
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    front->addChild(frontChild);
    // A child with a negative z-order is drawn before its parent, so it hears the touch after the
    // parent.
    front->addChild(under, -1);
    listen(back, "back", false, false);
    listen(front, "front", false, false);
    listen(frontChild, "frontChild", false, false);
    listen(under, "under", false, false);
    listen(scene, "scene", false, false);
    touchDown({10, 10});
    // Drawing goes scene, back, under, front, frontChild, and the touch runs through that list
    // backwards. No listener claims, so the began call reaches all five.
    EXPECT_EQ(journal, (std::vector<std::string>{"frontChild.began", "front.began", "under.began", "back.began",
                                                 "scene.began"}));
}

TEST_F(InputTest, SwallowingClaimStopsTheBeganAndClaimersGetTheRest) {
    struct Case {
        const char* what;
        bool topClaims, topSwallows;
        std::vector<std::string> expected;
    };
    // A swallowing claim keeps the began call from the node below, which then hears nothing of the
    // touch at all. In the last row the swallow flag is set but the top listener doesn't claim, so
    // the flag has no effect: the bottom one gets the whole touch and the top one only its began
    // call.
    const std::vector<Case> cases = {
        {"swallowing claim", true, true, {"top.began", "top.moved", "top.ended"}},
        {"non-swallowing claim",
         true,
         false,
         {"top.began", "bottom.began", "top.moved", "bottom.moved", "top.ended", "bottom.ended"}},
        {"no claim", false, true, {"top.began", "bottom.began", "bottom.moved", "bottom.ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        // A new scene for each row takes the nodes of the former row off the stage, so their
        // listeners don't add to the journal.
        engine::Scene* scene = runScene();
        Node* bottom = Node::create();
        Node* top = Node::create();
        scene->addChild(bottom);
        scene->addChild(top);
        listen(top, "top", c.topClaims, c.topSwallows);
        listen(bottom, "bottom", true, false);
        // With 1 as the last argument the drag gives a single moved call for each claimer.
        drag({0, 0}, {10, 10}, 1);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(InputTest, FixedPrioritiesSurroundTheSceneGraph) {
    engine::Scene* scene = runScene();
    listen(scene, "graph", false, false);
    auto* early = TouchOneByOneListener::create();
    early->onTouchBegan = [this](Touch*, engine::Event*) {
        journal.push_back("fixed-1");
        return false;
    };
    auto* late = early->clone();
    // The clone starts out with the callback of the original, so it needs its own to be told
    // apart.
    late->onTouchBegan = [this](Touch*, engine::Event*) {
        journal.push_back("fixed+1");
        return false;
    };
    // Registered in the opposite order to their priorities, so the result can only come from the
    // numbers: negative ones run before the scene graph, positive ones after it.
    dispatcher()->addEventListenerWithFixedPriority(late, 1);
    dispatcher()->addEventListenerWithFixedPriority(early, -1);
    touchDown({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"fixed-1", "graph.began", "fixed+1"}));
}

TEST_F(InputTest, ListenersOfNodesNotRunningOrPausedAreSkippedButInvisibleOnesAreNot) {
    engine::Scene* scene = runScene();
    Node* detached = Node::create();
    Node* hidden = Node::create();
    Node* paused = Node::create();
    // Hiding a node doesn't silence its listener; code that hides a control must also pause it or
    // remove the listener if touches are to stop.
    hidden->setVisible(false);
    scene->addChild(hidden);
    scene->addChild(paused);
    listen(detached, "detached", false, false);
    listen(hidden, "hidden", false, false);
    listen(paused, "paused", false, false);
    // Pausing after the listener was added is enough: the node stays in the scene but its listener
    // is passed over.
    paused->pause();
    touchDown({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden.began"}));
}

TEST_F(InputTest, ListenerAddedDuringADispatchWaitsAndRemovedOneIsNotCalled) {
    engine::Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(b);
    scene->addChild(a);  // a is on top
    TouchOneByOneListener* lb = listen(b, "b", false, false);
    auto* la = TouchOneByOneListener::create();
    la->onTouchBegan = [&](Touch*, engine::Event*) {
        journal.push_back("a.began");
        // The listener of b is still due in this dispatch, so removing it must take effect at once
        // and not only for the next touch.
        dispatcher()->removeEventListener(lb);
        listen(scene, "late", false, false);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(la, a);
    touchDown({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"a.began"}));
    touchUp({1, 1});
    touchDown({1, 1}, 1);
    // The second press runs a's handler again, which adds yet another listener. That one waits in
    // turn, so the last entry comes from the listener added during the first press.
    EXPECT_EQ(journal.back(), "late.began");
}

TEST_F(InputTest, ANodeMayDestroyItselfInItsOwnTouchCallback) {
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = TouchOneByOneListener::create();
    l->onTouchBegan = [node](Touch*, engine::Event*) {
        // This takes away the node, and its listener with it, while the listener's own callback is
        // running. Both must last until the call has returned, and the later lift must cope with a
        // claimer that is gone.
        node->removeFromParent();
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    touchDown({1, 1});
    touchUp({1, 1});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(InputTest, SeveralFingersDispatchSeparatelyWithDesignLocations) {
    setScreen({360, 640}, {720, 1280});  // half-size frame
    engine::Scene* scene = runScene();
    std::vector<std::pair<int, Point>> seen;
    auto* l = TouchOneByOneListener::create();
    l->onTouchBegan = [&](Touch* t, engine::Event*) {
        seen.emplace_back(t->getId(), t->getLocation());
        return true;
    };
    // Moves record the delta and not the location, which is why the third entry below is a
    // distance.
    l->onTouchMoved = [&](Touch* t, engine::Event*) { seen.emplace_back(t->getId(), t->getDelta()); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    auto* input = director()->getInputQueue();
    // The y axis is flipped and then scaled: 640 - 630 leaves 10 pixels from the bottom, which the
    // factor of 2 turns into 20.
    input->touchDown(1, {10, 630});  // pixel (10, 630) from the top: design (20, 20)
    input->touchDown(2, {100, 0});   // design (200, 1280)
    input->touchMove(1, {20, 630});
    // The queue holds the three events until this tick, which delivers them in the order they were
    // put in.
    tick(0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(1, Point(20, 20)));
    EXPECT_EQ(seen[1], std::make_pair(2, Point(200, 1280)));
    // The finger went from x 10 to x 20 in pixels, so the design delta is 20 across and 0 down.
    EXPECT_EQ(seen[2], std::make_pair(1, Point(20, 0)));
    EXPECT_EQ(input->activeTouchCount(), 2u);
}

TEST_F(InputTest, ADuplicateDownAndAStrayMoveAreIgnored) {
    engine::Scene* scene = runScene();
    listen(scene, "s", true, true);
    touchMove({5, 5});
    touchDown({1, 1});
    touchDown({2, 2});
    touchUp({2, 2});
    // The move came before any press and the second press came while the finger was already down.
    // Both vanish, so one began call is matched by one ended call.
    EXPECT_EQ(journal, (std::vector<std::string>{"s.began", "s.ended"}));
}

TEST_F(InputTest, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
    engine::Scene* scene = runScene();
    Node* swallower = Node::create();
    scene->addChild(swallower);
    auto* l = TouchOneByOneListener::create();
    l->setSwallowTouches(true);
    // Claims, and so swallows, finger 1 only; finger 2 is left for the other listener.
    l->onTouchBegan = [](Touch* t, engine::Event*) { return t->getId() == 1; };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, swallower);
    std::vector<int> ids;
    auto* all = engine::TouchAllAtOnceListener::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, engine::Event*) {
        for (Touch* t : touches) ids.push_back(t->getId());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);
    touchDown({1, 1}, 1);
    touchDown({1, 1}, 2);
    EXPECT_EQ(ids, (std::vector<int>{2}));
}

TEST_F(InputTest, KeysReachKeyboardListenersAsPressAndRelease) {
    engine::Scene* scene = runScene();
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [&](engine::KeyCode k, engine::Event*) {
        journal.push_back(k == engine::KeyCode::Back ? "back.down" : "other.down");
    };
    keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) {
        journal.push_back(k == engine::KeyCode::Back ? "back.up" : "menu.up");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    pressKey(engine::KeyCode::Back);
    pressKey(engine::KeyCode::Menu);
    // The menu key shows up as other.down and menu.up only because the two handlers word their
    // second case differently.
    EXPECT_EQ(journal, (std::vector<std::string>{"back.down", "back.up", "other.down", "menu.up"}));
}

TEST_F(InputTest, CustomEventsReachListenersOfTheirName) {
    int seen = 0;
    void* payload = nullptr;
    dispatcher()->addCustomEventListener("ping", [&](engine::CustomEvent* e) {
        ++seen;
        payload = e->getUserData();
    });
    dispatcher()->dispatchCustomEvent("pong");
    int data = 5;
    // The payload is a bare pointer to a local variable. That works because the listeners run
    // inside this call, as the checks below show without a tick.
    dispatcher()->dispatchCustomEvent("ping", &data);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(payload, &data);
    dispatcher()->removeCustomEventListeners("ping");
    dispatcher()->dispatchCustomEvent("ping");
    // Still 1, because the removal by name took the listener away before the last dispatch.
    EXPECT_EQ(seen, 1);
}

TEST_F(InputTest, RemovingANodesListenersRecursively) {
    engine::Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    listen(parent, "p", false, false);
    listen(child, "c", false, false);
    // The true extends the removal to the descendants, so the child's listener goes as well.
    dispatcher()->removeEventListenersForTarget(parent, true);
    touchDown({1, 1});
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputTest, ALiftedFingerLeavesNoClaimEvenWhereTheEndCouldNotBeDelivered) {
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    TouchOneByOneListener* l = listen(node, "n", true, false);
    std::vector<Touch*> seen;
    l->onTouchBegan = [&](Touch* t, engine::Event*) {
        seen.push_back(t);
        return true;
    };
    touchDown({1, 1});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(l->hasClaimed(seen[0]));
    Touch* finger = seen[0];
    // The test asks about this touch after the finger has lifted, when the queue may no longer
    // hold it, so it needs its own reference.
    finger->retain();
    // While the dispatcher is disabled the ended call is not delivered, but the claim must still
    // be cleared. Otherwise the listener would go on holding a finger that no longer exists.
    dispatcher()->setEnabled(false);  // as during a transition
    touchUp({1, 1});
    dispatcher()->setEnabled(true);
    EXPECT_FALSE(l->hasClaimed(finger));
    finger->release();
}

TEST_F(InputTest, CleanupRemovesListenersButDetachingOnlyPausesThem) {
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    node->retain();
    scene->addChild(node);
    listen(node, "n", true, true);
    // With false the listener is kept and merely paused, so adding the node again makes it hear
    // the tap.
    node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    tap({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"n.began", "n.ended"}));
    node->removeFromParent();
    // The plain removal cleans up too, so no listener is left for the node although the test still
    // holds it.
    EXPECT_TRUE(dispatcher()->listenersForTarget(node).empty());
    node->release();
}

TEST_F(InputTest, ACallbackThatReplacesItselfFinishesItsOwnCall) {
    engine::Scene* scene = runScene();
    auto* l = TouchOneByOneListener::create();
    // Each handler disarms itself and then still reads what it captured (a one-shot listener).
    const std::string began = "first began, long enough to live outside the function object";
    const std::string ended = "first ended, long enough to live outside the function object";
    l->onTouchBegan = [this, l, began](Touch*, engine::Event*) {
        // Assigning to the callback that is now running would destroy its captures, and the next
        // line still reads one of them. The dispatcher therefore has to keep the running function
        // alive until it returns.
        l->onTouchBegan = [](Touch*, engine::Event*) { return false; };
        journal.push_back(began);
        return true;
    };
    l->onTouchEnded = [this, l, ended](Touch*, engine::Event*) {
        l->onTouchEnded = nullptr;
        journal.push_back(ended);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    tap({1, 1});
    // The replaced began handler refuses the touch, so the second tap adds nothing to the journal.
    tap({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{began, ended}));
}

TEST_F(InputTest, AnAllAtOnceListenerHearsOnlyTheTouchesItSawBegin) {
    engine::Scene* scene = runScene();
    auto* all = engine::TouchAllAtOnceListener::create();
    // Builds one handler for each phase. The phase is a string literal, so keeping just the
    // pointer is enough.
    auto record = [this](const char* phase) {
        return [this, phase](const std::vector<Touch*>& touches, engine::Event*) {
            for (Touch* t : touches) journal.push_back(std::to_string(t->getId()) + phase);
        };
    };
    all->onTouchesBegan = record(".began");
    all->onTouchesMoved = record(".moved");
    all->onTouchesEnded = record(".ended");
    all->onTouchesCancelled = record(".cancelled");
    auto* adder = TouchOneByOneListener::create();
    adder->onTouchBegan = [&](Touch*, engine::Event*) {
        // This runs from a fixed priority ahead of the scene graph, so the new listener arrives in
        // the middle of finger 1's began dispatch. The check keeps finger 2 from registering it a
        // second time.
        if (!all->isRegistered()) dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(adder, -1);
    // Finger 1 went down as the listener arrived; finger 2 goes down afterwards.
    touchDown({1, 1}, 1);
    touchDown({2, 2}, 2);
    touchMove({3, 3}, 1);
    touchMove({4, 4}, 2);
    touchUp({3, 3}, 1);
    touchCancel({4, 4}, 2);
    // Finger 1 moved and lifted after the listener was in place, yet nothing of it appears,
    // because its began call was missed. Finger 2 is heard from start to cancel.
    EXPECT_EQ(journal, (std::vector<std::string>{"2.began", "2.moved", "2.cancelled"}));
}

TEST_F(InputTest, ClearingTheQueueCancelsEveryClaimAndForgetsTheFingers) {
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    TouchOneByOneListener* l = listen(node, "n", true, false);
    Touch* finger = nullptr;
    l->onTouchBegan = [&](Touch* t, engine::Event*) {
        finger = t;
        // The extra reference lets the test ask about the claim once the queue has forgotten the
        // finger. This callback logs nothing, so the journal stays empty until the cancel.
        t->retain();
        return true;
    };
    touchDown({1, 1});
    ASSERT_NE(finger, nullptr);
    engine::InputQueue* input = director()->getInputQueue();
    input->touchMove(0, {5, 5});  // queued, never dispatched
    // The claim is cancelled right here, without a tick, and the waiting move is thrown away
    // instead of being delivered first.
    input->clear(*dispatcher());
    EXPECT_EQ(journal, (std::vector<std::string>{"n.cancelled"}));
    EXPECT_FALSE(l->hasClaimed(finger));
    EXPECT_EQ(input->activeTouchCount(), 0u);
    // The queue no longer knows this finger, so its lift brings neither an ended call nor a second
    // cancel.
    touchUp({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"n.cancelled"}));
    finger->release();
}

TEST_F(InputTest, EndingTheScenesCancelsTheOpenPresses) {
    engine::Scene* scene = runScene();
    listen(scene, "s", true, true);
    touchDown({1, 1});
    director()->end();
    // The teardown happens in this tick and closes the open press with a cancel, so a listener
    // that claimed a touch is not left waiting for its end.
    tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"s.began", "s.cancelled"}));
}

}  // namespace
