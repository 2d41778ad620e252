#include <gtest/gtest.h>

#include "EffectPixelsFixture.h"
#include "engine/render/BuiltinShaders.h"
#include "foundation/RenderShader.h"

namespace {

using effect_test::near;
using engine::Colour4;

// Headless there is no frame buffer: the node only keeps and lets go of the queued nodes.
class RenderShaderTest : public testing_support::FunctionsFixture {};

TEST_F(RenderShaderTest, HeadlessNodeMakesNoGlObjectsAndHasAGreyProgram) {
    RenderShader* shader = RenderShader::create();
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->getFrameBuffer(), 0u);
    EXPECT_EQ(shader->getTexture(), 0u);
    EXPECT_EQ(shader->getFrameSize(), engine::Size());
    ASSERT_NE(shader->getProgram(), nullptr);
    EXPECT_EQ(shader->getProgram()->getVertexSource(), engine::builtin_shaders::positionTextureColourNoMvpVertex);
    EXPECT_NE(shader->getProgram()->getFragmentSource().find("0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b"),
              std::string::npos);
}

TEST_F(RenderShaderTest, QueuedNodeIsHeldOnceForOneFrame) {
    engine::Scene* scene = runScene();
    RenderShader* shader = RenderShader::create();
    scene->addChild(shader);
    engine::Node* node = engine::Node::create();
    node->retain();
    destroyCaches();  // drains the release pool, so only the test holds the node
    const unsigned before = node->referenceCount();

    shader->push2Draw(node);
    shader->push2Draw(node);
    shader->push2Draw(nullptr);
    EXPECT_EQ(shader->getQueuedNodeCount(), 1u);
    EXPECT_EQ(node->referenceCount(), before + 1);

    tick();
    EXPECT_EQ(shader->getQueuedNodeCount(), 0u);
    EXPECT_EQ(node->referenceCount(), before);
    node->release();
}

class RenderShaderPixelsTest : public effect_test::EffectPixelsFixture {
protected:
    // A blue backdrop, so that a capture painted black shows.
    engine::Colour4F backdrop() const override { return {0, 0, 1, 1}; }

    RenderShader* addShader() {
        RenderShader* shader = RenderShader::create();
        scene->addChild(shader);
        return shader;
    }
};

const Colour4 blue{0, 0, 255, 255};

TEST_F(RenderShaderPixelsTest, MakesAFrameBufferOfTheViewsSize) {
    RenderShader* shader = addShader();
    EXPECT_NE(shader->getFrameBuffer(), 0u);
    EXPECT_NE(shader->getTexture(), 0u);
    EXPECT_EQ(shader->getFrameSize(), engine::Size(width, height));
}

// Regression: the painting supplied no vertex colour, so the grey came out black.
TEST_F(RenderShaderPixelsTest, PaintsTheQueuedNodeInItsGreyOverTheScreen) {
    RenderShader* shader = addShader();
    engine::Sprite* red = solidSprite("red.png", 16, Colour4(255, 0, 0, 255), {24, 16});
    shader->push2Draw(red);
    tick();
    // 0.299 × 255 = 76.
    EXPECT_TRUE(near(screenPixel(24, 16), Colour4(76, 76, 76, 255))) << screenPixel(24, 16);
    // Where the node is not, the capture is transparent and the screen shows through.
    EXPECT_EQ(screenPixel(70, 16), blue);
}

TEST_F(RenderShaderPixelsTest, NodePushedTwiceInOneFrameIsDrawnOnce) {
    RenderShader* shader = addShader();
    engine::Sprite* veil = solidSprite("veil.png", 16, Colour4(255, 255, 255, 128), {24, 16});
    shader->push2Draw(veil);
    shader->push2Draw(veil);
    tick();
    // One half-transparent white over blue gives half grey; twice would give three quarters.
    EXPECT_TRUE(near(screenPixel(24, 16), Colour4(128, 128, 255, 255))) << screenPixel(24, 16);
}

TEST_F(RenderShaderPixelsTest, CaptureLastsOnlyTheFrameItWasQueuedFor) {
    RenderShader* shader = addShader();
    shader->push2Draw(solidSprite("red.png", 16, Colour4(255, 0, 0, 255), {24, 16}));
    tick();
    ASSERT_NE(screenPixel(24, 16), blue);
    tick();
    EXPECT_EQ(screenPixel(24, 16), blue);
}

TEST_F(RenderShaderPixelsTest, OtherShaderSourcesPaintTheirOwnWay) {
    RenderShader* shader = addShader();
    ASSERT_TRUE(shader->LoadByteArray(engine::builtin_shaders::positionTextureColourNoMvpVertex,
                                      engine::builtin_shaders::positionTextureColourFragment));
    shader->push2Draw(solidSprite("red.png", 16, Colour4(255, 0, 0, 255), {24, 16}));
    tick();
    EXPECT_TRUE(near(screenPixel(24, 16), Colour4(255, 0, 0, 255))) << screenPixel(24, 16);
}

}  // namespace
