/*
 * Takes shader programs from source to screen: building them, recording uniform values on a
 * ProgramState and drawing sprites with the result. A typical test makes a GlProgram, wraps it in
 * a state, sets uniforms, hands the state to a sprite in the running scene, then ticks a frame and
 * compares pixels or captured log lines. With a renderer set, broken source is known to have
 * failed as soon as the program is created. Without one, the program keeps GL name 0 until a draw
 * in a later context builds it.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Scene.h"

namespace render_test {
namespace {

using engine::Colour4;
using engine::GlProgram;
using engine::ProgramState;
using engine::UniformValue;

// A vertex shader as the game writes its own: the standard attributes, the projection.
const char* const commonVertex = R"(
attribute vec4 a_position;
attribute vec4 a_colour;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_colour;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_colour = a_colour;
    v_texCoord = a_texCoord;
}
)";

// Adds the tint, already multiplied by its alpha, to the picture.
const char* const overlayFragment = R"(
precision mediump float;
varying vec4 v_colour;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 b_color;
void main() {
    vec4 picture = v_colour * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(picture.rgb + b_color * picture.a, picture.a);
}
)";

// Leaves headroom in the channels, so a tint of 0.5 shows as a rise instead of clipping at white:
// 100 + 0.5 × 255 = 227.5, read back as about 228.
const Colour4 grey{100, 100, 100, 255};

class ProgramTest : public RenderFixture {
protected:
    // The scene keeps the sprite through addChild, so the returned pointer stays usable while the
    // sprite is its child. The position is the sprite's centre: at (32, 32) the 16 × 16 picture
    // covers 24 to 39 in both directions.
    engine::Sprite* spriteAt(engine::Scene* scene, float x, float y, ProgramState* state = nullptr) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(16, 16, grey));
        sprite->setPosition(x, y);
        sprite->setProgramState(state);
        scene->addChild(sprite);
        return sprite;
    }
    // Both files have to be in the folder before createWithFiles looks them up by relative name on
    // the fixture's search path. A second call writes the same text again and gives another state,
    // which can carry its own tint.
    ProgramState* overlayState() {
        folder.write("shader/common.vsh", commonVertex);
        folder.write("shader/colorOverlay.fsh", overlayFragment);
        return ProgramState::create(GlProgram::createWithFiles("shader/common.vsh", "shader/colorOverlay.fsh"));
    }
};

TEST_F(ProgramTest, SpritesOfOneProgramDrawWithTheirOwnTints) {
    engine::Scene* scene = runScene();
    ProgramState* reddish = overlayState();
    ProgramState* bluish = overlayState();
    ASSERT_NE(reddish, nullptr);
    ASSERT_FALSE(reddish->getProgram()->hasFailed()) << reddish->getProgram()->getInfoLog();
    reddish->setUniformVec3("b_color", 0.5f, 0, 0);
    bluish->setUniformVec3("b_color", 0, 0, 0.5f);
    // The sprites cover x 8 to 23 and x 40 to 55, so they do not overlap and a pixel sampled at
    // either centre shows one tint alone.
    spriteAt(scene, 16, 32, reddish);
    spriteAt(scene, 48, 32, bluish);
    tick();
    EXPECT_TRUE(near(pixel(16, 32), Colour4(228, 100, 100, 255))) << pixel(16, 32);
    EXPECT_TRUE(near(pixel(48, 32), Colour4(100, 100, 228, 255))) << pixel(48, 32);
    // Two states are two draws, even of one program and one texture.
    EXPECT_EQ(renderer().getDrawCallCount(), 2u);
}

TEST_F(ProgramTest, ABlackTintLeavesThePictureAsItIs) {
    engine::Scene* scene = runScene();
    ProgramState* state = overlayState();
    // Zero makes the shader's added term vanish, so red, green and blue stay at 100 and the pixel
    // equals that of an untinted sprite.
    state->setUniformVec3("b_color", 0, 0, 0);
    spriteAt(scene, 32, 32, state);
    tick();
    EXPECT_TRUE(near(pixel(32, 32), grey)) << pixel(32, 32);
}

// Every kind of uniform a state records, read back without any GL.
struct UniformCase {
    const char* name;
    // A plain function pointer, so the lambdas in the list below cannot capture anything. They
    // write under the fixed name "value", which the test reads back.
    void (*set)(ProgramState& state);
    UniformValue expected;
};

// The parameter interface is added on its own because RenderFixture already brings the gtest base
// class; TestWithParam would bring a second one.
class ProgramStateHeadlessTest : public RenderFixture, public ::testing::WithParamInterface<UniformCase> {};

TEST_P(ProgramStateHeadlessTest, RecordsTheValueWithoutAContext) {
    // Has to come before the program is created. With a renderer in place the source would be
    // built at once, and the checks for an unbuilt program would not hold.
    removeRenderer();
    GlProgram* program = GlProgram::createWithSource(commonVertex, overlayFragment);
    EXPECT_EQ(program->getGLName(), 0u);
    EXPECT_FALSE(program->hasFailed());
    ProgramState* state = ProgramState::create(program);
    // The overlay shader declares no uniform called "value", so this passes only if the state
    // records by name without asking the program.
    GetParam().set(*state);
    const UniformValue* value = state->getUniform("value");
    // Stops the test on null, since the next check dereferences the pointer. A name that was not
    // set gives null, which tells "unset" apart from a recorded zero.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, GetParam().expected);
    EXPECT_EQ(state->getUniform("other"), nullptr);
}

// The name field becomes the end of the test's name, so it has to be unique in the list and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ProgramStateHeadlessTest,
    ::testing::Values(
        UniformCase{"Float", [](ProgramState& s) { s.setUniformFloat("value", 0.25f); }, UniformValue::ofFloat(0.25f)},
        UniformCase{"Vec2", [](ProgramState& s) { s.setUniformVec2("value", 1, 2); }, UniformValue::ofVec2(1, 2)},
        UniformCase{"Vec3", [](ProgramState& s) { s.setUniformVec3("value", 0.5f, 0, 0); },
                    UniformValue::ofVec3(0.5f, 0, 0)},
        UniformCase{"Vec4", [](ProgramState& s) { s.setUniformVec4("value", 1, 2, 3, 4); },
                    UniformValue::ofVec4(1, 2, 3, 4)},
        UniformCase{"Int", [](ProgramState& s) { s.setUniformInt("value", 3); }, UniformValue::ofInt(3)},
        UniformCase{"Mat4",
                    [](ProgramState& s) { s.setUniformMat4("value", engine::Matrix4::orthographic(0, 2, 0, 2)); },
                    UniformValue::ofMat4(engine::Matrix4::orthographic(0, 2, 0, 2))}),
    [](const ::testing::TestParamInfo<UniformCase>& info) { return info.param.name; });

TEST_F(ProgramTest, SamplersTakeTheUnitsAfterTheDrawnTexture) {
    engine::Scene* scene = runScene();
    const char* fragment = R"(
        precision mediump float;
        varying vec2 v_texCoord;
        uniform sampler2D u_texture;
        uniform sampler2D overlay_texture;
        void main() { gl_FragColor = texture2D(overlay_texture, v_texCoord) + 0.0 * texture2D(u_texture, v_texCoord); }
    )";
    // The fragment samples u_texture at zero weight, so both samplers are in use while the
    // overlay's colour alone shows. If overlay_texture read the sprite's unit instead, the pixel
    // would be grey (100, 100, 100) and not (0, 200, 0).
    ProgramState* state = ProgramState::create(GlProgram::createWithSource(commonVertex, fragment));
    engine::Texture* overlay = solidTexture(4, 4, Colour4(0, 200, 0, 255));
    state->setUniformTexture("overlay_texture", overlay);
    ASSERT_NE(state->getUniform("overlay_texture"), nullptr);
    // A sampler is recorded as its texture unit, in the integer field. Unit 0 is taken by the
    // sprite's own texture, so the first extra sampler gets 1.
    EXPECT_EQ(state->getUniform("overlay_texture")->integer, 1);
    spriteAt(scene, 32, 32, state);
    tick();
    EXPECT_TRUE(near(pixel(32, 32), Colour4(0, 200, 0, 255))) << pixel(32, 32);
}

// Programs that cannot be built: the log says why and the node draws with the default program.
struct BrokenCase {
    const char* name;
    const char* vertex;
    const char* fragment;
    // Part of the expected log message; it tells a failed vertex compile, fragment compile and
    // link apart.
    const char* logged;
};

// Derives from ProgramTest to reuse spriteAt(). gtest does not run the base's own tests again for
// it.
class BrokenProgramTest : public ProgramTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenProgramTest, LogsAndTheSpriteDrawsWithTheDefaultProgram) {
    engine::Scene* scene = runScene();
    GlProgram* program = GlProgram::createWithSource(GetParam().vertex, GetParam().fragment);
    // Broken source still gives a program object, not null, so it can be wrapped in a state and
    // put on a sprite like a working one.
    EXPECT_TRUE(program->hasFailed());
    EXPECT_FALSE(program->getInfoLog().empty());
    EXPECT_EQ(logLinesWith(GetParam().logged).size(), 1u);
    ProgramState* state = ProgramState::create(program);
    // If this tint did reach the picture, red would be clamped to 255; the grey expected below
    // shows that the state's program was not used.
    state->setUniformVec3("b_color", 1, 0, 0);
    spriteAt(scene, 32, 32, state);
    tick();
    EXPECT_TRUE(near(pixel(32, 32), grey)) << pixel(32, 32);
    // It is not tried again every frame.
    tick();
    // Creation logged the one line that mentions GlProgram, and neither of the two frames added
    // another.
    EXPECT_EQ(logLinesWith("GlProgram").size(), 1u);
}

// The first two cases break one stage by syntax and pair it with good source for the other. In the
// last, both stages compile alone, but the fragment reads a varying that commonVertex does not
// write, so the error appears at link.
INSTANTIATE_TEST_SUITE_P(Failures, BrokenProgramTest,
                         ::testing::Values(BrokenCase{"VertexSyntax", "void main() { gl_Position = ; }",
                                                      overlayFragment, "cannot compile the vertex shader"},
                                           BrokenCase{"FragmentSyntax", commonVertex,
                                                      "void main() { gl_FragColor = vec4(1 }",
                                                      "cannot compile the fragment shader"},
                                           BrokenCase{"LinkMismatch", commonVertex,
                                                      "precision mediump float; varying vec3 v_missing;"
                                                      " void main() { gl_FragColor = vec4(v_missing, 1.0); }",
                                                      "cannot link"}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(ProgramTest, MissingShaderFilesGiveNoProgram) {
    // Unreadable files give null, unlike source that fails to build. There is no program to ask
    // for an info log, so the reason stands in the engine's log.
    EXPECT_EQ(GlProgram::createWithFiles("shader/none.vsh", "shader/none.fsh"), nullptr);
    EXPECT_FALSE(logLinesWith("cannot read the shaders").empty());
}

TEST_F(ProgramTest, AProgramMadeHeadlessIsBuiltOnItsFirstDrawInAContext) {
    removeRenderer();
    // Retained because the state is used across a tick, and the end of a frame lets go of what the
    // release pool alone holds.
    engine::Retained<ProgramState> state(
        ProgramState::create(GlProgram::createWithSource(commonVertex, overlayFragment)));
    state->setUniformVec3("b_color", 0.5f, 0, 0);
    EXPECT_EQ(state->getProgram()->getGLName(), 0u);
    // Declared after the state, so it is destroyed first. The last two lines therefore detach it
    // from the director and empty the scene while it still exists.
    engine::GlRenderer later;
    director()->setRenderer(&later);
    engine::Scene* scene = runScene();
    spriteAt(scene, 32, 32, state.get());
    tick();
    EXPECT_NE(state->getProgram()->getGLName(), 0u);
    EXPECT_TRUE(near(pixel(32, 32), Colour4(228, 100, 100, 255))) << pixel(32, 32);
    director()->setRenderer(nullptr);
    scene->removeAllChildren();
}

TEST_F(ProgramTest, TheBuiltInProgramsBuild) {
    for (GlProgram::Builtin which :
         {GlProgram::Builtin::PositionTextureColour, GlProgram::Builtin::PositionTextureColourNoMvp,
          GlProgram::Builtin::PositionColour, GlProgram::Builtin::PositionTextureColourAlphaTest}) {
        GlProgram* program = GlProgram::getBuiltin(which);
        ASSERT_NE(program, nullptr);
        // prepare() builds without a draw, so built-in shaders that no sprite here uses are
        // compiled and linked as well.
        EXPECT_TRUE(program->prepare()) << program->getInfoLog();
    }
    // The grey programs of the game pair the engine's own vertex shader with a fragment of theirs.
    const char* grey = R"(
        precision mediump float;
        varying vec4 v_colour;
        varying vec2 v_texCoord;
        uniform sampler2D u_texture;
        void main() {
            vec4 c = v_colour * texture2D(u_texture, v_texCoord);
            float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
            gl_FragColor = vec4(g, g, g, c.a);
        }
    )";
    // The fragment's varyings must match those of the built-in vertex shader in type and name, or
    // the link fails. Here grey is the source text above, hiding the colour of the same name. The
    // program is built but not drawn.
    GlProgram* program = GlProgram::createWithSource(engine::builtin_shaders::positionTextureColourNoMvpVertex, grey);
    EXPECT_TRUE(program->prepare()) << program->getInfoLog();
}

}  // namespace
}  // namespace render_test
