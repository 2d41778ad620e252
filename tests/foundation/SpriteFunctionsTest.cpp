/*
 * Covers the helpers that turn names into sprites, hex text into colours and numbered frames into
 * cached animations, and the two that free and report textures. The fixtures fill the texture and
 * frame caches with pictures of distinct sizes, so the size of a result shows which source was
 * chosen. The sprite and animation helpers report missing pictures through empty results and not
 * through null, and most tests here pin down where that happens.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Animation.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "foundation/SpriteFunctions.h"
#include "gui/FunctionsFixture.h"

namespace {

using engine::Animation;
using engine::AnimationCache;
using engine::Colour3;
using engine::Size;
using engine::Sprite;

class SpriteFunctionsTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        // Sizes name the source: files are 30 or 40 wide, frames 7 to 12.
        picture("cake.png", 30, 20);
        picture("both.png", 40, 20);
        // A file with a one-character name, there to show that such a name after '#' is refused by
        // its length and not because nothing was found.
        picture("x", 33, 3);
        // "both.png" is a file of width 40 and a frame of width 7, which makes the order of the
        // two lookups visible.
        loadSheet("sheet", {{"cream.png", Size(12, 10)}, {"both.png", Size(7, 7)}});
    }
};

TEST_F(SpriteFunctionsTest, SpriteFromAFrameAFileOrEmptyButNeverNull) {
    struct Case {
        const char* name;
        Size size;
    };
    const Case cases[] = {
        {"", Size(0, 0)},
        {"#", Size(0, 0)},
        {"c", Size(0, 0)},
        // The rest after '#' is one character: empty, even though a file "x" exists.
        {"#x", Size(0, 0)},
        {"#cream.png", Size(12, 10)},
        // A frame name wins after '#'.
        {"#both.png", Size(7, 7)},
        // A missing frame falls back to the file of the same name, then to nothing.
        {"#cake.png", Size(30, 20)},
        {"#missing.png", Size(0, 0)},
        // A plain name takes the file first, then the frame of that name.
        {"both.png", Size(40, 20)},
        {"cream.png", Size(12, 10)},
        {"missing.png", Size(0, 0)},
        {"##cream.png", Size(12, 10)},
    };
    // Each result may be used without a null check, even for an empty name. The doubled '#' in the
    // last case still ends at the 12 by 10 frame.
    for (const Case& c : cases) {
        Sprite* sprite = createSp(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.name;
    }
}

TEST_F(SpriteFunctionsTest, EmptySpriteDrawsNothing) {
    Sprite* sprite = createSp("#missing.png");
    EXPECT_EQ(sprite->getTexture(), nullptr);
    // A missing picture is not reported in the log, so an empty sprite is the only sign of a wrong
    // name.
    EXPECT_TRUE(logLinesWith("missing.png").empty());
}

TEST_F(SpriteFunctionsTest, FrameAfterAHashIsTheCachedFrameItself) {
    Sprite* sprite = createSp("#cream.png");
    // Equal sizes would not prove this: the sprite must show the very frame that the cache holds
    // under that name.
    EXPECT_TRUE(sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cream.png")));
}

TEST_F(SpriteFunctionsTest, HexColourOfSixDigitsElseBlack) {
    struct Case {
        const char* text;
        Colour3 colour;
    };
    const Case cases[] = {
        {"FF8000", {255, 128, 0}}, {"ff8000", {255, 128, 0}}, {"00aAfF", {0, 170, 255}},
        {"#FF8000", {0, 0, 0}},    {"zz0000", {0, 0, 0}},     {"zz8000", {0, 128, 0}},
        {"FFF", {0, 0, 0}},        {"", {0, 0, 0}},           {"123456", {0x12, 0x34, 0x56}},
    };
    // Text that is not six characters long is black as a whole, which is why a leading '#' gives
    // black. Within six characters a bad digit only counts as 0: "zz8000" loses its red but keeps
    // green 8 * 16 = 128. In "00aAfF" the middle pair is 10 * 16 + 10 = 170, whatever the case.
    for (const Case& c : cases) EXPECT_EQ(createColor3B_hexStr(c.text), c.colour) << c.text;
}

TEST_F(SpriteFunctionsTest, HexDigitValues) {
    const std::string digits = "0123456789abcdef";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(hex_char_value(digits[i]), static_cast<int>(i)) << digits[i];
        EXPECT_EQ(hex_char_value(static_cast<char>(std::toupper(digits[i]))), static_cast<int>(i)) << digits[i];
    }
    // Other characters give 0, the same as the digit '0', so a caller cannot tell a bad digit from
    // a real zero.
    for (char other : {'g', 'G', ' ', '#', '\0', '-'}) EXPECT_EQ(hex_char_value(other), 0) << other;
}

TEST_F(SpriteFunctionsTest, RemovingATextureFreesItsGraphicsMemoryAtOnce) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Holding the sprite keeps its texture alive after the cache lets go of it, so the texture
    // pointer can still be read at the end.
    engine::Retained<Sprite> sprite(createSp("cake.png"));
    engine::Texture* texture = textures->getTextureForKey("cake.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(sprite->getTexture(), texture);
    // Gives the texture a graphics name by hand, so that the releaser below has something to
    // report.
    texture->setGLName(17);
    std::vector<unsigned> deleted;
    engine::Texture::setGLNameReleaser([&deleted](unsigned name) { deleted.push_back(name); });

    removeTextureAndDelGLMemoryForKey("cake.png");

    EXPECT_EQ(textures->getTextureForKey("cake.png"), nullptr);
    EXPECT_EQ(deleted, std::vector<unsigned>{17});
    // The sprite still holds the texture, which keeps its size but draws nothing.
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_TRUE(texture->isGLReleased());
    EXPECT_EQ(texture->getContentSize(), Size(30, 20));
    // The releaser is shared by all textures and refers to the local list above, so it has to be
    // removed before that list goes out of scope. The checks after it was set do not leave the
    // test early, so this line is reached.
    engine::Texture::setGLNameReleaser({});
}

TEST_F(SpriteFunctionsTest, RemovingAnUncachedKeyDoesNothing) {
    const std::size_t before = engine::TextureCache::getInstance()->getTextureCount();
    removeTextureAndDelGLMemoryForKey("never-loaded.png");
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), before);
}

class CreateAnimationTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        // Each width is the frame's number plus one, and number 3 is left out to make a gap in the
        // row.
        loadSheet("drops", {{"drop_0.png", Size(1, 1)},
                            {"drop_1.png", Size(2, 2)},
                            {"drop_2.png", Size(3, 3)},
                            {"drop_4.png", Size(5, 5)}});
    }
    // Lists the frame widths in playing order, so one comparison checks which frames were taken,
    // how many and in what order.
    static std::vector<float> widths(const Animation* animation) {
        std::vector<float> found;
        for (const Animation::Frame& frame : animation->getFrames())
            found.push_back(frame.spriteFrame->getOriginalSize().width);
        return found;
    }
};

TEST_F(CreateAnimationTest, CachedFramesFromTheStartEndingAtTheFirstMissingOne) {
    struct Case {
        int count;
        int start;
        std::vector<float> widths;
    };
    // The first number is how many frames to take, not where to stop: 2 from 1 gives frames 1 and
    // 2. Asking for 5 from 0 ends at the missing frame 3 and does not go on to 4. A count of 0
    // gives an animation without frames, not null.
    const Case cases[] = {
        {3, 0, {1, 2, 3}}, {2, 1, {2, 3}}, {5, 0, {1, 2, 3}}, {3, 4, {5}}, {0, 0, {}},
    };
    int key = 0;
    for (const Case& c : cases) {
        // Each case needs a new key, because a key of this length that was used before would
        // return the earlier animation.
        Animation* animation = createAnimation("drop_", c.count, c.start, 0.1f, "key" + std::to_string(key++), true);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(widths(animation), c.widths) << "count " << c.count << " start " << c.start;
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
        EXPECT_TRUE(animation->getRestoreOriginalFrame());
    }
}

TEST_F(CreateAnimationTest, KeyLongerThanOneCharacterGivesTheCachedAnimation) {
    Animation* first = createAnimation("drop_", 3, 0, 0.1f, "drops", false);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("drops"), first);
    // The count, start, delay and restore flag of this second call are ignored, since the key is
    // already in the cache. Changed values need a new key.
    Animation* again = createAnimation("drop_", 1, 2, 0.5f, "drops", true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(widths(first), (std::vector<float>{1, 2, 3}));
}

TEST_F(CreateAnimationTest, ShortKeysAreStoredButNeverReused) {
    for (const char* key : {"", "d"}) {
        Animation* first = createAnimation("drop_", 3, 0, 0.1f, key, false);
        Animation* second = createAnimation("drop_", 1, 0, 0.1f, key, false);
        EXPECT_NE(first, second) << '"' << key << '"';
        // The later animation replaces the earlier one under the same short key, so the cache
        // always gives the newest.
        EXPECT_EQ(AnimationCache::getInstance()->getAnimation(key), second) << '"' << key << '"';
        EXPECT_EQ(widths(second), std::vector<float>{1});
    }
}

TEST_F(SpriteFunctionsTest, TextureInfoGoesToTheLogUnderTheTag) {
    createSp("cake.png");
    // Loading the picture may write to the log as well; clearing it leaves only the line under
    // test.
    logLines.clear();
    printTextureInfo("after menu");
    ASSERT_EQ(logLines.size(), 1u);
    const std::string expected =
        "[after menu]------------->\n" + engine::TextureCache::getInstance()->getCachedTextureInfo();
    EXPECT_EQ(logLines[0], expected);
}

}  // namespace
