/*
 * Checks tinted and multi-texture sprites at two levels. The first tests create sprites and read
 * back the uniform values kept in each sprite's program state, with no pixels involved. The later
 * ones draw on an off-screen GL context, call tick() once to render the scene and compare single
 * pixels with colours worked out by hand. The pixel fixture is layered on the first one, so both
 * find the game's shaders through the same search paths and write their pictures into the same
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Layer.h"
#include "foundation/GameData.h"
#include "foundation/ShaderSprite.h"
#include "support/OffscreenGlFixture.h"

namespace {

using engine::Colour4;
using engine::Colour4F;
using engine::UniformValue;

class ShaderSpriteTest : public screen_test::ScreenFixture {
protected:
    // The base SetUp has to come first: it gives the test its temporary folder and fresh caches,
    // which the search path, the picture and the sprite sheet below are then added to.
    void SetUp() override {
        ScreenFixture::SetUp();
        // The game's own shader files.
        engine::FileUtility::getInstance()->addSearchPath(std::string(CAKE_SOURCE_DIR) + "/assets/");
        writePicture("cake.png", 40, 30);
        // The frame sizes differ from the 40 by 30 file, so a content size alone tells which
        // source a sprite came from. The frame "x" exists for the shortest name that can follow
        // '#'.
        testing_support::writeSheet(folder.path(), "cakes",
                                    testing_support::framesInRow({{"batter.png", {60, 20}}, {"x", {4, 4}}}));
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cakes.plist");
    }

    // Gives null for a uniform that was never set. The sprite must have its own program state, so
    // this is not for sprites that fell back to the default program.
    static const UniformValue* uniform(const ShaderSprite* sprite, const std::string& name) {
        return sprite->getOwnProgramState()->getUniform(name);
    }
};

TEST_F(ShaderSpriteTest, NamesThatCannotGiveAPictureGiveNoSprite) {
    // The names cover an empty string, a '#' with nothing after it, a frame that is not cached
    // under a short and a long name, and a file that does not exist. Each gives null, so a caller
    // has to check the result before using it.
    for (const char* name : {"", "#", "#y", "missing.png", "#missing.png"})
        EXPECT_EQ(ShaderSprite::create(name, Shader_ColorOverlay), nullptr) << name;
    // '#' and one character ask the frame cache for that one-character name.
    ShaderSprite* single = ShaderSprite::create("#x", Shader_ColorOverlay);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getContentSize(), engine::Size(4, 4));
}

TEST_F(ShaderSpriteTest, ColourOverlayGetsItsOwnProgramFromTheShaderFiles) {
    ShaderSprite* batter = ShaderSprite::create("#batter.png", Shader_ColorOverlay);
    ASSERT_NE(batter, nullptr);
    EXPECT_EQ(batter->getContentSize(), engine::Size(60, 20));
    EXPECT_EQ(batter->getShaderType(), Shader_ColorOverlay);
    engine::ProgramState* state = batter->getOwnProgramState();
    ASSERT_NE(state, nullptr);
    engine::GlProgram* program = state->getProgram();
    // The vertex shader must be common.vsh word for word, while the fragment shader is only
    // searched for the declaration of the tint uniform, so the rest of it can change without
    // breaking this test.
    EXPECT_EQ(program->getVertexSource(), folder.read(std::string(CAKE_SOURCE_DIR) + "/assets/shader/common.vsh"));
    EXPECT_NE(program->getFragmentSource().find("uniform vec3 b_color;"), std::string::npos);
    // Nothing is sent until the first tint.
    EXPECT_EQ(state->getUniform("b_color"), nullptr);
    EXPECT_TRUE(batter->getOriginPos().near({0, 0}));
    EXPECT_EQ(batter->getBlendC4f(), Colour4F(0.5f, 0.5f, 0.5f, 0));

    // Each sprite compiles its own program.
    ShaderSprite* cake = ShaderSprite::create("cake.png", Shader_ColorOverlay);
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->getContentSize(), engine::Size(40, 30));
    // Uniform values live in the program state, so two sprites sharing one would overwrite each
    // other's tint. The programs are compared as well, since separate states could still point to
    // one program.
    EXPECT_NE(cake->getOwnProgramState(), state);
    EXPECT_NE(cake->getOwnProgramState()->getProgram(), program);
}

TEST_F(ShaderSpriteTest, EveryShaderTypeBuildsFromTheShippedFiles) {
    // The loop runs over the plain numbers 1 to 5, so a shader type added after 5 is not covered
    // until the bound is raised. The numbers 0 and 6 on either side are used below as types
    // without a shader.
    for (int type = 1; type <= 5; ++type) {
        ShaderSprite* sprite = ShaderSprite::create("cake.png", static_cast<ShaderType>(type));
        ASSERT_NE(sprite, nullptr) << type;
        // A shader file that cannot be found leaves the state null and still gives a sprite, so
        // checking the sprite alone would not notice a missing file.
        ASSERT_NE(sprite->getOwnProgramState(), nullptr) << type;
        EXPECT_FALSE(sprite->getOwnProgramState()->getProgram()->hasFailed()) << type;
    }
}

TEST_F(ShaderSpriteTest, TypesWithoutAShaderKeepTheDefaultProgram) {
    // 0 and 6 name no shader; 1 names a file that is not there once the game's shader folder is
    // off the search paths.
    for (int type : {0, 6, 1}) {
        // Type 1 comes last because this replaces the whole list of search paths for the rest of
        // the test. The temporary folder stays on it, so cake.png is still found and only the
        // shader is missing.
        if (type == 1) engine::FileUtility::getInstance()->setSearchPaths({folder.path()});
        ShaderSprite* sprite = ShaderSprite::create("cake.png", static_cast<ShaderType>(type));
        ASSERT_NE(sprite, nullptr) << type;
        // Creation does not fail for want of a shader: the caller gets a usable sprite and can
        // tell the case only by the null program state.
        EXPECT_EQ(sprite->getProgramState(), nullptr) << type;
        EXPECT_TRUE(sprite->getOriginPos().near({0, 0}));
        EXPECT_EQ(sprite->getBlendC4f(), Colour4F(0.5f, 0.5f, 0.5f, 0));
        // Without a program state the colour is still kept.
        sprite->setBlendColor4F({1, 0, 0, 1});
        EXPECT_EQ(sprite->getBlendC4f(), Colour4F(1, 0, 0, 1));
    }
}

TEST_F(ShaderSpriteTest, BlendColourSendsTheColourTimesItsAlphaAndStoresIt) {
    ShaderSprite* sprite = ShaderSprite::create("cake.png", Shader_ColorOverlay);
    sprite->setBlendColor4F({1, 0, 0, 0.5f});
    // The colour is multiplied by its alpha before it is sent: red 1 * 0.5 gives 0.5. The alpha
    // also goes out by itself as "b_alpha", and the getter returns the colour as it was passed in,
    // not the product.
    EXPECT_EQ(*uniform(sprite, "b_color"), UniformValue::ofVec3(0.5f, 0, 0));
    EXPECT_EQ(*uniform(sprite, "b_alpha"), UniformValue::ofFloat(0.5f));
    EXPECT_EQ(sprite->getBlendC4f(), Colour4F(1, 0, 0, 0.5f));

    // Storing alone leaves the drawn tint as it was.
    sprite->setBlendC4f({0, 1, 0, 1});
    EXPECT_EQ(sprite->getBlendC4f(), Colour4F(0, 1, 0, 1));
    EXPECT_EQ(*uniform(sprite, "b_color"), UniformValue::ofVec3(0.5f, 0, 0));

    sprite->setOriginPos({12, 34});
    EXPECT_TRUE(sprite->getOriginPos().near({12, 34}));
    sprite->setOpacity(100);
    EXPECT_EQ(sprite->getOpacity(), 100);
}

TEST_F(ShaderSpriteTest, TwoSpritesKeepTheirOwnTints) {
    ShaderSprite* first = ShaderSprite::create("cake.png", Shader_ColorOverlay);
    ShaderSprite* second = ShaderSprite::create("cake.png", Shader_ColorOverlay);
    first->setBlendColor4F({0, 0, 1, 1});
    second->setBlendColor4F({0, 1, 0, 0.25f});
    // The first tint is read only after the second was set, so a shared state would show here as
    // green. The second sprite sends 1 * 0.25 = 0.25 in its green channel.
    EXPECT_EQ(*uniform(first, "b_color"), UniformValue::ofVec3(0, 0, 1));
    EXPECT_EQ(*uniform(second, "b_color"), UniformValue::ofVec3(0, 0.25f, 0));
}

TEST_F(ShaderSpriteTest, TextureRecordsFillFourSlotsRepeatingTheLast) {
    // Both fragment shaders are written before any sprite is created, because create() already
    // reads the shader files and builds the program state.
    folder.write("shader/clothes_normal.fsh", "void main() { gl_FragColor = vec4(1.0); }\n");
    folder.write("shader/clothes_runse2.fsh", "void main() { gl_FragColor = vec4(1.0); }\n");
    engine::Texture* red = engine::TextureCache::getInstance()->addImage(writePicture("red.png", 2, 2));
    engine::Texture* blue = engine::TextureCache::getInstance()->addImage(writePicture("blue.png", 2, 2));
    // The fields are the texture, the alpha colour and the blend colour, in that order. The two
    // colours differ in each record, so a swap of the two uniforms would be noticed.
    const blendTexInfo first{red, {1, 0, 0, 1}, {0.1f, 0.2f, 0.3f, 0.4f}};
    const blendTexInfo second{blue, {0, 0, 1, 1}, {0.5f, 0.6f, 0.7f, 0.8f}};

    ShaderSprite* runse = ShaderSprite::create("cake.png", Shader_ClothesRunse2);
    ASSERT_NE(runse->getOwnProgramState(), nullptr);
    // A commit without records is allowed: it sends a count of 0 and leaves the slot uniforms
    // unset.
    runse->commitTexturesInfo();
    EXPECT_EQ(*uniform(runse, "texNum"), UniformValue::ofInt(0));
    EXPECT_EQ(uniform(runse, "txtInfo0_alpha_color"), nullptr);
    runse->addTextureFormat(first);
    runse->addTextureFormat(second);
    runse->commitTexturesInfo();
    // The count is the number of records added, not the number of slots filled. It stays 2 here
    // although four slots receive values.
    EXPECT_EQ(*uniform(runse, "texNum"), UniformValue::ofInt(2));
    EXPECT_EQ(uniform(runse, "txtInfo0_texture")->texture.get(), red);
    // Slot 0 holds the first record and slot 1 the second. Slots 2 and 3 have no record of their
    // own and repeat the second, so all four slots are set whenever there is at least one record.
    for (int slot : {1, 2, 3}) {
        const std::string prefix = "txtInfo" + std::to_string(slot);
        EXPECT_EQ(uniform(runse, prefix + "_texture")->texture.get(), blue) << slot;
        EXPECT_EQ(*uniform(runse, prefix + "_blend_color"), UniformValue::ofVec4(0.5f, 0.6f, 0.7f, 0.8f)) << slot;
        EXPECT_EQ(*uniform(runse, prefix + "_alpha_color"), UniformValue::ofVec4(0, 0, 1, 1)) << slot;
    }

    // The clothes shader samples slot 0 itself.
    ShaderSprite* clothes = ShaderSprite::create("cake.png", Shader_ClothesNormal);
    clothes->addTextureFormat(first);
    clothes->commitTexturesInfo();
    // Only the texture of slot 0 is held back for this shader type; its colours are still sent.
    // With a single record, slot 3 repeats that same record and therefore shows red.
    EXPECT_EQ(uniform(clothes, "txtInfo0_texture"), nullptr);
    EXPECT_EQ(*uniform(clothes, "txtInfo0_alpha_color"), UniformValue::ofVec4(1, 0, 0, 1));
    EXPECT_EQ(uniform(clothes, "txtInfo3_texture")->texture.get(), red);

    // The attribute uniforms of the multi-texture shaders.
    clothes->setAttributeUniform({1, 1, 0, 1}, {0.2f, 0.2f, 0.2f, 1}, blue);
    // The first colour arrives as three components without its alpha, the second with all four.
    // The alpha passed here is 1, so this check does not show whether the first colour is
    // multiplied by it.
    EXPECT_EQ(*uniform(clothes, "b_color"), UniformValue::ofVec3(1, 1, 0));
    EXPECT_EQ(*uniform(clothes, "alpha_color"), UniformValue::ofVec4(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(uniform(clothes, "runse_texture")->texture.get(), blue);
    // A null overlay is accepted and sets nothing. It is tried before the real texture, while the
    // uniform is still unset, so it does not show what null does to an overlay already in place.
    clothes->setTextureOverlay(nullptr);
    EXPECT_EQ(uniform(clothes, "overlay_texture"), nullptr);
    clothes->setTextureOverlay(red);
    EXPECT_EQ(uniform(clothes, "overlay_texture")->texture.get(), red);
}

// The colour-overlay shader on a real GL context (Mesa's off-screen EGL).
class ShaderSpritePixelsTest : public testing_support::OffscreenGlFixture<ShaderSpriteTest> {
protected:
    // Drawing has to start before the scene is run again, and the new scene replaces the one the
    // base fixture stored. The two equal sizes let a sprite's position serve directly as the pixel
    // to read. Without a GL context the skip leaves SetUp early and the test body does not run.
    void SetUp() override {
        OffscreenGlFixture::SetUp();
        if (!startDrawing("tint", engine::Size(720, 1280), engine::Size(720, 1280)))
            GTEST_SKIP() << "no off-screen GL context here";
        testing_support::writePng(folder.path(), "white.png", 100, 100, Colour4(255, 255, 255, 255));
        scene = runScene();
    }
    ShaderSprite* addWhite(float x) { return addPicture("white.png", x, 640); }
    // The sprite is centred on the given point, so a test reads its colour at that same point,
    // well away from the edges.
    ShaderSprite* addPicture(const std::string& name, float x, float y) {
        ShaderSprite* sprite = ShaderSprite::create(name, Shader_ColorOverlay);
        sprite->setPosition(x, y);
        scene->addChild(sprite);
        return sprite;
    }
    // A channel of a colour shaded by a grey level of the picture, both 0 to 255.
    static int shaded(int channel, int shade) { return (channel * shade + 127) / 255; }
    // Allows 3 steps of 255 per channel for rounding on the way through the shader and the frame
    // buffer. Alpha is not compared, so the 255 in the expected colours is only there to complete
    // them.
    static void expectNear(const Colour4& actual, const Colour4& expected) {
        EXPECT_NEAR(actual.r, expected.r, 3) << actual;
        EXPECT_NEAR(actual.g, expected.g, 3) << actual;
        EXPECT_NEAR(actual.b, expected.b, 3) << actual;
    }
};

TEST_F(ShaderSpritePixelsTest, TintShowsMoreAsItsAlphaRisesAndEachSpriteKeepsItsOwn) {
    ShaderSprite* plain = addWhite(150);
    ShaderSprite* half = addWhite(360);
    ShaderSprite* full = addWhite(570);
    plain->setBlendColor4F({1, 0, 0, 0});
    half->setBlendColor4F({1, 0, 0, 0.5f});
    full->setBlendColor4F({0, 0, 1, 1});
    tick();
    ASSERT_FALSE(full->getOwnProgramState()->getProgram()->hasFailed())
        << full->getOwnProgramState()->getProgram()->getInfoLog();
    // Black leaves the picture as drawn; a half tint goes half way; a full tint is the colour.
    expectNear(screenPixel(150, 640), {255, 255, 255, 255});
    // Halfway from white to red: red stays at 255, green and blue fall to 255 * 0.5 = 127.5, which
    // rounds to 128.
    expectNear(screenPixel(360, 640), {255, 128, 128, 255});
    expectNear(screenPixel(570, 640), {0, 0, 255, 255});
}

TEST_F(ShaderSpritePixelsTest, FullTintOfEveryBatterColourIsThatColourShadedByThePicture) {
    // The batter and the cakes are drawn light: the tint must keep their shading, and the
    // darkest colour must come out dark. A white row and a grey row, one column per colour.
    struct Row {
        const char* picture;
        int shade;
        int y;
    };
    // The same shades are used for drawing and for the expected values: 255 must match the white
    // picture and 160 the grey picture written below.
    const Row rows[] = {{"white.png", 255, 900}, {"grey.png", 160, 400}};
    testing_support::writePng(folder.path(), "grey.png", 80, 80, Colour4(160, 160, 160, 255));
    const std::vector<engine::Colour3>& colours = GameData::getInstance()->colors;
    // Eight columns of 90 fill the screen width of 720 exactly. A ninth colour would be drawn
    // outside it, so the layout must change together with the list.
    ASSERT_EQ(colours.size(), 8u);
    // Centres run from 45 to 45 + 90 * 7 = 675. The white squares are 100 wide and overlap their
    // neighbours by 10, but reach only 50 from their own centre, so the sampled centres stay
    // clear.
    auto column = [](std::size_t index) { return 45 + 90 * static_cast<int>(index); };
    for (std::size_t index = 0; index < colours.size(); ++index)
        for (const Row& row : rows)
            addPicture(row.picture, static_cast<float>(column(index)), static_cast<float>(row.y))
                ->setBlendColor4F(Colour4F(colours[index]));
    tick();
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const engine::Colour3& colour = colours[index];
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "colour " << index << ", shade " << row.shade);
            // Multiplies the tint by the grey level and rounds to the nearest step: a channel of
            // 100 on shade 160 gives (16000 + 127) / 255 = 63, and on shade 255 it stays 100.
            auto channel = [&row](int value) { return static_cast<std::uint8_t>(shaded(value, row.shade)); };
            expectNear(screenPixel(column(index), row.y),
                       {channel(colour.r), channel(colour.g), channel(colour.b), 255});
        }
    }
}

TEST_F(ShaderSpritePixelsTest, GreyTintDarkensAndARampEndsOnTheColour) {
    // The tin's unpoured tint draws the cake at half its brightness.
    addWhite(80)->setBlendColor4F({0.5f, 0.5f, 0.5f, 1});
    // Stirring raises the alpha step by step: each step moves towards the colour, the last
    // one lands on it.
    const Colour4F brown(GameData::getInstance()->colors[0]);
    const float alphas[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (int step = 0; step < 5; ++step)
        addPicture("white.png", 200 + 120 * step, 900)->setBlendColor4F({brown.r, brown.g, brown.b, alphas[step]});
    // A black tint leaves the picture as drawn at any strength.
    addWhite(640)->setBlendColor4F({0, 0, 0, 1});
    tick();
    expectNear(screenPixel(80, 640), {128, 128, 128, 255});
    expectNear(screenPixel(640, 640), {255, 255, 255, 255});
    for (int step = 0; step < 5; ++step) {
        const float a = alphas[step];
        // Mixes from white to the tint: alpha 0 gives 255, alpha 1 gives the channel itself. A
        // channel of 96 / 255 at alpha 0.25 gives 255 * 0.75 + 96 * 0.25 = 215.25, so 215. Black
        // does not follow this rule, as the sprite at 640 shows.
        auto towards = [a](float channel) {
            return static_cast<std::uint8_t>(std::lround(255 * (1 - a + a * channel)));
        };
        SCOPED_TRACE(testing::Message() << "alpha " << a);
        expectNear(screenPixel(200 + 120 * step, 900), {towards(brown.r), towards(brown.g), towards(brown.b), 255});
    }
    // The last step sits at 200 + 120 * 4 = 680. The numbers are written out here so that the end
    // colour is also checked without the formula and without reading the game's colour list.
    expectNear(screenPixel(680, 900), {96, 19, 0, 255});
}

TEST_F(ShaderSpritePixelsTest, OpacityStillFadesATintedSprite) {
    // A black background, so that the fade shows as darkness.
    scene->addChild(engine::ColourLayer::create({0, 0, 0, 255}), -1);
    ShaderSprite* sprite = addWhite(360);
    sprite->setBlendColor4F({0, 1, 0, 1});
    // Opacity 128 lets about half of the green through: 255 * 128 / 255 = 128 over the black
    // layer, which lies below the sprite because of its order of -1.
    sprite->setOpacity(128);
    tick();
    expectNear(screenPixel(360, 640), {0, 128, 0, 255});
}

}  // namespace
