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
        getIncomingScene()->setPosition(720, 0);
        runAction(engine::TargetedAction::create(getIncomingScene(), engine::MoveTo::create(getDuration(), {0, 0})));
    }
};

class TransitionTest : public EngineFixture {
protected:
    // A scene with a spy child that records the scene's life cycle and its drawing.
    Scene* spyScene(const std::string& label) {
        Scene* scene = Scene::create();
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
        journal = without(".draw");
        return draws;
    }
    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    Journal journal;

private:
    Journal without(const std::string& kind) const {
        Journal kept;
        for (const std::string& entry : journal)
            if (entry.find(kind) == std::string::npos) kept.push_back(entry);
        return kept;
    }
};

TEST_F(TransitionTest, PushedFadeRunsBothScenesAndEachHookRunsOnce) {
    Scene* first = runScene(spyScene("a"));
    journal.clear();
    Scene* second = spyScene("b");
    director()->pushScene(FadeTransition::create(1.0f, second));
    tick(0);
    // The covered scene starts to leave and the new one enters as the fade begins.
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter"}));
    EXPECT_TRUE(second->isRunning());
    EXPECT_TRUE(first->isRunning());

    ticks(3, 0.25f);
    EXPECT_NE(director()->getRunningScene(), second);
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter"}));

    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter", "a.exit", "b.enterDone"}));
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_FALSE(first->isRunning());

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
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // The transition held the outgoing scene for drawing; it lets go as it leaves.
    EXPECT_EQ(hooks(), (Journal{"a.exitStart", "b.enter", "a.exit", "a.cleanup", "a.destroyed", "b.enterDone"}));
}

TEST_F(TransitionTest, FadeCoversTheOutgoingSceneThenUncoversTheIncomingOne) {
    runScene(spyScene("a"));
    journal.clear();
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
    dispatcher()->addEventListenerWithFixedPriority(touchListener, 1);
    auto* keyListener = engine::KeyboardListener::create();
    keyListener->onKeyReleased = [&](engine::KeyCode, engine::Event*) { ++keys; };
    dispatcher()->addEventListenerWithFixedPriority(keyListener, 1);

    director()->pushScene(FadeTransition::create(spyScene("b")));
    tap({100, 100});
    pressKey(engine::KeyCode::Back);
    ticks(3, 0.25f);
    tap({100, 100});
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);

    tick(0.25f);
    EXPECT_TRUE(dispatcher()->isEnabled());
    tap({100, 100});
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(TransitionTest, InputSwitchedOffBeforeTheTransitionStaysOffAfterIt) {
    runScene(spyScene("a"));
    dispatcher()->setEnabled(false);
    director()->pushScene(FadeTransition::create(0.5f, spyScene("b")));
    ticks(3, 0.25f);
    EXPECT_FALSE(dispatcher()->isEnabled());
}

TEST_F(TransitionTest, PushWithFadeThenPopRevealsTheFirstSceneAndItsTimersGoOn) {
    Scene* first = runScene(spyScene("a"));
    int calls = 0;
    first->schedule([&](float) { ++calls; }, "count");
    director()->pushScene(FadeTransition::create(spyScene("b")));
    ticks(5, 0.25f);
    journal.clear();
    // The covered scene runs under the fade until it finishes, then waits.
    EXPECT_EQ(calls, 4);

    director()->popScene();
    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(hooks(), (Journal{"b.exitStart", "b.exit", "b.cleanup", "b.destroyed", "a.enter", "a.enterDone"}));
    // Revealed before the tick's timers run, the covered scene's timer goes on in that tick.
    EXPECT_EQ(calls, 5);
}

TEST_F(TransitionTest, TransitionTakenAwayEarlyGivesInputBackAndCleansUpItsScene) {
    Scene* first = runScene(spyScene("a"));
    director()->pushScene(FadeTransition::create(spyScene("b")));
    ticks(2, 0.25f);
    journal.clear();
    director()->popScene();
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(dispatcher()->isEnabled());
    // The scene that never arrived leaves for good; the covered one ends its exit and comes back.
    EXPECT_EQ(hooks(),
              (Journal{"a.exit", "b.exitStart", "b.exit", "b.cleanup", "b.destroyed", "a.enter", "a.enterDone"}));
}

TEST_F(TransitionTest, SetUpFailsWithoutAnIncomingSceneOrToTheRunningSceneItself) {
    Scene* running = runScene();
    EXPECT_EQ(FadeTransition::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(FadeTransition::create(1.0f, running), nullptr);
    EXPECT_EQ(TransitionScene::create(1.0f, running), nullptr);
}

TEST_F(TransitionTest, FirstSceneMayArriveThroughATransition) {
    Scene* first = spyScene("a");
    director()->runWithScene(FadeTransition::create(0.5f, first));
    ticks(2, 0.25f);
    EXPECT_NE(director()->getRunningScene(), first);
    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(hooks(), (Journal{"a.enter", "a.enterDone"}));
}

TEST_F(TransitionTest, ProgressStepsWithTheClockAndEndsAtOne) {
    struct Case {
        float duration;
        float dt;
        std::vector<float> progress;
    };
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
        tick(0);
        ticks(static_cast<int>(c.progress.size()) - 1, c.dt);
        EXPECT_NE(director()->getRunningScene(), next);
        tick(c.dt);
        EXPECT_EQ(director()->getRunningScene(), next);
        ticks(2, c.dt);
        EXPECT_EQ(seen, c.progress);
    }
}

TEST_F(TransitionTest, PlainTransitionDrawsTheIncomingSceneOverTheOutgoingOne) {
    runScene(spyScene("a"));
    director()->pushScene(TransitionScene::create(1.0f, spyScene("b")));
    journal.clear();
    tick(0);
    EXPECT_EQ(takeDraws(), (Journal{"a.draw", "b.draw"}));
}

TEST_F(TransitionTest, TargetedActionOnTheTransitionMovesAnInnerScene) {
    runScene();
    Scene* next = Scene::create();
    director()->pushScene(SlideProbe::create(1.0f, next));
    tick(0);
    tick(0.5f);
    EXPECT_FLOAT_EQ(next->getPositionX(), 360);
    tick(0.5f);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(next->getPosition(), (Point{0, 0}));
}

}  // namespace
