/*
 * Draws into render textures and gets the result back as an image, a PNG file or a sprite on
 * screen. Several tests start from drawnTexture(), which records a known four-colour picture.
 * Drawing and saving wait in the renderer's queue until newImage(), executeQueuedCommands() or a
 * frame runs it, and a save's callback fires at that point. Without a renderer nothing waits, and
 * the callback fires inside saveToFile(). SaveRecord keeps what a callback reported so the test
 * can check it afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace render_test {
namespace {

using engine::Colour4;
using engine::RenderTexture;

// Channels of 0 or 255 come through drawing and PNG storage without rounding, so these tests
// compare exactly. Being fully opaque or fully clear, the colours are also the same in straight
// and premultiplied alpha, which lets one helper check both kinds of image.
const Colour4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255},
    transparent{0, 0, 0, 0};

struct SaveRecord {
    // A count rather than a flag, so a save still waiting (0), completed once (1) and completed
    // twice can be told apart.
    int calls = 0;
    bool saved = false;
    std::string path;
    RenderTexture* texture = nullptr;
};

// The callback refers to the record and does not copy it, so the record has to outlive the queued
// save.
RenderTexture::SaveCallback recordInto(SaveRecord& record) {
    return [&record](RenderTexture* texture, bool saved, const std::string& path) {
        ++record.calls;
        record.saved = saved;
        record.path = path;
        record.texture = texture;
    };
}

class RenderTextureTest : public RenderFixture {
protected:
    // A render texture of 32 × 24 pixels holding the quadrant picture in its lower-left 16 × 16.
    RenderTexture* drawnTexture() {
        RenderTexture* texture = RenderTexture::create(32, 24);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(quadrantTexture(16));
        // With the corner as anchor and no position set, the 16 × 16 sprite covers x and y 0 to
        // 15.
        sprite->setAnchorPoint({0, 0});
        texture->beginWithClear(0, 0, 0, 0);
        texture->drawNode(sprite);
        texture->end();
        return texture;
    }
    // Returns void because ASSERT_EQ leaves its function with a bare return. A wrong size
    // therefore ends this helper, not the calling test.
    static void expectQuadrantPicture(const engine::Image& picture) {
        ASSERT_EQ(picture.getWidth(), 32);
        ASSERT_EQ(picture.getHeight(), 24);
        // The picture's rows run from the top: the sprite sits at rows 8 to 23.
        EXPECT_EQ(picture.getPixel(4, 12), red);
        EXPECT_EQ(picture.getPixel(12, 12), green);
        EXPECT_EQ(picture.getPixel(4, 20), blue);
        EXPECT_EQ(picture.getPixel(12, 20), white);
        // Right of the sprite and above it, where the clear colour shows.
        EXPECT_EQ(picture.getPixel(24, 4), transparent);
    }
};

TEST_F(RenderTextureTest, ReadsBackWhatWasDrawnUpright) {
    RenderTexture* texture = drawnTexture();
    // The drawing is still queued; reading runs it first.
    engine::Image picture = texture->newImage();
    EXPECT_TRUE(picture.hasPremultipliedAlpha());
    expectQuadrantPicture(picture);
}

TEST_F(RenderTextureTest, SavesAPngThatReadsBackTheSame) {
    RenderTexture* texture = drawnTexture();
    SaveRecord record;
    ASSERT_TRUE(texture->saveToFile("picture.png", recordInto(record)));
    // Saving waits for the renderer, which the game can ask to run at once.
    EXPECT_EQ(record.calls, 0);
    renderer().executeQueuedCommands();
    ASSERT_EQ(record.calls, 1);
    EXPECT_TRUE(record.saved);
    // The callback receives the full path in the writable folder, not the relative name passed in,
    // so the file can be opened with it below.
    EXPECT_EQ(record.path, folder.file("picture.png"));
    EXPECT_EQ(record.texture, texture);
    engine::Image file;
    ASSERT_TRUE(file.initWithImageFile(record.path));
    EXPECT_TRUE(file.hasAlpha());
    expectQuadrantPicture(file);
}

TEST_F(RenderTextureTest, ASaveAskedForDuringAFrameCompletesAtItsEnd) {
    runScene();
    RenderTexture* texture = drawnTexture();
    SaveRecord record;
    texture->saveToFile("frame.png", recordInto(record));
    // No call to executeQueuedCommands() here: the frame runs the queue by itself.
    tick();
    EXPECT_EQ(record.calls, 1);
    EXPECT_TRUE(record.saved);
}

TEST_F(RenderTextureTest, AFailedWriteStillCompletesAndSaysSo) {
    RenderTexture* texture = drawnTexture();
    SaveRecord record;
    texture->saveToFile("no/such/folder/picture.png", recordInto(record));
    renderer().executeQueuedCommands();
    ASSERT_EQ(record.calls, 1);
    // The folders in the name do not exist, so the write fails. The callback still runs once, and
    // this flag is what tells the failure from a success.
    EXPECT_FALSE(record.saved);
    EXPECT_EQ(record.path, folder.file("no/such/folder/picture.png"));
}

TEST_F(RenderTextureTest, ItsSpriteShowsTheResultUprightOnScreen) {
    engine::Scene* scene = runScene();
    RenderTexture* texture = drawnTexture();
    // Puts the drawn 16 × 16 part at x and y 10 to 25 on screen. Screen point (14, 22) is then (4,
    // 12) inside the picture counted from the bottom, in its upper left quarter: red.
    texture->setAnchorPoint({0, 0});
    texture->setPosition(10, 10);
    scene->addChild(texture);
    tick();
    EXPECT_EQ(pixel(14, 22), red);
    EXPECT_EQ(pixel(22, 22), green);
    EXPECT_EQ(pixel(14, 14), blue);
    EXPECT_EQ(pixel(22, 14), white);
}

TEST_F(RenderTextureTest, DrawingIntoItLeavesTheScreenAlone) {
    engine::Scene* scene = runScene();
    scene->addChild(engine::ColourLayer::create(green));
    tick();
    // Retained because the texture is not in the scene: the next tick ends a frame and drains the
    // pool, and newImage() is called after that.
    engine::Retained<RenderTexture> texture(RenderTexture::create(16, 16));
    texture->beginWithClear(1, 0, 0, 1);
    texture->drawNode(engine::ColourLayer::create(blue, 8, 8));
    texture->end();
    tick();
    EXPECT_EQ(pixel(4, 4), green);
    engine::Image picture = texture->newImage();
    // The 8 × 8 layer lies in the lower-left corner, which is rows 8 to 15 from the top, so (2,
    // 13) falls inside it. (12, 2) lies outside and shows the red clear colour.
    EXPECT_EQ(picture.getPixel(2, 13), blue);
    EXPECT_EQ(picture.getPixel(12, 2), red);
}

TEST_F(RenderTextureTest, HeadlessItKeepsItsSizeAndSavesATransparentPicture) {
    removeRenderer();
    RenderTexture* texture = RenderTexture::create(20, 10);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(20, 10));
    texture->beginWithClear(1, 1, 1, 1);
    texture->drawNode(engine::ColourLayer::create(red));
    texture->end();
    SaveRecord record;
    texture->saveToFile("headless.png", recordInto(record));
    // Nothing is queued headless: the file is there before the call returns.
    ASSERT_EQ(record.calls, 1);
    EXPECT_TRUE(record.saved);
    engine::Image file;
    ASSERT_TRUE(file.initWithImageFile(folder.file("headless.png")));
    EXPECT_EQ(file.getWidth(), 20);
    EXPECT_EQ(file.getHeight(), 10);
    // Neither the white clear nor the red layer leaves a trace without a renderer: the picture has
    // the right size and is transparent.
    EXPECT_EQ(file.getPixel(5, 5), transparent);
    EXPECT_EQ(texture->newImage().getPixel(5, 5), transparent);
}

TEST_F(RenderTextureTest, RefusesSizesNoTextureCanHave) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_EQ(RenderTexture::create(engine::Image::maxSide + 1, 1), nullptr);
    // The size is good this time; the empty file name is what makes the save return false.
    EXPECT_FALSE(RenderTexture::create(4, 4)->saveToFile(""));
}

TEST_F(RenderTextureTest, ACompletionMayLetGoOfTheRenderTexture) {
    // The game keeps its render texture for the one save, as a user object of its own.
    engine::Retained<RenderTexture> kept(drawnTexture());
    SaveRecord record;
    kept->saveToFile("kept.png", [&](RenderTexture* texture, bool saved, const std::string& path) {
        kept = nullptr;
        recordInto(record)(texture, saved, path);
        // Still alive for the rest of the call.
        EXPECT_EQ(texture->getPixelsWide(), 32);
    });
    // Gives up the pool's hold before the queue runs, leaving kept as the test's own. The callback
    // then drops that one too, so the texture lives to the end of the call only because the
    // pending save holds it.
    drainPool();
    renderer().executeQueuedCommands();
    EXPECT_EQ(record.calls, 1);
}

}  // namespace
}  // namespace render_test
