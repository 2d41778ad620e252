/*
 * Plays frame animations on a sprite in a running scene, moves time on by hand with tick, and
 * reads the frame shown from the sprite's width. The fixture loads a sheet into the sprite frame
 * cache, and the helpers build animations from frames looked up there by name. With the usual
 * delay of 0.1 s, frame n (counted from 0) is due from n * 0.1 s on, so the ticks add up to times
 * between those edges. Other tests cover the animation cache and who keeps animations and frames
 * alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxFixture.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/FrameAnimation.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "support/PictureFixtures.h"

namespace gfx_test {
namespace {

using engine::Animation;
using engine::AnimationCache;
using engine::FrameAnimation;
using engine::Retained;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;

// A sheet of three bird frames of different widths (so the shown frame reads off the content
// size) and a resting frame, and a running scene with a sprite showing the resting frame.
class FrameAnimationTest : public GfxFixture {
protected:
    // The order matters: the sheet needs the temporary folder made by the base SetUp, and the
    // sprite needs the frames already in the cache.
    void SetUp() override {
        GfxFixture::SetUp();
        testing_support::writeSheet(folder(), "bird",
                                    testing_support::framesInRow({{"bird_1.png", Size(10, 8)},
                                                                  {"bird_2.png", Size(20, 8)},
                                                                  {"bird_3.png", Size(30, 8)},
                                                                  {"rest.png", Size(5, 5)}},
                                                                 true));
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bird.plist"));
        scene = runScene();
        sprite = Sprite::createWithSpriteFrameName("rest.png");
        scene->addChild(sprite);
    }

    // Looks the frame up in the cache at each call, so it has to be used before a test clears that
    // cache.
    static SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // The result is auto-released, so a test that drains the pool has to hold it in a Retained
    // first.
    static Animation* birdAnimation(float delay, bool restore, unsigned loops = 1) {
        Animation* animation =
            Animation::create({frame("bird_1.png"), frame("bird_2.png"), frame("bird_3.png")}, delay, loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    // The width of the frame shown, which names it: 10, 20, 30 for the birds, 5 at rest.
    float shownWidth() const { return sprite->getContentSize().width; }

    engine::Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(FrameAnimationTest, LastsTheFramesTimesTheirDelay) {
    // Duration is frames * delay * loops: 3 * 0.075 = 0.225 s, and 3 * 0.1 * 2 = 0.6 s. Without an
    // animation there is no action either.
    EXPECT_FLOAT_EQ(FrameAnimation::create(birdAnimation(0.075f, false))->getDuration(), 0.225f);
    EXPECT_FLOAT_EQ(FrameAnimation::create(birdAnimation(0.1f, false, 2))->getDuration(), 0.6f);
    EXPECT_EQ(FrameAnimation::create(nullptr), nullptr);
}

// The width after the end is 5 when the resting frame comes back and 30 when bird_3 stays.
struct RestoreCase {
    bool restore;
    float widthAfterwards;
};

class FrameAnimationRestoreTest : public FrameAnimationTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(FrameAnimationRestoreTest, StepsThroughTheFramesOnSteppedTime) {
    sprite->runAction(FrameAnimation::create(birdAnimation(0.1f, GetParam().restore)));
    // Starting the action changes nothing yet; the resting frame stays until the first tick.
    EXPECT_EQ(shownWidth(), 5);
    tick(0.05f);  // the first step shows the first frame
    EXPECT_EQ(shownWidth(), 10);
    tick(0.04f);
    EXPECT_EQ(shownWidth(), 10);
    tick(0.06f);  // 0.15 s
    EXPECT_EQ(shownWidth(), 20);
    tick(0.1f);  // 0.25 s
    EXPECT_EQ(shownWidth(), 30);
    // At 0.25 s of 0.3 s the last frame is showing but still has time to run, so the action must
    // not have finished.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    tick(0.1f);  // past the end
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownWidth(), GetParam().widthAfterwards);
    // Compares the frame itself, as the width says no more than its size.
    EXPECT_TRUE(GetParam().restore ? sprite->isFrameDisplayed(frame("rest.png"))
                                   : sprite->isFrameDisplayed(frame("bird_3.png")));
}

INSTANTIATE_TEST_SUITE_P(Flag, FrameAnimationRestoreTest,
                         ::testing::Values(RestoreCase{true, 5}, RestoreCase{false, 30}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) {
                             // The text becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(info.param.restore ? "Restores" : "KeepsLastFrame");
                         });

TEST_F(FrameAnimationTest, RestoringTheFrameKeepsTheFlips) {
    // The flip is set before the action starts, so putting the resting frame back at the end must
    // not reset it.
    sprite->setFlippedX(true);
    sprite->runAction(FrameAnimation::create(birdAnimation(0.1f, true)));
    tick(0.15f);
    EXPECT_EQ(shownWidth(), 20);
    tick(0.2f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("rest.png")));
    EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(FrameAnimationTest, LoopsStartAgainFromTheFirstFrame) {
    sprite->runAction(FrameAnimation::create(birdAnimation(0.1f, false, 2)));
    // The running times are 0.05, 0.15, 0.25, 0.35, 0.45, 0.55 and 0.65 s. At 0.35 s the second
    // loop is 0.05 s old and shows bird_1 again; 0.65 s is past the 0.6 s total, so bird_3 stays.
    const std::vector<std::pair<float, float>> steps = {{0.05f, 10}, {0.1f, 20}, {0.1f, 30}, {0.1f, 10},
                                                        {0.1f, 20},  {0.1f, 30}, {0.1f, 30}};
    for (const auto& [dt, width] : steps) {
        tick(dt);
        EXPECT_EQ(shownWidth(), width) << "after " << director()->getTotalFrames() << " ticks";
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameAnimationTest, DelayUnitsLengthenAFrame) {
    Animation* animation = Animation::create();
    // The first frame lasts three units and the second one, so the duration is 4 * 0.1 = 0.4 s and
    // the change falls at 0.3 s. The null frame is not counted, and the delay may be set after the
    // frames are added.
    animation->addSpriteFrame(frame("bird_1.png"), 3);
    animation->addSpriteFrame(frame("bird_2.png"));
    animation->addSpriteFrame(nullptr);
    animation->setDelayPerUnit(0.1f);
    EXPECT_EQ(animation->getFrameCount(), 2u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    sprite->runAction(FrameAnimation::create(animation));
    tick(0.25f);
    EXPECT_EQ(shownWidth(), 10);
    tick(0.1f);
    EXPECT_EQ(shownWidth(), 20);
}

TEST_F(FrameAnimationTest, AJumpOverSeveralFramesShowsTheLastOneDue) {
    sprite->runAction(FrameAnimation::create(birdAnimation(0.1f, false)));
    // One step goes straight to 0.25 s, where the third frame is due; the two before it are
    // skipped and not caught up one per tick.
    tick(0.25f);
    EXPECT_EQ(shownWidth(), 30);
}

TEST_F(FrameAnimationTest, ReversePlaysTheFramesBackwards) {
    FrameAnimation* forward = FrameAnimation::create(birdAnimation(0.1f, false));
    // The reversed action runs the frames as 30, 20, 10, with the same edges at 0.1 and 0.2 s.
    sprite->runAction(forward->reverse());
    tick(0.05f);
    EXPECT_EQ(shownWidth(), 30);
    tick(0.1f);
    EXPECT_EQ(shownWidth(), 20);
    tick(0.1f);
    EXPECT_EQ(shownWidth(), 10);
}

TEST_F(FrameAnimationTest, ClonesRunOnTheirOwn) {
    FrameAnimation* original = FrameAnimation::create(birdAnimation(0.1f, true));
    Sprite* other = Sprite::createWithSpriteFrameName("rest.png");
    scene->addChild(other);
    sprite->runAction(original);
    // Off the frames' edges: at an edge itself the next frame's time has come.
    tick(0.12f);
    // The clone is taken 0.12 s into the run but starts from zero. After the next tick the
    // original is at 0.17 s on bird_2 and the clone at 0.05 s on bird_1.
    other->runAction(original->clone());
    tick(0.05f);
    EXPECT_EQ(shownWidth(), 20);
    EXPECT_EQ(other->getContentSize().width, 10);
}

TEST_F(FrameAnimationTest, OnANodeThatIsNoSpriteItOnlyRunsItsTime) {
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(FrameAnimation::create(birdAnimation(0.1f, true)));
    // Two ticks make 0.4 s, past the 0.3 s duration. The action must end by time alone, with no
    // frame to show or restore.
    tick(0.2f);
    tick(0.2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getContentSize(), Size());
}

TEST_F(FrameAnimationTest, TheCacheKeepsAnimationsByName) {
    AnimationCache* cache = AnimationCache::getInstance();
    // Held by the test, so that it outlives its replacement in the cache and its count can still
    // be read.
    Retained<Animation> first(birdAnimation(0.1f, false));
    cache->addAnimation(first.get(), "minigame/BirdFly/bird_0");
    EXPECT_EQ(cache->getAnimation("minigame/BirdFly/bird_0"), first.get());
    EXPECT_EQ(cache->getAnimation("absent"), nullptr);

    Animation* second = birdAnimation(0.2f, false);
    // Adding under a name in use replaces the entry, so the cache drops its reference to the first
    // animation.
    cache->addAnimation(second, "minigame/BirdFly/bird_0");
    EXPECT_EQ(cache->getAnimation("minigame/BirdFly/bird_0"), second);
    EXPECT_EQ(first->referenceCount(), 2u);  // pool and test: the cache let it go

    cache->removeAnimation("minigame/BirdFly/bird_0");
    EXPECT_EQ(cache->getAnimationCount(), 0u);
    // Removing an unknown name only has to pass without harm.
    cache->removeAnimation("absent");
}

TEST_F(FrameAnimationTest, AnimationsKeepTheirFramesAlive) {
    Retained<Animation> animation(birdAnimation(0.1f, false));
    // Clearing the cache and draining the pool leaves the animation to keep its frames alive. The
    // animation itself survives the drain through the Retained above.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    drainPool();
    sprite->runAction(FrameAnimation::create(animation.get()));
    tick(0.25f);
    EXPECT_EQ(shownWidth(), 30);
}

}  // namespace
}  // namespace gfx_test
