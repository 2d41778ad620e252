/*
 * Follows scene changes made through a transition, from the request to the director until the
 * incoming scene runs on its own. While it lasts, the transition is itself the running scene, so
 * comparing getRunningScene() with the incoming scene tells whether it is over. Requests are
 * carried out by the next tick, and tick(0) brings a transition in without moving its clock. Spies
 * inside the scenes write hooks and draws to one journal, and the tests read the two kinds apart
 * because draws recur with the frames while hooks must come once and in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/MoveTo.h"
#include "engine/action/TargetedAction.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/EngineFixture.h"

using engine::FadeTransition;
using engine::Point;
using engine::Retained;
using engine::Scene;
using engine::TransitionScene;
using testing_support::EngineFixture;
using testing_support::SpyNode;
using Journal = std::vector<std::string>;

namespace {

// A transition that records the progress values it is given.
class ProgressProbe : public TransitionScene {
public:
    // The probe keeps the pointer and appends to the vector on each progress update, so the vector
    // must live until the transition is over.
    static ProgressProbe* create(float duration, Scene* incoming, std::vector<float>* seen) {
        auto* probe = new ProgressProbe(seen);
        probe->initWithDuration(duration, incoming);
        probe->autorelease();
        return probe;
    }

protected:
    void updateTransition(float progress) override { seen_->push_back(progress); }

private:
    explicit ProgressProbe(std::vector<float>* seen) : seen_(seen) {}
    std::vector<float>* seen_;
};

// A transition that slides its incoming scene in with a targeted action run on itself, as a
// sliding subclass does.
class SlideProbe : public TransitionScene {
public:
    static SlideProbe* create(float duration, Scene* incoming) {
        auto* probe = new SlideProbe();
        probe->initWithDuration(duration, incoming);
        probe->autorelease();
        return probe;
    }
    void onEnter() override {
        TransitionScene::onEnter();
        // Puts the scene one window width to the right after the base class has done its own
        // entering work, and before the action starts, since the slide begins from wherever the
        // scene is then.
        getIncomingScene()->setPosition(720, 0);
        // The action runs on the transition but moves the incoming scene. It lasts as long as the
        // transition, so both have to finish in the same tick.
        runAction(engine::TargetedAction::create(getIncomingScene(), engine::MoveTo::create(getDuration(), {0, 0})));
    }
};

class TransitionTest : public EngineFixture {
protected:
    // A scene with a spy child that records the scene's life cycle and its drawing.
    Scene* spyScene(const std::string& label) {
        Scene* scene = Scene::create();
        // The scene itself records nothing. Its spy child enters, exits and dies along with it,
        // and so speaks for it under the given label.
        scene->addChild(SpyNode::create(label, &journal));
        return scene;
    }
    // The journal without the drawing entries.
    Journal hooks() const { return without(".draw"); }
    // The scenes drawn since the last call, then forgets them.
    Journal takeDraws() {
        Journal draws;
        for (const std::string& entry : journal)
            if (entry.find(".draw") != std::string::npos) draws.push_back(entry);
        // Runs after the draws were copied out, and keeps the hooks, so a later hooks() still sees
        // the full life cycle.
        journal = without(".draw");
        return draws;
    }
    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // The spies hold a pointer to this vector, so it is changed in place and must outlast them.
    Journal journal;

private:
    Journal without(const std::string& kind) const {
        Journal kept;
        // The kind is searched for anywhere in an entry, so a label that contained ".draw" would
        // be sorted wrongly.
        for (const std::string& entry : journal)
            if (entry.find(kind) == std::string::npos) kept.push_back(entry);
        return kept;
    }
};

TEST_F(TransitionTest, PushedFadeRunsBothScenesAndEachHookRunsOnce) {
    Scene* first = runScene(spyScene("a"));
    // Drops the entries made while "a" entered, so that the comparisons below start with the
    // transition.
    journal.clear();
    Scene* second = spyScene("b");
    director()->pushScene(FadeTransition::create(1.0f, second));
    tick(0);
    // The covered scene starts to leave and the new one enters as the fade begins.
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter"}));
    EXPECT_TRUE(second->isRunning());
    EXPECT_TRUE(first->isRunning());

    // Three quarters of the one second are over: the transition is still in charge and no further
    // hook has run.
    ticks(3, 0.25f);
    EXPECT_NE(director()->getRunningScene(), second);
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter"}));

    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), second);
    // The outgoing scene finishes its exit before the incoming one is told that its entering is
    // done.
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter", "a.exit", "b.enterDone"}));
    // The covered scene stays on the stack below the new one; the finished transition takes up no
    // place of its own.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_FALSE(first->isRunning());

    // Runs on for a second to show that no hook is repeated once the transition has handed over.
    ticks(4, 0.25f);
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter", "a.exit", "b.enterDone"}));
}

TEST_F(TransitionTest, ReplacingFadeCleansUpTheOutgoingSceneAtTheEndAndLetsItGo) {
    runScene(spyScene("a"));
    journal.clear();
    Scene* second = spyScene("b");
    director()->replaceScene(FadeTransition::create(0.5f, second));
    tick(0);
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter"}));
    ticks(2, 0.25f);
    EXPECT_EQ(director()->getRunningScene(), second);
    // The new scene took the old one's place, so the stack does not grow as it does with a push.
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // The transition held the outgoing scene for drawing; it lets go as it leaves.
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter", "a.exit", "a.cleanup", "a.destroyed", "b.enterDone"}));
}

TEST_F(TransitionTest, FadeCoversTheOutgoingSceneThenUncoversTheIncomingOne) {
    runScene(spyScene("a"));
    journal.clear();
    // The director lets go of the fade when it ends, but the last step and isFinished() are still
    // read from it, so the test holds a reference of its own.
    Retained<FadeTransition> fade(FadeTransition::create(1.0f, spyScene("b"), engine::Colour3::white));
    director()->pushScene(fade.get());
    tick(0);
    EXPECT_EQ(fade->getFadeColour(), engine::Colour3::white);
    EXPECT_EQ(fade->getCoverOpacity(), 0);
    EXPECT_EQ(takeDraws(), (Journal{"a.draw"}));

    struct Step {
        int cover;
        const char* drawn;
    };
    // Steps of a quarter of the duration; the last one ends the fade.
    const Step steps[] = {{128, "a.draw"}, {255, "b.draw"}, {128, "b.draw"}, {0, "b.draw"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.drawn);
        tick(0.25f);
        EXPECT_EQ(fade->getCoverOpacity(), step.cover);
        // Exactly one scene is drawn in a frame: the cover hides the swap, so the two need not be
        // drawn together.
        EXPECT_EQ(takeDraws(), (Journal{step.drawn}));
    }
    EXPECT_TRUE(fade->isFinished());
}

TEST_F(TransitionTest, TransitionTakesNoInputUntilItFinishes) {
    runScene(spyScene("a"));
    int touches = 0, keys = 0;
    auto* touchListener = engine::TouchOneByOneListener::create();
    touchListener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touches;
        return true;
    };
    // A fixed priority ties the listener to no scene, so it does not fall silent merely because
    // "a" is leaving. What stops it has to be the transition.
    dispatcher()->addEventListenerWithFixedPriority(touchListener, 1);
    auto* keyListener = engine::KeyboardListener::create();
    keyListener->onKeyReleased = [&](engine::KeyCode, engine::Event*) { ++keys; };
    dispatcher()->addEventListenerWithFixedPriority(keyListener, 1);

    director()->pushScene(FadeTransition::create(spyScene("b")));
    // Input is tried right after the push and again at three quarters of the fade, and neither may
    // reach a listener.
    tap({100, 100});
    pressKey(engine::KeyCode::Back);
    ticks(3, 0.25f);
    tap({100, 100});
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);

    // The fourth quarter ends the fade, which was created without a duration and lasts one second,
    // and input works again without any call from the test.
    tick(0.25f);
    EXPECT_TRUE(dispatcher()->isEnabled());
    tap({100, 100});
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(TransitionTest, InputSwitchedOffBeforeTheTransitionStaysOffAfterIt) {
    runScene(spyScene("a"));
    // The transition has to remember this state and put it back; one that simply switched input on
    // at its end would fail the check below.
    dispatcher()->setEnabled(false);
    director()->pushScene(FadeTransition::create(0.5f, spyScene("b")));
    ticks(3, 0.25f);
    EXPECT_FALSE(dispatcher()->isEnabled());
}

TEST_F(TransitionTest, PushWithFadeThenPopRevealsTheFirstSceneAndItsTimersGoOn) {
    Scene* first = runScene(spyScene("a"));
    int calls = 0;
    // Given no interval, the timer fires once in each tick in which the scene runs, so calls
    // counts those ticks.
    first->schedule([&](float) { ++calls; }, "count");
    director()->pushScene(FadeTransition::create(spyScene("b")));
    ticks(5, 0.25f);
    journal.clear();
    // The covered scene runs under the fade until it finishes (in the fourth tick, before the
    // timers), then waits.
    EXPECT_EQ(calls, 3);

    director()->popScene();
    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // A pop without a transition does everything in one tick: the top scene exits, is cleaned up
    // and destroyed, and the revealed one enters completely.
    EXPECT_EQ(hooks(), (Journal{"b.exitStart", "b.exit", "b.cleanup", "b.destroyed", "a.enter", "a.enterDone"}));
    // Revealed before the tick's timers run, the covered scene's timer goes on in that tick.
    EXPECT_EQ(calls, 4);
}

TEST_F(TransitionTest, TransitionTakenAwayEarlyGivesInputBackAndCleansUpItsScene) {
    Scene* first = runScene(spyScene("a"));
    director()->pushScene(FadeTransition::create(spyScene("b")));
    // Half of the fade is over: "a" has started its exit without ending it, and "b" has entered
    // without being done.
    ticks(2, 0.25f);
    journal.clear();
    // Takes away the transition itself, since that is the top of the stack while the fade runs.
    director()->popScene();
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), first);
    // The transition did not reach its end, so it has to give input back as it leaves.
    EXPECT_TRUE(dispatcher()->isEnabled());
    // The scene that never arrived leaves for good; the covered one ends its exit and comes back.
    EXPECT_EQ(hooks(),
              (Journal{"a.exit", "b.exitStart", "b.exit", "b.cleanup", "b.destroyed", "a.enter", "a.enterDone"}));
}

TEST_F(TransitionTest, SetUpFailsWithoutAnIncomingSceneOrToTheRunningSceneItself) {
    Scene* running = runScene();
    // A refused set-up gives null from create(), so a caller has to check the result before
    // handing it to the director.
    EXPECT_EQ(FadeTransition::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(FadeTransition::create(1.0f, running), nullptr);
    EXPECT_EQ(TransitionScene::create(1.0f, running), nullptr);
}

TEST_F(TransitionTest, FirstSceneMayArriveThroughATransition) {
    Scene* first = spyScene("a");
    // There is no outgoing scene in this case, and the transition must manage with only the
    // incoming one.
    director()->runWithScene(FadeTransition::create(0.5f, first));
    // Asked for between ticks, the transition's clock starts with the tick it arrives in.
    tick(0.25f);
    EXPECT_NE(director()->getRunningScene(), first);
    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), first);
    // The only hooks are those of the incoming scene, once each.
    EXPECT_EQ(hooks(), (Journal{"a.enter", "a.enterDone"}));
}

TEST_F(TransitionTest, ProgressStepsWithTheClockAndEndsAtOne) {
    struct Case {
        float duration;
        float dt;
        std::vector<float> progress;
    };
    // In the second case the third step would reach 1.125 and is held at 1. With a duration of
    // zero the first tick gives 1 straight away, and no value comes from dividing by zero.
    const Case cases[] = {
        {1.0f, 0.25f, {0.25f, 0.5f, 0.75f, 1.0f}},
        {1.0f, 0.375f, {0.375f, 0.75f, 1.0f}},
        {0.0f, 0.25f, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        runScene();
        std::vector<float> seen;
        Scene* next = Scene::create();
        director()->pushScene(ProgressProbe::create(c.duration, next, &seen));
        // Stops one tick short of the expected number, to show that the transition is not over
        // early; for the zero duration that means no tick at all.
        ticks(static_cast<int>(c.progress.size()) - 1, c.dt);
        EXPECT_NE(director()->getRunningScene(), next);
        tick(c.dt);
        EXPECT_EQ(director()->getRunningScene(), next);
        // Two more ticks must add no values, so the final 1 is reported once.
        ticks(2, c.dt);
        EXPECT_EQ(seen, c.progress);
    }
}

TEST_F(TransitionTest, PlainTransitionDrawsTheIncomingSceneOverTheOutgoingOne) {
    runScene(spyScene("a"));
    director()->pushScene(TransitionScene::create(1.0f, spyScene("b")));
    journal.clear();
    tick(0);
    // Later draws cover earlier ones, so the incoming scene is on top. Unlike the fade, the plain
    // transition draws both scenes in the same frame.
    EXPECT_EQ(takeDraws(), (Journal{"a.draw", "b.draw"}));
}

TEST_F(TransitionTest, TargetedActionOnTheTransitionMovesAnInnerScene) {
    runScene();
    Scene* next = Scene::create();
    director()->pushScene(SlideProbe::create(1.0f, next));
    tick(0);
    tick(0.5f);
    // Half of the slide from 720 to 0 is done: 720 * 0.5 = 360.
    EXPECT_FLOAT_EQ(next->getPositionX(), 360);
    tick(0.5f);
    EXPECT_EQ(director()->getRunningScene(), next);
    // Compared exactly: the action has to set its end point in the tick that ends the transition,
    // not come close to it.
    EXPECT_EQ(next->getPosition(), (Point{0, 0}));
}

TEST_F(TransitionTest, ATransitionEndsOnTheTickItsDurationIsReached) {
    struct Case {
        float duration;
        float dt;
        int ticks;
    };
    // Steps such as 1/60 and 0.1 have no exact float value, so their sum can land just below the
    // duration. The transition must still end on the expected tick and not need one more.
    const Case cases[] = {{1.0f, 1.0f / 60, 60}, {0.3f, 0.1f, 3}, {0.5f, 0.25f, 2}, {1.0f, 1.0f / 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.dt);
        runScene();
        Scene* next = Scene::create();
        director()->replaceScene(FadeTransition::create(c.duration, next));
        int count = 0;
        // The limit of twice the expected ticks ends the loop if the scene does not arrive, and
        // the count then fails the check.
        while (director()->getRunningScene() != next && count < 2 * c.ticks) {
            tick(c.dt);
            ++count;
        }
        EXPECT_EQ(count, c.ticks);
    }
}

TEST_F(TransitionTest, AnActionRunOnTheTransitionKeepsPaceWithItsClock) {
    runScene();
    Scene* next = Scene::create();
    director()->pushScene(SlideProbe::create(1.0f, next));
    // One tick before the end, with a step whose rounding adds up over 59 additions.
    ticks(59, 1.0f / 60);
    EXPECT_NE(director()->getRunningScene(), next);
    tick(1.0f / 60);
    EXPECT_EQ(director()->getRunningScene(), next);
    // The action is run by the transition and gets no further ticks once that is gone. If it
    // lagged behind by a rounding error, the scene would be left short of its place.
    EXPECT_EQ(next->getPosition(), (Point{0, 0}));
}

TEST_F(TransitionTest, APressOpenWhenATransitionStartsIsCancelledForItsHandlers) {
    Scene* first = runScene(spyScene("a"));
    Journal presses;
    auto* listener = engine::TouchOneByOneListener::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        presses.push_back("began");
        return true;
    };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { presses.push_back("ended"); };
    listener->onTouchCancelled = [&](engine::Touch*, engine::Event*) { presses.push_back("cancelled"); };
    // Bound to the first scene, so the listener is usable again when that scene is revealed later
    // on.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, first);
    touchDown({100, 100});
    director()->pushScene(FadeTransition::create(0.5f, spyScene("b")));
    tick(0);
    // The listener claimed the press by returning true, and is told once that it is over instead
    // of waiting for an end that will not come.
    EXPECT_EQ(presses, (Journal{"began", "cancelled"}));
    // The finger lifts during the fade and after it; neither reaches anyone.
    touchUp({100, 100});
    ticks(2, 0.25f);
    // Brings back the scene the listener belongs to, so the second lift is tried with that
    // listener active and must still find no open press.
    director()->popScene();
    tick(0);
    touchUp({100, 100});
    EXPECT_EQ(presses, (Journal{"began", "cancelled"}));
}

TEST_F(TransitionTest, ReplacingWithASceneFromTheStackBringsItUpOnce) {
    Scene* root = runScene(spyScene("root"));
    Scene* top = spyScene("top");
    director()->pushScene(top);
    tick(0);
    journal.clear();
    // The scene asked for already lies under the top one. It must not end up on the stack twice,
    // hence the count of 1 and the single enter below.
    director()->replaceScene(root);
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), root);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(hooks(),
              (Journal{"top.exitStart", "top.exit", "top.cleanup", "top.destroyed", "root.enter", "root.enterDone"}));
    journal.clear();
    // Ending the director takes the scene down through the normal exit. One cleanup and one
    // destruction show that no second entry of it was left behind.
    director()->end();
    tick(0);
    EXPECT_EQ(hooks(), (Journal{"root.exitStart", "root.exit", "root.cleanup", "root.destroyed"}));
}

TEST_F(TransitionTest, ATransitionToASceneFromTheStackArrives) {
    Scene* root = runScene(spyScene("root"));
    director()->pushScene(spyScene("top"));
    tick(0);
    // The same request as a plain replace, but the scene from the stack now arrives inside a
    // transition; afterwards it must again be the only one there.
    director()->replaceScene(FadeTransition::create(0.5f, root));
    ticks(2, 0.25f);
    EXPECT_EQ(director()->getRunningScene(), root);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(TransitionTest, ATransitionCoveredByAPushGoesOnWhenRevealedWithItsSceneIntact) {
    runScene(spyScene("a"));
    Scene* second = spyScene("b");
    int calls = 0;
    second->schedule([&](float) { ++calls; }, "count");
    director()->replaceScene(FadeTransition::create(1.0f, second));
    ticks(2, 0.25f);
    // Covers the transition at half its duration, so it is the transition that has to pause, with
    // both of its scenes inside.
    director()->pushScene(spyScene("popup"));
    tick(0.25f);
    director()->popScene();
    // The clock goes on from 0.5, so two more quarters bring the fade to its end.
    ticks(2, 0.25f);
    EXPECT_EQ(director()->getRunningScene(), second);
    Journal cleanups;
    for (const std::string& entry : hooks())
        if (entry.find("cleanup") != std::string::npos) cleanups.push_back(entry);
    // No cleanup entry for "b": being covered is not the end of the transition, so its incoming
    // scene must not be cleaned up. Only the popped scene and the replaced one are.
    EXPECT_EQ(cleanups, (Journal{"popup.cleanup", "a.cleanup"}));
    const int before = calls;
    // A clean-up would have removed the timer, so one more call in one more tick shows that it is
    // still in place.
    tick(0.25f);
    EXPECT_EQ(calls, before + 1) << "the incoming scene's timers survive the cover";
}

}  // namespace
