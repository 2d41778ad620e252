/*
 * Creates sprites, frames, nine-slice sprites and mirrored pairs from picture names and checks
 * where each picture comes from and what happens when there is none. Names are looked up among the
 * cached sheet frames first and then as files, so the fixture puts button.png in both places with
 * different sizes. A missing picture gives an empty object from the sprite and frame functions but
 * null from the nine-slice one. The last test drops textures and frames from the shared caches.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/ui/NineSliceSprite.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;

class brxSpriteFunctionsTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        picture("button.png", 40, 20);
        // The sheet's button.png is 7 x 7 and the file is 40 x 20, so the size of a result tells
        // which source was used.
        loadSheet("sheet", {{"star.png", Size(12, 10)}, {"button.png", Size(7, 7)}});
    }
};

TEST_F(brxSpriteFunctionsTest, SpriteComesFromTheCachedFrameThenTheFileElseEmptyAndUnnamed) {
    struct Case {
        const char* name;
        Size size;
        bool named;
    };
    const Case cases[] = {
        {"", Size(0, 0), false},
        {"missing.png", Size(0, 0), false},
        {"star.png", Size(12, 10), true},
        // A frame wins over a file of the same name.
        {"button.png", Size(7, 7), true},
    };
    picture("plain.png", 30, 16);
    for (const Case& c : cases) {
        Sprite* sprite = brx_CreateSprite(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.name;
        // An empty name marks a sprite whose picture was not found, as the sprite itself is not
        // null.
        EXPECT_EQ(sprite->getName(), c.named ? std::string(c.name) : std::string()) << c.name;
    }
    Sprite* fromFile = brx_CreateSprite("plain.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(30, 16));
    EXPECT_EQ(fromFile->getName(), "plain.png");
}

TEST_F(brxSpriteFunctionsTest, FrameIsNeverNull) {
    picture("plain.png", 30, 16);
    struct Case {
        const char* name;
        bool hasTexture;
        Size size;
    };
    const Case cases[] = {
        {"", false, Size(0, 0)},
        {"missing.png", false, Size(0, 0)},
        {"star.png", true, Size(12, 10)},
        {"plain.png", true, Size(30, 16)},
    };
    for (const Case& c : cases) {
        // Callers can use the result without a null check, but a frame for a missing picture has
        // no texture and a size of zero.
        SpriteFrame* frame = brx_GetSpriteFrame(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getTexture() != nullptr, c.hasTexture) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.size) << c.name;
    }
    // The cached object itself is returned, not a copy, so changes to it would affect every user
    // of that frame.
    EXPECT_EQ(brx_GetSpriteFrame("star.png"),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("star.png"));
    // Probing for a missing picture is no failure worth a log line.
    EXPECT_TRUE(logLinesWith("missing.png").empty());
}

TEST_F(brxSpriteFunctionsTest, NineSliceTakesThePreferredSizeOnlyWhenBothSidesArePositive) {
    struct Case {
        Size preferred;
        Size expected;
    };
    // One positive side is not enough: 100 x 0 and 0 x 100 both fall back to the picture's own 40
    // x 20.
    const Case cases[] = {
        {Size(0, 0), Size(40, 20)},
        {Size(100, 0), Size(40, 20)},
        {Size(0, 100), Size(40, 20)},
        {Size(100, 50), Size(100, 50)},
    };
    picture("panel.png", 40, 20);
    for (const Case& c : cases) {
        engine::NineSliceSprite* sprite = brx_CreateScale9Sprite("panel.png", c.preferred);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.expected) << c.preferred;
    }
}

TEST_F(brxSpriteFunctionsTest, NineSliceOfAFrameOrNullWithoutAPicture) {
    engine::NineSliceSprite* fromFrame = brx_CreateScale9Sprite("star.png", Size());
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getOriginalSize(), Size(12, 10));
    // Null even with a valid preferred size, so callers have to check the result before adding it.
    EXPECT_EQ(brx_CreateScale9Sprite("missing.png", Size(10, 10)), nullptr);
    EXPECT_EQ(brx_CreateScale9Sprite("", Size(10, 10)), nullptr);
}

// The area a half covers in the wrapper's space.
Rect areaInWrapper(Sprite* wrapper, int tag) {
    // The wrapper holds a container, and the container holds the halves: tag 1 is the picture and
    // tag 2 its mirror image.
    engine::Node* container = wrapper->getChildren().at(0);
    engine::Node* half = container->getChildByTag(tag);
    const Rect box = half->getBoundingBox();
    // The box is in the container's space, so its corner is carried over to the wrapper. The size
    // is kept as it is, which holds while the container is neither scaled nor rotated.
    const engine::Point corner = container->getNodeToParentTransform().apply(box.origin);
    return Rect(corner, box.size);
}

TEST_F(brxSpriteFunctionsTest, FlipSpriteFillsItsAreaWithThePictureAndItsMirrorImage) {
    picture("plain.png", 30, 16);
    Sprite* horizontal = brx_CreateFlipSprite("plain.png", true);
    ASSERT_EQ(horizontal->getChildrenCount(), 1u);
    // The area doubles along the mirrored axis alone: 30 + 30 = 60 wide and still 16 high.
    EXPECT_EQ(horizontal->getContentSize(), Size(60, 16));
    EXPECT_EQ(horizontal->getChildren().at(0)->getContentSize(), Size(60, 16));
    EXPECT_EQ(areaInWrapper(horizontal, 1), Rect(0, 0, 30, 16));
    EXPECT_EQ(areaInWrapper(horizontal, 2), Rect(30, 0, 30, 16));
    auto* mirrored = dynamic_cast<Sprite*>(horizontal->getChildren().at(0)->getChildByTag(2));
    EXPECT_TRUE(mirrored->isFlippedX());
    EXPECT_FALSE(mirrored->isFlippedY());

    Sprite* vertical = brx_CreateFlipSprite("plain.png", false);
    EXPECT_EQ(vertical->getContentSize(), Size(30, 32));
    // With y pointing up, the picture takes the upper half from 16 to 32 and its mirror image the
    // lower half from 0 to 16.
    EXPECT_EQ(areaInWrapper(vertical, 1), Rect(0, 16, 30, 16));
    EXPECT_EQ(areaInWrapper(vertical, 2), Rect(0, 0, 30, 16));
    mirrored = dynamic_cast<Sprite*>(vertical->getChildren().at(0)->getChildByTag(2));
    EXPECT_FALSE(mirrored->isFlippedX());
    EXPECT_TRUE(mirrored->isFlippedY());
}

TEST_F(brxSpriteFunctionsTest, EmptySpriteFrameIsANewFrameThatShowsNothing) {
    SpriteFrame* first = brx_EmptySpriteFrame();
    SpriteFrame* second = brx_EmptySpriteFrame();
    ASSERT_NE(first, nullptr);
    // Two calls give two objects, so a caller may change its frame without touching another's.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getTexture(), nullptr);
    EXPECT_EQ(first->getOriginalSize(), Size(0, 0));
}

TEST_F(brxSpriteFunctionsTest, RemovingATextureKeepsItValidForItsSprites) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    picture("plain.png", 30, 16);
    // The sprite is held for the whole test because its own reference to the texture is what must
    // keep the texture alive.
    engine::Retained<Sprite> sprite(brx_CreateSprite("plain.png"));
    // The texture has to be cached at first, or its absence after the removal would prove nothing.
    ASSERT_NE(textures->getTextureForKey("plain.png"), nullptr);

    brx_RemoveTexture("plain.png", false);
    EXPECT_EQ(textures->getTextureForKey("plain.png"), nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(sprite->getTexture()->isDrawable());

    // The flag decides about the sheet frame of that name: false leaves it in the frame cache and
    // true removes it too.
    brx_RemoveTexture("star.png", false);
    EXPECT_NE(frames->getSpriteFrameByName("star.png"), nullptr);
    brx_RemoveTexture("star.png", true);
    EXPECT_EQ(frames->getSpriteFrameByName("star.png"), nullptr);
}

}  // namespace
