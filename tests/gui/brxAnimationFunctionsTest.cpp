/*
 * Checks the functions that build frame animations from numbered pictures, from a list of names,
 * or from the frames of a sprite sheet. Numbered pictures are cached under the prefix followed by
 * the start number, sheet animations under the prefix alone, and lists of names not at all. A
 * cached animation is returned as it is, whatever the later call asks for, so tests that need a
 * new animation must use a new key. Pictures and sheet frames have widths that follow from their
 * numbers, and comparing widths thus shows which frames were taken and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Animation.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/FrameAnimation.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxAnimationFunctions.h"

namespace {

using engine::Animation;
using engine::AnimationCache;
using engine::FrameAnimation;
using engine::Size;

// Serves both as the start of the picture names, before the number and ".png", and as the start of
// the cache key.
const std::string bird = "minigame/BirdFly/bird_";

class brxAnimationFunctionsTest : public testing_support::FunctionsFixture {
protected:
    // Pictures bird_1.png to bird_5.png, 10, 20, ... 50 wide, so a frame tells its number.
    void writeBirds(int skip = 0) {
        // The number given as skip gets no file; the default of 0 matches none, so all five are
        // written.
        for (int n = 1; n <= 5; ++n)
            if (n != skip) picture(bird + std::to_string(n) + ".png", 10 * n, 8);
    }
    // The widths of an animation's frames, 0 for a frame without a picture.
    static std::vector<float> frameWidths(const Animation* animation) {
        std::vector<float> widths;
        // A missing picture leaves a frame whose sprite frame has no texture. It is recorded as 0
        // and not dropped, so the list keeps the frame's place.
        for (const Animation::Frame& frame : animation->getFrames())
            widths.push_back(frame.spriteFrame->getTexture() ? frame.spriteFrame->getOriginalSize().width : 0);
        return widths;
    }
};

TEST_F(brxAnimationFunctionsTest, NumberedPicturesAreCachedUnderThePrefixAndTheStart) {
    writeBirds();
    // The start counts from 0 but the files from 1: start 0 with count 5 takes bird_1 to bird_5,
    // while the key ends in "0".
    FrameAnimation* action = brx_CreateAni(bird, 0, 5, 0.075f, true);
    ASSERT_NE(action, nullptr);
    Animation* animation = AnimationCache::getInstance()->getAnimation(bird + "0");
    ASSERT_EQ(action->getAnimation(), animation);
    EXPECT_EQ(frameWidths(animation), (std::vector<float>{10, 20, 30, 40, 50}));
    // Five frames of 0.075 s each last 0.375 s.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.375f);
    EXPECT_TRUE(animation->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(action->getDuration(), 0.375f);
}

TEST_F(brxAnimationFunctionsTest, SecondCallWithTheSameKeyPlaysTheCachedAnimationUnchanged) {
    writeBirds();
    Animation* first = brx_CreateAni(bird, 0, 5, 0.075f, false)->getAnimation();
    // Count, delay and restore flag all differ from the first call, and none of them reaches the
    // cached animation.
    FrameAnimation* again = brx_CreateAni(bird, 0, 2, 1.0f, true);
    EXPECT_EQ(again->getAnimation(), first);
    EXPECT_EQ(first->getFrameCount(), 5u);
    EXPECT_FLOAT_EQ(first->getDelayPerUnit(), 0.075f);
    EXPECT_FALSE(first->getRestoreOriginalFrame());
    // The short form is the same key.
    EXPECT_EQ(brx_CreateAni(bird, 3, 0.5f, true)->getAnimation(), first);
}

TEST_F(brxAnimationFunctionsTest, FrameCountsFollowTheStartAndTheCount) {
    writeBirds();
    struct Case {
        int start;
        int count;
        std::vector<float> widths;
    };
    // Start 2 with count 2 takes pictures 3 and 4, hence widths 30 and 40. Each row needs a start
    // of its own, because the start is part of the key and a repeated one would return the earlier
    // row's animation.
    const Case cases[] = {
        {2, 2, {30, 40}},
        {1, 4, {20, 30, 40, 50}},
        {6, 0, {}},
        {7, -2, {}},
        // Past the last picture the frames show nothing, but they are frames.
        {4, 3, {50, 0, 0}},
    };
    for (const Case& c : cases) {
        Animation* animation = brx_CreateAni(bird, c.start, c.count, 0.1f, false)->getAnimation();
        EXPECT_EQ(frameWidths(animation), c.widths) << "start " << c.start << " count " << c.count;
        // Animations without frames are cached as well.
        EXPECT_EQ(AnimationCache::getInstance()->getAnimation(bird + std::to_string(c.start)), animation);
    }
}

TEST_F(brxAnimationFunctionsTest, MissingPictureStillYieldsItsFrameShowingNothing) {
    writeBirds(3);
    Animation* animation = brx_CreateAni(bird, 5, 0.075f, false)->getAnimation();
    // The missing third picture keeps its turn, so the later frames are not shown early.
    EXPECT_EQ(frameWidths(animation), (std::vector<float>{10, 20, 0, 40, 50}));
}

TEST_F(brxAnimationFunctionsTest, CachedFramesComeBeforePictureFiles) {
    writeBirds();
    // The sheet holds a frame with the name of a picture that also exists as a file. The width of
    // 7 in place of 20 tells that the cached frame was taken.
    loadSheet("birds", {{bird + "2.png", Size(7, 7)}});
    Animation* animation = brx_CreateAni(bird, 0, 3, 0.1f, false)->getAnimation();
    EXPECT_EQ(frameWidths(animation), (std::vector<float>{10, 7, 30}));
}

TEST_F(brxAnimationFunctionsTest, PlaysOnceOnASpriteAndRestoresItsFrame) {
    writeBirds();
    picture("rest.png", 5, 5);
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::create("rest.png");
    scene->addChild(sprite);
    sprite->runAction(brx_CreateAni(bird, 0, 5, 0.075f, true));

    // The first frame shows at the action's first step, each next one 0.075 s later.
    tick(0);
    std::vector<float> shown{sprite->getContentSize().width};
    for (int frame = 0; frame < 5; ++frame) {
        // The fifth step reaches 0.375 s, the end of the animation, and brings back the sprite's
        // own frame, 5 wide. That gives six widths for five frames.
        tick(0.075f);
        shown.push_back(sprite->getContentSize().width);
    }
    EXPECT_EQ(shown, (std::vector<float>{10, 20, 30, 40, 50, 5}));
}

TEST_F(brxAnimationFunctionsTest, ListOfNamesIsPlayedInOrderAndNotCached) {
    writeBirds();
    FrameAnimation* action = brx_CreateAni({bird + "4.png", "missing.png", bird + "1.png"}, 0.2f, true);
    Animation* animation = action->getAnimation();
    EXPECT_EQ(frameWidths(animation), (std::vector<float>{40, 0, 10}));
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.2f);
    EXPECT_FALSE(animation->getRestoreOriginalFrame());
    // Counts the whole cache, so it holds only because nothing else in this test caches an
    // animation.
    EXPECT_EQ(AnimationCache::getInstance()->getAnimationCount(), 0u);
}

class brxAnimationFromSheetTest : public brxAnimationFunctionsTest {
protected:
    // A sheet of the frames fish_1.png to fish_12.png, not loaded yet.
    void SetUp() override {
        brxAnimationFunctionsTest::SetUp();
        std::vector<std::pair<std::string, Size>> frames;
        // Each frame is as wide as its number.
        for (int n = 1; n <= 12; ++n) frames.push_back({"fish_" + std::to_string(n) + ".png", Size(n, 4)});
        // Only writes the files. The tests rely on the sheet being absent from the frame cache, so
        // that the function under test has to load it.
        sheet = testing_support::writeSheet(folder.path(), "fish", testing_support::framesInRow(frames));
    }
    std::string sheet;
};

TEST_F(brxAnimationFromSheetTest, LoadsTheSheetAndStopsAtTheFirstMissingFrame) {
    // No range is given, so the numbers run from 1 until one has no cached frame; here 13 is the
    // first.
    Animation* animation = brx_CreateAniFromPlist(sheet, "fish.png", "fish_", 0.05f)->getAnimation();
    EXPECT_EQ(animation->getFrameCount(), 12u);
    // A last width of 12 also shows that frames go by number; sorted by name, fish_12 would come
    // before fish_2.
    EXPECT_EQ(frameWidths(animation).back(), 12);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.05f);
    EXPECT_FALSE(animation->getRestoreOriginalFrame());
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("fish_"), animation);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet));
}

TEST_F(brxAnimationFromSheetTest, TakesTheNumbersFromUpToBeforeTo) {
    Animation* animation = brx_CreateAniFromPlist(sheet, "fish.png", "fish_", 3, 6, 0.05f)->getAnimation();
    EXPECT_EQ(frameWidths(animation), (std::vector<float>{3, 4, 5}));
    // Cached under the prefix alone: other numbers give the same animation.
    EXPECT_EQ(brx_CreateAniFromPlist(sheet, "fish.png", "fish_", 1, 1000, 1.0f)->getAnimation(), animation);
}

TEST_F(brxAnimationFromSheetTest, AGapEndsTheList) {
    // Cached frames alone count: a picture file of the missing number does not fill the gap.
    picture("gap_3.png", 9, 9);
    loadSheet("gap", {{"gap_1.png", Size(1, 1)}, {"gap_2.png", Size(2, 2)}, {"gap_4.png", Size(4, 4)}});
    // The frames with this prefix were loaded beforehand from another sheet than the one named in
    // the call. The search stops at 3 and never gets to gap_4.
    Animation* animation = brx_CreateAniFromPlist(sheet, "fish.png", "gap_", 0.1f)->getAnimation();
    EXPECT_EQ(frameWidths(animation), (std::vector<float>{1, 2}));
}

}  // namespace
