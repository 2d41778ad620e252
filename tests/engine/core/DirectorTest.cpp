/*
 * Exercises the director's scene stack, its clock and its queue of posted functions. A scene
 * change is only noted when it is asked for and takes effect during a tick, so the tests make a
 * request, tick, and then look at the outcome. Spy children write the life-cycle steps of their
 * scenes to one journal, and its order is what the scene tests compare. The other tests count
 * timer calls or posted functions instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "support/EngineFixture.h"

using engine::Director;
using engine::Scene;
using testing_support::EngineFixture;
using testing_support::SpyNode;

namespace {

class DirectorTest : public EngineFixture {
protected:
    // A scene with a spy child that records the scene's life cycle.
    Scene* spyScene(const std::string& label) {
        Scene* scene = Scene::create();
        scene->addChild(SpyNode::create(label, &journal));
        return scene;
    }
    // Spies of different scenes share this list, which makes the order between scenes visible.
    // Tests clear it after their set-up to see one change alone.
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, RunWithSceneStartsAtTheNextTick) {
    Scene* scene = spyScene("a");
    director()->runWithScene(scene);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    // A single tick, even of no length, enters the scene and draws it too.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.enterDone", "a.draw"}));
}

TEST_F(DirectorTest, ReplaceExitsAndCleansTheOldSceneBeforeTheNewOneEnters) {
    runScene(spyScene("a"));
    journal.clear();
    director()->replaceScene(spyScene("b"));
    tick(0);
    // The old scene is destroyed before the new one enters, so code run by b.enter must not count
    // on anything that a still owned.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exitStart", "a.exit", "a.cleanup", "a.destroyed", "b.enter",
                                                 "b.enterDone", "b.draw"}));
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushCoversAndPopRevealsTheSceneBelow) {
    Scene* below = runScene(spyScene("below"));
    journal.clear();
    director()->pushScene(spyScene("top"));
    tick(0);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_FALSE(below->isRunning());
    // There is no cleanup and no destruction for the covered scene: it stays on the stack with its
    // state.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"below.exitStart", "below.exit", "top.enter", "top.enterDone", "top.draw"}));
    journal.clear();
    director()->popScene();
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), below);
    // The revealed scene goes through enter and enterDone again, so what a scene does on entering
    // must stand being repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"top.exitStart", "top.exit", "top.cleanup", "top.destroyed",
                                                 "below.enter", "below.enterDone", "below.draw"}));
}

TEST_F(DirectorTest, PushedSceneKeepsTheCoveredScenesTimersPausedUntilRevealed) {
    Scene* below = runScene();
    int calls = 0;
    below->schedule([&](float) { ++calls; }, "count");
    tick(0.1f);
    EXPECT_EQ(calls, 1);
    director()->pushScene(Scene::create());
    ticks(3, 0.1f);  // asked between ticks: the push applies before the next tick's timers
    EXPECT_EQ(calls, 1);
    director()->popScene();
    ticks(2, 0.1f);
    // One call came before the push and two after the pop. The pop applies ahead of the timers of
    // the first of these ticks, so neither tick is lost.
    EXPECT_EQ(calls, 3);
}

TEST_F(DirectorTest, EndTearsTheScenesDownAtTheNextTick) {
    runScene(spyScene("a"));
    journal.clear();
    director()->end();
    // The call only notes the request, so the scene is still there until the next tick.
    EXPECT_FALSE(director()->hasEnded());
    tick(0);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(journal.front(), "a.exitStart");
    EXPECT_EQ(journal.back(), "a.destroyed");
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheApplication) {
    runScene();
    director()->popScene();
    tick(0);
    // The second tick leaves room for an end that the pop itself may ask for, since an end takes
    // effect one tick after the request.
    tick(0);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeAndTheSceneStaysPut) {
    Scene* scene = runScene();
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, "count");
    director()->stopAnimation();
    ticks(5);
    EXPECT_EQ(calls, 0);
    director()->startAnimation();
    tick();
    // The five frozen ticks are not made up for: the first tick after the restart brings one call,
    // not six.
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, TickRunsPostedFunctionsBeforeTimersOnTheMainThread) {
    Scene* scene = runScene();
    std::vector<std::string> order;
    scene->schedule([&](float) { order.push_back("timer"); }, "t");
    // Posted after the timer was scheduled, yet it runs first, so the order comes from the tick
    // and not from the registration.
    director()->getScheduler()->performFunctionInMainThread([&] { order.push_back("posted"); });
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
}

TEST_F(DirectorTest, APostReachesOnlyTheDirectorThatLivesWhenItIsMade) {
    int runs = 0;
    EXPECT_TRUE(Director::postToMainThread([&] { ++runs; }));
    // Queued for this director; it goes before the next tick and takes the post with it.
    Director::destroyInstance();
    // No director lives at this point, so the post is refused and its function is never run.
    EXPECT_FALSE(Director::postToMainThread([&] { ++runs; }));
    tick();
    // The new director starts with an empty queue; the post accepted by the old one is not handed
    // over.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Director::postToMainThread([&] { ++runs; }));
    tick();
    EXPECT_EQ(runs, 1);
}

TEST_F(DirectorTest, PostsFromAnotherThreadMeetTheDirectorsTeardownSafely) {
    // Both values are shared between the two threads, hence the atomics.
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    // A host thread reports as fast as it can while directors come and go on the main thread.
    std::thread poster([&] {
        while (!stop.load()) {
            // The posted function captures nothing, so it doesn't matter whether it runs or is
            // dropped along with a director.
            if (Director::postToMainThread([] {})) ++accepted;
        }
    });
    for (int round = 0; round < 20; ++round) {
        // Brings up a director again after the previous round destroyed it, so each round offers
        // the poster a short time of acceptance.
        tick();
        Director::destroyInstance();
    }
    // Posting goes on until a director has taken at least one post, however the threads run.
    while (accepted.load() == 0) tick();
    // The thread uses local variables of this test, so it must be stopped and joined before they
    // go. Destroying a thread that is still joinable would also end the process.
    stop = true;
    poster.join();
    tick();
    EXPECT_GT(accepted.load(), 0);
}

TEST_F(DirectorTest, SceneChangeAskedDuringATickAppliesBeforeTheVisit) {
    runScene(spyScene("a"));
    Scene* next = spyScene("b");
    // The director takes the scene only when the timer fires, so until then the test's own
    // reference keeps it alive.
    next->retain();
    director()->getRunningScene()->scheduleOnce([&](float) { director()->replaceScene(next); }, 0, "go");
    journal.clear();
    tick();
    EXPECT_EQ(director()->getRunningScene(), next);
    // The change falls between the timers and the visit, so the new scene is drawn in the very
    // tick that asked for it.
    EXPECT_EQ(journal.back(), "b.draw");
    next->release();
}

TEST_F(DirectorTest, FrameStatisticsSwitch) {
    director()->setDisplayStats(true);
    EXPECT_TRUE(director()->isDisplayStats());
    director()->setDisplayStats(false);
    EXPECT_FALSE(director()->isDisplayStats());
}

}  // namespace
