/*
 * Checks a background strip of two pictures that scrolls endlessly: its layout, the jump of a
 * picture that has left the window, stopping and starting, and a timed speed-up that changes the
 * time scale of the whole scheduler. Time moves only through tick(), so expected positions are
 * worked out as the starting centre minus speed times seconds. Most tests get a moving control
 * from running() and read the picture centres with first() and second().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/base/ReleasePool.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/CBackgroundControl.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

namespace {

using engine::Point;
using engine::Size;

// A portrait window of 720 × 1280 design points with a running scene.
class CBackgroundControlTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        // As wide as the window, so two copies laid across have their centres at 360 and 1080.
        picture("wide.png", 720, 400);
        picture("tall.png", 300, 400);
        scene = runScene();
    }

    // A started control of two copies of the picture, in the scene.
    CBackgroundControl* running(const char* picture, CBackgroundControl::EBgDirection direction) {
        CBackgroundControl* control = CBackgroundControl::create(picture, picture, direction);
        scene->addChild(control);
        control->start();
        // A frame of no length after start(), so that the next tick(t) moves the pictures by the
        // full speed times t.
        tick(0);
        return control;
    }

    float timeScale() const { return director()->getScheduler()->getTimeScale(); }

    static Point first(const CBackgroundControl* control) { return control->getFirstSprite()->getPosition(); }
    static Point second(const CBackgroundControl* control) { return control->getSecondSprite()->getPosition(); }

    engine::Scene* scene = nullptr;
};

TEST_F(CBackgroundControlTest, LaysThePicturesEndToEndAlongTheDirection) {
    CBackgroundControl* across = CBackgroundControl::create("wide.png", "tall.png", CBackgroundControl::Horizontal);
    EXPECT_EQ(first(across), Point(360, 640));
    // The second picture begins where the first ends, at 720, and its centre lies half of its own
    // 300 further on.
    EXPECT_EQ(second(across), Point(720 + 150, 640));
    EXPECT_EQ(across->getContentSize(), Size(1020, 400));

    CBackgroundControl* down = CBackgroundControl::create("wide.png", "tall.png", CBackgroundControl::Vertical);
    EXPECT_EQ(first(down), Point(360, 200));
    EXPECT_EQ(second(down), Point(360, 400 + 200));
    EXPECT_EQ(down->getContentSize(), Size(720, 800));
    EXPECT_EQ(down->getMoveSpeed(), 500);
}

TEST_F(CBackgroundControlTest, AutomaticDirectionFollowsTheWindowsShape) {
    struct Case {
        const char* name;
        Size window;
        // Held as a number and cast on use, so that a case can pass 3, which the control keeps as
        // it is and moves along x. 0 asks for the automatic choice.
        int direction;
        CBackgroundControl::EBgDirection resolved;
        bool movesAlongX;
    };
    const Case cases[] = {
        {"portrait, automatic", Size(720, 1280), 0, CBackgroundControl::Vertical, false},
        {"square, automatic", Size(800, 800), 0, CBackgroundControl::Vertical, false},
        {"landscape, automatic", Size(1280, 720), 0, CBackgroundControl::Horizontal, true},
        {"portrait, three", Size(720, 1280), 3, static_cast<CBackgroundControl::EBgDirection>(3), true},
    };
    for (const Case& c : cases) {
        // The window's shape has to be set before the control is created, because the automatic
        // direction depends on it.
        setScreen(c.window, c.window);
        CBackgroundControl* control = running("wide.png", static_cast<CBackgroundControl::EBgDirection>(c.direction));
        EXPECT_EQ(control->getDirection(), c.resolved) << c.name;
        const Point before = first(control);
        tick(0.25f);
        const Point moved = before - first(control);
        // At the default speed of 500, a quarter of a second is 125 points.
        EXPECT_EQ(moved, c.movesAlongX ? Point(125, 0) : Point(0, 125)) << c.name;
        control->removeFromParent();
    }
}

TEST_F(CBackgroundControlTest, MovesBySpeedTimesFrameTime) {
    CBackgroundControl* control = running("wide.png", CBackgroundControl::Horizontal);
    tick(1.0f / 60);
    EXPECT_NEAR(first(control).x, 360 - 500.0f / 60, 1e-3);
    EXPECT_NEAR(second(control).x, 1080 - 500.0f / 60, 1e-3);
    EXPECT_EQ(first(control).y, 640);
}

TEST_F(CBackgroundControlTest, AHorizontalStripNeverShowsAGap) {
    CBackgroundControl* control = running("wide.png", CBackgroundControl::Horizontal);
    // 512 × 0.125 is exactly 64 points a frame, so the positions carry no rounding and can be
    // compared with EXPECT_EQ.
    control->setMoveSpeed(512);
    int jumps = 0;
    float lastFirst = first(control).x;
    for (int frame = 0; frame < 100; ++frame) {
        tick(0.125f);
        // The two pictures stay one width apart, and whichever is left is never wholly off screen.
        EXPECT_EQ(std::fabs(first(control).x - second(control).x), 720) << frame;
        // A picture 720 wide with its centre at -360 has its right edge at 0; any lower and it
        // would be wholly outside.
        EXPECT_GE(std::min(first(control).x, second(control).x), -360) << frame;
        // Movement only lowers x, so a rise means that the picture has jumped behind the other
        // one.
        if (first(control).x > lastFirst) {
            ++jumps;
            EXPECT_EQ(first(control).x, second(control).x + 720) << frame;
        }
        lastFirst = first(control).x;
    }
    // 100 frames of 64 points are 6400 points: the first picture goes round four times.
    EXPECT_EQ(jumps, 4);
}

TEST_F(CBackgroundControlTest, AHorizontalPictureJumpsOnlyPastTheEdgeAVerticalOneAtIt) {
    CBackgroundControl* across = running("wide.png", CBackgroundControl::Horizontal);
    across->setMoveSpeed(360);
    tick(1);
    tick(1);
    EXPECT_EQ(first(across).x, -360);  // exactly at the edge: stays
    tick(1);
    // The third second would take it to -720, past the edge, so it goes behind the second picture:
    // 0 + 720.
    EXPECT_EQ(first(across).x, second(across).x + 720);

    CBackgroundControl* down = running("wide.png", CBackgroundControl::Vertical);
    down->setMoveSpeed(400);
    tick(1);
    // The first picture's centre reached -200, half its height, and went behind the second.
    EXPECT_EQ(second(down).y, 200);
    EXPECT_EQ(first(down).y, 600);
}

TEST_F(CBackgroundControlTest, StopFreezesThePicturesAndStartContinues) {
    CBackgroundControl* control = CBackgroundControl::create("wide.png", "wide.png", CBackgroundControl::Horizontal);
    scene->addChild(control);
    tick(0.5f);
    EXPECT_EQ(first(control).x, 360);  // created stopped

    control->start();
    tick(0);
    tick(0.5f);
    EXPECT_EQ(first(control).x, 110);
    control->stop();
    // Stopping pauses the sprites themselves, not just their movement.
    EXPECT_TRUE(control->getFirstSprite()->isPaused());
    tick(0.5f);
    EXPECT_EQ(first(control).x, 110);
    control->start();
    EXPECT_FALSE(control->getFirstSprite()->isPaused());
    tick(0);
    tick(0.25f);
    // 110 - 500 × 0.25; the half second spent stopped is not made up.
    EXPECT_EQ(first(control).x, -15);
}

TEST_F(CBackgroundControlTest, ASpeedUpRunsTheGameFasterForRealSecondsThenRunsTheEndAction) {
    CBackgroundControl* control = running("wide.png", CBackgroundControl::Horizontal);
    // Records the time scale at the moment the end action runs, which shows whether it comes
    // before or after the reset.
    std::vector<float> scalesAtEnd;
    control->setSpeedUpEndCall(engine::CallFunction::create([&] { scalesAtEnd.push_back(timeScale()); }));
    control->setMoveSpeed(100);
    control->speedUpByTime(2, 3);
    EXPECT_EQ(timeScale(), 3);

    tick(0.5f);
    EXPECT_EQ(first(control).x, 360 - 150);  // three times the distance
    tick(0.5f);
    tick(0.5f);
    // 1.5 real seconds have passed, which is 4.5 of game time. Nothing has ended yet, so the 2
    // seconds are counted in real time.
    EXPECT_TRUE(scalesAtEnd.empty());
    EXPECT_EQ(timeScale(), 3);
    tick(0.5f);
    // The end action runs while the game is still fast, then the speed comes back.
    EXPECT_EQ(scalesAtEnd, std::vector<float>{3});
    EXPECT_EQ(timeScale(), 1);
    tick(4);
    EXPECT_EQ(scalesAtEnd.size(), 1u);
}

TEST_F(CBackgroundControlTest, LeavingTheSceneEndsASpeedUpWithoutTheEndAction) {
    // Keeps the control alive while it is out of the scene.
    engine::Retained<CBackgroundControl> control(running("wide.png", CBackgroundControl::Horizontal));
    int ends = 0;
    control->setSpeedUpEndCall(engine::CallFunction::create([&] { ++ends; }));
    control->speedUpByTime(2, 3);
    tick(0.5f);
    // Removed without cleanup, so the time scale has to come back through leaving the scene alone.
    control->removeFromParentAndCleanup(false);
    EXPECT_EQ(timeScale(), 1);

    // Back in a scene, the old speed-up stays over.
    scene->addChild(control.get());
    // Five seconds in all, well past the 2 that the speed-up was given.
    ticks(10, 0.5f);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(CBackgroundControlTest, NewPicturesAreLaidOutAgainAndMissingFilesKeepTheOld) {
    CBackgroundControl* control = CBackgroundControl::create("wide.png", "wide.png", CBackgroundControl::Horizontal);
    control->setImage("tall.png", "missing.png");
    EXPECT_EQ(control->getFirstSprite()->getContentSize(), Size(300, 400));
    EXPECT_EQ(control->getSecondSprite()->getContentSize(), Size(720, 400));
    EXPECT_EQ(control->getFirstSprite()->getSpriteFrame()->getTexture(), brx_GetSpriteFrame("tall.png")->getTexture());
    // The layout follows the new sizes: 300 / 2 for the first centre, and 300 + 720 / 2 for the
    // second.
    EXPECT_EQ(first(control), Point(150, 640));
    EXPECT_EQ(second(control), Point(300 + 360, 640));
    EXPECT_EQ(control->getContentSize(), Size(1020, 400));

    control->setFlipedX(true);
    EXPECT_TRUE(control->getFirstSprite()->isFlippedX());
    EXPECT_TRUE(control->getSecondSprite()->isFlippedX());
}

TEST_F(CBackgroundControlTest, TheEndActionIsRetainedUntilTheControlGoes) {
    engine::Retained<engine::CallFunction> end(engine::CallFunction::create([] {}));
    // Drops the pool's reference from create(), so that the count taken next is the test's own.
    engine::ReleasePool::instance().drain();
    const unsigned alone = end->referenceCount();
    CBackgroundControl* control = CBackgroundControl::create("wide.png", "wide.png", CBackgroundControl::Vertical);
    control->retain();
    control->setSpeedUpEndCall(end.get());
    // Setting the same action again must neither add a second reference nor lose the first.
    control->setSpeedUpEndCall(end.get());
    EXPECT_EQ(control->getSpeedUpEndCall(), end.get());
    EXPECT_EQ(end->referenceCount(), alone + 1);
    // Gives back the test's reference; the drain below then drops the pool's, which is the last,
    // and the control lets go of the action.
    control->release();
    engine::ReleasePool::instance().drain();
    EXPECT_EQ(end->referenceCount(), alone);
}

}  // namespace
