/*
 * Checks the grey-out helpers at two levels. The first group judges graySp and removeGray by the
 * program state and shader source a sprite ends up with, and graySp2 by the texture it puts in the
 * sprite. The second group runs on an off-screen GL context and compares the resulting colours.
 * Its fixture derives from the first one through a template, and a machine without such a context
 * skips those tests.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/WidgetButton.h"
#include "engine/ui/WidgetImageView.h"
#include "foundation/GrayFunctions.h"
#include "gui/FunctionsFixture.h"
#include "support/OffscreenGlFixture.h"

namespace {

using engine::Colour4;
using engine::Size;
using engine::Sprite;

// The program a sprite draws with; null for the engine's standard one.
engine::GlProgram* programOf(const Sprite* sprite) {
    // A sprite without a state and a state of another type both end as null here, since
    // dynamic_cast of a null pointer gives null.
    auto* state = dynamic_cast<engine::ProgramState*>(sprite->getProgramState());
    return state ? state->getProgram() : nullptr;
}

bool drawsGrey(const Sprite* sprite) {
    const engine::GlProgram* program = programOf(sprite);
    // The red weight of the luminance formula serves as the mark of a grey program. A null program
    // counts as not grey, so the check also works on an untouched sprite.
    return program && program->getFragmentSource().find("0.299") != std::string::npos;
}

class GrayFunctionsTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        picture("button.png", 40, 20);
    }
};

TEST_F(GrayFunctionsTest, SpriteGetsAGreyProgramOverTheStandardVertexShader) {
    Sprite* sprite = Sprite::create("button.png");
    graySp(sprite);
    ASSERT_TRUE(drawsGrey(sprite));
    const engine::GlProgram* program = programOf(sprite);
    EXPECT_EQ(program->getVertexSource(), engine::builtin_shaders::positionTextureColourNoMvpVertex);
    EXPECT_NE(program->getFragmentSource().find("precision mediump float;"), std::string::npos);
    EXPECT_NE(program->getFragmentSource().find("0.587"), std::string::npos);
    EXPECT_NE(program->getFragmentSource().find("0.114"), std::string::npos);

    removeGray(sprite);
    // Removing the grey must leave no state at all, which programOf reads as the standard program.
    EXPECT_EQ(sprite->getProgramState(), nullptr);
}

TEST_F(GrayFunctionsTest, WidgetsTurnGreyThroughTheSpriteInsideTheirPicture) {
    engine::WidgetButton* button = engine::WidgetButton::create("button.png");
    graySp(button);
    // The widget itself draws nothing to inspect here; the state sits on the sprite inside its
    // current renderer.
    EXPECT_TRUE(drawsGrey(button->getCurrentRenderer()->getSprite()));
    removeGray(button);
    EXPECT_EQ(button->getCurrentRenderer()->getSprite()->getProgramState(), nullptr);

    engine::WidgetImageView* image = engine::WidgetImageView::create("button.png");
    graySp(image);
    EXPECT_TRUE(drawsGrey(image->getRenderer()->getSprite()));
}

TEST_F(GrayFunctionsTest, OtherNodesAreLeftAlone) {
    engine::Node* node = engine::Node::create();
    Sprite* child = Sprite::create("button.png");
    // The child has a picture of its own, so a helper that walked down from the plain node would
    // change it and be noticed.
    node->addChild(child);
    graySp(node);
    removeGray(node);
    graySp(nullptr);
    removeGray(nullptr);
    graySp2(nullptr);
    EXPECT_EQ(child->getProgramState(), nullptr);
}

TEST_F(GrayFunctionsTest, GreyCopyIsANewPictureOfTheSpritesSize) {
    Sprite* sprite = Sprite::create("button.png");
    engine::Texture* before = sprite->getTexture();
    graySp2(sprite);
    ASSERT_NE(sprite->getTexture(), nullptr);
    // Comparing pointers shows that the sprite was given another texture, while the two checks
    // below hold its size and visible area to those of button.png.
    EXPECT_NE(sprite->getTexture(), before);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 40, 20));
}

TEST_F(GrayFunctionsTest, SpriteThatShowsNothingKeepsShowingNothing) {
    Sprite* empty = Sprite::create();
    graySp2(empty);
    EXPECT_EQ(empty->getTexture(), nullptr);
}

// The same on a real GL context (Mesa's off-screen EGL): the pixels are grey.
class GrayPixelsTest : public testing_support::OffscreenGlFixture<GrayFunctionsTest> {
protected:
    void SetUp() override {
        OffscreenGlFixture::SetUp();
        // A skip during SetUp keeps the test body from running, so the bodies may rely on a
        // working context.
        if (!startDrawing("grey", Size(720, 1280), Size(720, 1280))) GTEST_SKIP() << "no off-screen GL context here";
    }
};

TEST_F(GrayPixelsTest, GreyCopyHoldsTheWeightedGreyOfEveryPixel) {
    // Three different channels make each weight count. With the shader's 0.299, 0.587 and 0.114
    // this brown would come out near 124, so the copy and the program give different greys.
    testing_support::writePng(folder.path(), "brown.png", 8, 4, Colour4(200, 100, 50, 255));
    Sprite* sprite = Sprite::create("brown.png");
    graySp2(sprite);
    const engine::Image& pixels = sprite->getTexture()->getImage();
    ASSERT_EQ(pixels.getWidth(), 8);
    ASSERT_EQ(pixels.getHeight(), 4);
    // 0.1 × 200 + 0.6 × 100 + 0.3 × 50 = 95.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixels.getPixel(x, y), Colour4(95, 95, 95, 255)) << x << "," << y;
}

TEST_F(GrayPixelsTest, GreyProgramDrawsTheLuminanceAndRemovingItDrawsTheColour) {
    testing_support::writePng(folder.path(), "red.png", 100, 100, Colour4(255, 0, 0, 255));
    engine::Scene* scene = runScene();
    Sprite* sprite = Sprite::create("red.png");
    sprite->setPosition(360, 640);
    scene->addChild(sprite);

    graySp(sprite);
    tick();
    const Colour4 grey = screenPixel(360, 640);
    // 0.299 × 255 = 76, give or take the rounding of medium precision.
    EXPECT_NEAR(grey.r, 76, 2);
    // One value fills all three channels, so they must match exactly even where rounding moves
    // that value.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);

    removeGray(sprite);
    tick();
    EXPECT_EQ(screenPixel(360, 640), Colour4(255, 0, 0, 255));
}

}  // namespace
