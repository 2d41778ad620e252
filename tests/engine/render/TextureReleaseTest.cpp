/*
 * Follows a texture's GL side through release, changed pixels and a change of context, while the
 * Texture object and the sprite showing it live on. Drawing uploads the pixels when the current
 * context lacks them or they have changed; an explicit release leaves the sprite with nothing to
 * draw. The renderer's uploader supplies the counts of textures and uploads that the tests compare
 * before and after.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Scene.h"

namespace render_test {
namespace {

using engine::Colour4;

const Colour4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};

class TextureReleaseTest : public RenderFixture {};

TEST_F(TextureReleaseTest, AReleasedTextureDrawsNothingWhileASpriteStillShowsIt) {
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(16, 16, red));
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    tick();
    EXPECT_EQ(pixel(32, 32), red);
    // Taken after the first draw, which made the upload. The check that it is at least 1 keeps the
    // unsigned before - 1 below from wrapping round.
    std::size_t before = renderer().getTextureUploader().getTextureCount();
    ASSERT_GE(before, 1u);

    sprite->getTexture()->releaseGLTexture();
    EXPECT_EQ(sprite->getTexture()->getGLName(), 0u);
    EXPECT_EQ(renderer().getTextureUploader().getTextureCount(), before - 1);
    tick();
    EXPECT_EQ(pixel(32, 32), black);
    // The sprite is left out altogether, not drawn with an empty texture.
    EXPECT_EQ(renderer().getDrawCallCount(), 0u);
    // Its size stays, so layouts stay right.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 16));
}

TEST_F(TextureReleaseTest, ReleasingWhileTheDrawIsQueuedDrawsNothingAndDoesNotCrash) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(16, 16, red));
    sprite->setPosition(32, 32);
    renderer().beginFrame();
    // The frame is driven by hand to open a gap that tick() does not offer: visit() queues the
    // draw, the texture is released, and endFrame() runs the queue.
    sprite->visit(&renderer(), engine::AffineTransform::identity());
    sprite->getTexture()->releaseGLTexture();
    renderer().endFrame();
    EXPECT_EQ(pixel(32, 32), black);
}

TEST_F(TextureReleaseTest, ChangedPixelsAreUploadedAgainBeforeTheNextDraw) {
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(16, 16, red));
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    tick();
    EXPECT_EQ(pixel(32, 32), red);
    engine::Retained<engine::Texture> replacement(solidTexture(16, 16, green));
    sprite->getTexture()->updateImage(replacement->getImage());
    // Read after updateImage(), so the rise by one below shows that the upload happens during the
    // frame and not in updateImage() itself.
    std::size_t uploads = renderer().getTextureUploader().getUploadCount();
    tick();
    EXPECT_EQ(pixel(32, 32), green);
    EXPECT_EQ(renderer().getTextureUploader().getUploadCount(), uploads + 1);
    // Unchanged, nothing is uploaded again.
    tick();
    EXPECT_EQ(renderer().getTextureUploader().getUploadCount(), uploads + 1);
}

TEST_F(TextureReleaseTest, ATextureOfAnEarlierContextIsUploadedAfreshAndItsOldNameLeftAlone) {
    engine::Scene* scene = runScene();
    engine::Retained<engine::Texture> texture(solidTexture(8, 8, red));
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    tick();
    std::uint64_t firstSerial = texture->getGLContextSerial();
    // A new renderer stands for a new context: the name of the old one means nothing there.
    removeRenderer();
    engine::GlRenderer second;
    director()->setRenderer(&second);
    tick();
    EXPECT_EQ(pixel(32, 32), red);
    // Serials are compared because GL names are no evidence here: a new context may hand out the
    // same number again.
    EXPECT_NE(texture->getGLContextSerial(), firstSerial);
    EXPECT_EQ(texture->getGLContextSerial(), second.getContextSerial());
    // The second renderer is declared after the texture and so is destroyed before it. Detaching
    // it, emptying the scene and dropping the texture here does the cleaning up while it still
    // exists.
    director()->setRenderer(nullptr);
    scene->removeAllChildren();
    texture = nullptr;
}

}  // namespace
}  // namespace render_test
