/*
 * Counts the draw calls the renderer needs for neighbouring sprites and quads. The parameterised
 * test builds the same row of sprites for each case, lets the case alter some of them, draws one
 * frame and compares the count with the case's figure. Two further tests cover a different node
 * between sprites and a batch too large for one draw. The triangle counts beside them make sure
 * that a low number of draws does not come from geometry that was dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace render_test {
namespace {

using engine::Colour4;
using engine::Retained;
using engine::Sprite;
using engine::Texture;

constexpr int spriteCount = 12;

// The textures and program states a case draws its sprites with.
struct Materials {
    Retained<Texture> first;
    Retained<Texture> second;
    Retained<engine::ProgramState> state;
};

// How the sprites of a case differ, and the draw calls that costs.
struct BatchCase {
    const char* name;
    // Called once per sprite, after it has the first texture and its position and before it joins
    // the scene, so a case changes only what sets it apart. An empty body leaves all sprites
    // alike.
    std::function<void(Sprite& sprite, int index, Materials& materials)> dress;
    std::size_t drawCalls;
};

// Joins the render fixture with the parameter so that TEST_P and TEST_F can share one suite. Only
// the TEST_P tests have a parameter; GetParam() must not be called from the others.
class BatchingTest : public RenderFixture, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchingTest, SpritesThatFollowOneAnotherShareADrawWhenTheirMaterialIsEqual) {
    engine::Scene* scene = runScene();
    Materials materials;
    materials.first = solidTexture(4, 4, Colour4(255, 0, 0, 255));
    materials.second = solidTexture(4, 4, Colour4(0, 255, 0, 255));
    materials.state = engine::ProgramState::create(
        engine::GlProgram::getBuiltin(engine::GlProgram::Builtin::PositionTextureColourNoMvp));
    for (int i = 0; i < spriteCount; ++i) {
        Sprite* sprite = Sprite::createWithTexture(materials.first.get());
        // x runs from 4 to 4 + 5 * 11 = 59, so sprites made from the 4-wide texture do not overlap
        // before a case transforms them.
        sprite->setPosition(static_cast<float>(4 + 5 * i), 32);
        GetParam().dress(*sprite, i, materials);
        scene->addChild(sprite);
    }
    // The counts describe a drawn frame, so they are read only after this tick.
    tick();
    EXPECT_EQ(renderer().getDrawCallCount(), GetParam().drawCalls);
    // Two triangles a sprite give 24 in each case, however the sprites are split into draws.
    EXPECT_EQ(renderer().getTriangleCount(), static_cast<std::size_t>(2 * spriteCount));
}

// The lambda at the end turns each case's name into the test's suffix. GoogleTest wants these
// names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, BatchingTest,
                         ::testing::Values(BatchCase{"OneTexture", [](Sprite&, int, Materials&) {}, 1},
                                           BatchCase{"TintsAndTransformsDoNotSplit",
                                                     [](Sprite& s, int i, Materials&) {
                                                         // The largest value is 20 * 11 = 220, which still
                                                         // fits into eight bits.
                                                         s.setColour({static_cast<std::uint8_t>(20 * i), 0, 0});
                                                         s.setRotation(static_cast<float>(10 * i));
                                                         s.setFlippedX(i % 2 == 0);
                                                     },
                                                     1},
                                           BatchCase{"AlternatingTextures",
                                                     [](Sprite& s, int i, Materials& m) {
                                                         // Odd sprites change texture, so no two neighbours
                                                         // match and all twelve need a draw of their own.
                                                         // Sorting by texture would give 2 here and could
                                                         // change what covers what.
                                                         if (i % 2) s.setTexture(m.second.get());
                                                     },
                                                     spriteCount},
                                           BatchCase{"TwoRunsOfTwoTextures",
                                                     [](Sprite& s, int i, Materials& m) {
                                                         // Sprites 0 to 5 keep the first texture and 6 to 11
                                                         // take the second, so there is a single change.
                                                         if (i >= spriteCount / 2) s.setTexture(m.second.get());
                                                     },
                                                     2},
                                           BatchCase{"ABlendFunctionChange",
                                                     [](Sprite& s, int i, Materials&) {
                                                         // Only the last sprite differs: eleven share the
                                                         // first draw and one takes the second.
                                                         if (i == spriteCount - 1)
                                                             s.setBlendFunc(engine::BlendFunc::additive());
                                                     },
                                                     2},
                                           BatchCase{"OneSharedProgramState",
                                                     [](Sprite& s, int i, Materials& m) {
                                                         // Sprites 0 to 3 keep their own default state and 4
                                                         // to 11 hold the same state object, so the run
                                                         // splits once, into 4 and 8.
                                                         if (i >= 4) s.setProgramState(m.state.get());
                                                     },
                                                     2}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST_F(BatchingTest, AnotherKindOfNodeInBetweenSplitsTheRun) {
    engine::Scene* scene = runScene();
    Retained<Texture> texture(solidTexture(4, 4, Colour4(255, 0, 0, 255)));
    for (int i = 0; i < 3; ++i) scene->addChild(Sprite::createWithTexture(texture.get()));
    scene->addChild(engine::ColourLayer::create(Colour4(0, 0, 255, 100), 10, 10));
    for (int i = 0; i < 3; ++i) scene->addChild(Sprite::createWithTexture(texture.get()));
    tick();
    // Three sprites, the layer, three sprites. The second group uses the same texture as the first
    // but cannot join it, because the layer has to be drawn in between.
    EXPECT_EQ(renderer().getDrawCallCount(), 3u);
}

TEST_F(BatchingTest, ManyQuadsOfOneTextureSplitOnlyWhereIndicesRunOut) {
    // 16-bit indices reach 65536 vertices, so 20,000 quads take two draw calls.
    std::vector<engine::RenderQuad> quads(20000, engine::makeRectQuad({0, 0, 1, 1}, Colour4(255, 255, 255, 255)));
    Retained<Texture> texture(solidTexture(2, 2, Colour4(255, 255, 255, 255)));
    // The quads go to the renderer directly, with no scene and no tick, so the test opens and
    // closes the frame itself.
    renderer().beginFrame();
    renderer().submitQuads({texture.get(), nullptr, 1, 0x0303}, quads.data(), quads.size(),
                           engine::AffineTransform::identity());
    renderer().endFrame();
    // At four vertices a quad, one draw holds at most 65536 / 4 = 16384 quads, which leaves 3616
    // for the second.
    EXPECT_EQ(renderer().getDrawCallCount(), 2u);
    EXPECT_EQ(renderer().getTriangleCount(), 40000u);
}

}  // namespace
}  // namespace render_test
