/*
 * Drives the host glue with the calls a host makes for attributes, surfaces, frames, touches, keys
 * and pauses, and checks what reaches the application. The first contextAttributes call runs the
 * start hook, which makes a ProbeApplication; a surface and a frame then bring it to its launch.
 * The probe writes events to a journal and frame times to a list, which the tests compare. Input
 * is queued until the next frame, so a test draws one before it looks. Glue, director and
 * application are global, and TearDown takes them down after each test.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/glue/HostGlue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

// The application this program's start hook makes: it records what the host glue does to it,
// and its scene records the touches, keys and frame steps that reach it.
class ProbeApplication : public engine::Application {
public:
    // Counts runs of the start hook across instances; SetUp puts it back to 0 for each test.
    static int made;

    // Green, alpha, depth and stencil all differ, so a mix-up among them shows when the record is
    // compared.
    void initContextAttributes() override {
        engine::ContextAttributes attributes;
        attributes.red = 5;
        attributes.green = 6;
        attributes.blue = 5;
        attributes.alpha = 0;
        attributes.depth = 16;
        attributes.stencil = 1;
        setContextAttributes(attributes);
    }
    bool onLaunch() override {
        engine::Director* director = engine::Director::getInstance();
        // Read before the design resolution is set, to show that the surface size is already known
        // at launch.
        frameAtLaunch = director->getView()->getFrameSize();
        // The height stays at 1280 units and the width follows the frame's shape: a 360 × 640
        // frame gives 720 × 1280, two units per pixel.
        director->getView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
        engine::Scene* scene = engine::Scene::create();
        auto* touches = engine::TouchOneByOneListener::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            journal.push_back("began " + point(t->getLocation()));
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            journal.push_back("moved " + point(t->getLocation()));
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            journal.push_back("ended " + point(t->getLocation()));
        };
        touches->onTouchCancelled = [this](engine::Touch*, engine::Event*) { journal.push_back("cancelled"); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = engine::KeyboardListener::create();
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            // Anything other than Back is written as menu, which is enough because the glue passes
            // on only these two keys.
            journal.push_back(code == engine::KeyCode::Back ? "back" : "menu");
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        scene->schedule([this](float dt) { steps.push_back(dt); }, "steps");
        director->runWithScene(scene);
        ++launches;
        return true;
    }
    void onEnterBackground() override {
        journal.push_back("background");
        engine::Director::getInstance()->stopAnimation();
    }
    void onEnterForeground() override {
        journal.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }
    void onScreenSizeChanged(int width, int height) override {
        journal.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }

    // Cuts the coordinates to whole numbers, so positions can be compared as exact text.
    static std::string point(engine::Point p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    int launches = 0;
    engine::Size frameAtLaunch;
    std::vector<std::string> journal;
    std::vector<float> steps;
};

int ProbeApplication::made = 0;

}  // namespace

// Stands outside the unnamed namespace so that the glue can link to it. The new object is not
// stored here: the tests find it through Application::getInstance(), and TearDown deletes it.
void applicationStartHook(JNIEnv*, jobject) {
    ++ProbeApplication::made;
    new ProbeApplication();
}

namespace {

using engine::HostGlue;
// 16 ms in nanoseconds, which the scene sees as a step of 0.016 seconds.
constexpr std::int64_t frameNanos = 16'000'000;

class HostGlueTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ProbeApplication::made = 0;
    }
    void TearDown() override {
        glue().reset();
        engine::Director::destroyInstance();
        // Deleting null does nothing, which covers the test where the game has already ended and
        // taken its application with it.
        delete engine::Application::getInstance();
        EngineFixture::TearDown();
    }

    HostGlue& glue() { return HostGlue::instance(); }
    // Use it only between the start and the end of the game, since it dereferences the instance
    // without a check.
    ProbeApplication& app() { return *static_cast<ProbeApplication*>(engine::Application::getInstance()); }

    // Started and launched on a 360 × 640 surface, with the first frame drawn.
    void launch() {
        // The start has to come before the surface: a surface that arrives earlier is only logged
        // and does not lead to a launch.
        glue().contextAttributes(nullptr, nullptr);
        glue().surfaceCreated(360, 640);
        ASSERT_TRUE(glue().drawFrame(now));
    }
    // Moves the clock by the given time, which may be negative, and passes on the glue's answer
    // whether the game still runs.
    bool nextFrame(std::int64_t after = frameNanos) {
        now += after;
        return glue().drawFrame(now);
    }

    // Starts away from zero, so a first step wrongly measured from zero would not come out as 0.
    std::int64_t now = 5'000'000'000;
};

TEST_F(HostGlueTest, TheStartRunsTheHookOnceAndGivesTheAttributesInRecordOrder) {
    EXPECT_EQ(glue().contextAttributes(nullptr, nullptr), (std::array<int, 6>{5, 6, 5, 0, 16, 1}));
    // A second request gives the same record without running the hook again.
    EXPECT_EQ(glue().contextAttributes(nullptr, nullptr), (std::array<int, 6>{5, 6, 5, 0, 16, 1}));
    EXPECT_EQ(ProbeApplication::made, 1);
}

TEST_F(HostGlueTest, NothingLaunchesOrDrawsBeforeTheStartAndTheSurface) {
    testing_support::LogCapture log;
    EXPECT_FALSE(glue().drawFrame(now)) << "no surface yet";
    glue().surfaceCreated(360, 640);
    EXPECT_TRUE(log.contains("before the application was started"));
    glue().contextAttributes(nullptr, nullptr);
    glue().pause();
    glue().resume();
    // The surface above came too early and is not made up for by the later start, so there is
    // still nothing to draw on.
    EXPECT_FALSE(glue().drawFrame(now));
    EXPECT_EQ(app().launches, 0);
    EXPECT_TRUE(app().journal.empty()) << "background and foreground wait for the launch";
}

TEST_F(HostGlueTest, TheFirstSurfaceLaunchesOnItsSizeAndLaterOnesOnlyResize) {
    launch();
    EXPECT_EQ(app().frameAtLaunch, engine::Size(360, 640));
    glue().surfaceChanged(480, 800);
    glue().surfaceCreated(720, 1280);
    EXPECT_EQ(app().launches, 1);
    // A changed surface and a newly created one both arrive as a size change; the launch itself
    // writes no size entry.
    EXPECT_EQ(app().journal, (std::vector<std::string>{"size 480x800", "size 720x1280"}));
    EXPECT_EQ(director()->getView()->getFrameSize(), engine::Size(720, 1280));
    EXPECT_EQ(director()->getWinSize().height, 1280) << "the design resolution follows the new frame";
}

TEST_F(HostGlueTest, FramesStepByTheHostClockClampedAsOnTheDesktop) {
    launch();
    nextFrame();
    nextFrame(5'000'000'000);  // the host held the frames back
    nextFrame(-frameNanos);    // a clock that steps back
    // One step from the frame in launch() and three from the calls above: 0, 16 ms, five seconds
    // cut to maxStep, and a negative time raised to 0.
    ASSERT_EQ(app().steps.size(), 4u);
    EXPECT_FLOAT_EQ(app().steps[0], 0.0f) << "the first frame takes no time";
    EXPECT_FLOAT_EQ(app().steps[1], 0.016f);
    EXPECT_FLOAT_EQ(app().steps[2], engine::FrameClock::maxStep);
    EXPECT_FLOAT_EQ(app().steps[3], 0.0f);
}

TEST_F(HostGlueTest, TouchesFromAnotherThreadReachTheSceneAtTheNextFrame) {
    launch();
    std::thread host([this] {
        glue().touchBegan(3, 100, 600);
        glue().touchMoved(3, 110, 590);
        glue().touchEnded(3, 120, 580);
        glue().touchBegan(4, 10, 10);
        glue().touchCancelled(4, 10, 10);
    });
    // Joining first means that all five calls are queued and that the journal is not read while
    // the other thread runs.
    host.join();
    EXPECT_TRUE(app().journal.empty()) << "queued for the main thread";
    // Pixels double and y turns over: (100, 600) becomes x = 200 and y = 1280 − 1200 = 80, and
    // (10, 10) becomes 20,1260.
    nextFrame();
    // Surface pixels (y down) at half the design scale.
    EXPECT_EQ(app().journal, (std::vector<std::string>{"began 200,80", "moved 220,100", "ended 240,120",
                                                       "began 20,1260", "cancelled"}));
}

TEST_F(HostGlueTest, TheBackAndMenuKeysReachTheGameAndOtherKeysStayWithTheHost) {
    launch();
    EXPECT_TRUE(glue().keyPressed(HostGlue::hostKeyBack));
    EXPECT_TRUE(glue().keyPressed(HostGlue::hostKeyMenu));
    // A code that is neither of the two constants is refused, which leaves the key to the host.
    EXPECT_FALSE(glue().keyPressed(24));
    nextFrame();
    EXPECT_EQ(app().journal, (std::vector<std::string>{"back", "menu"}));
}

TEST_F(HostGlueTest, PauseAndResumeRunTheHandlersOncePerChangeAndTheTimeAwayDoesNotCount) {
    launch();
    glue().pause();
    glue().pause();
    // The animation is stopped, so this frame moves the clock on but adds no step.
    nextFrame();
    glue().resume();
    glue().resume();
    // A minute passes on the clock, yet the first frame after the return counts as 0, so the list
    // holds launch's 0 and this one.
    nextFrame(60'000'000'000);
    EXPECT_EQ(app().journal, (std::vector<std::string>{"background", "foreground"}));
    ASSERT_EQ(app().steps.size(), 2u) << "the paused frame moved nothing";
    EXPECT_FLOAT_EQ(app().steps[1], 0.0f);
}

TEST_F(HostGlueTest, AFrameSaysWhenTheGameHasEndedAndTakesItDown) {
    launch();
    EXPECT_TRUE(nextFrame());
    engine::Director::getInstance()->end();
    // end() only asks for the end; the next frame carries it out and answers false.
    EXPECT_FALSE(nextFrame());
    EXPECT_EQ(engine::Application::getInstance(), nullptr) << "the application's destructor ran";
    EXPECT_EQ(engine::Director::existingInstance(), nullptr);
    EXPECT_FALSE(nextFrame());
    // A host may still send events after the end. Both calls must return without reaching for the
    // deleted application.
    glue().pause();
    glue().touchBegan(0, 1, 1);
}

}  // namespace
