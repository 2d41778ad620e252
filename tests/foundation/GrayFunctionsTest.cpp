#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenView.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/WidgetButton.h"
#include "engine/ui/WidgetImageView.h"
#include "foundation/GrayFunctions.h"
#include "gui/FunctionsFixture.h"

namespace {

using engine::Colour4;
using engine::Size;
using engine::Sprite;

// The program a sprite draws with; null for the engine's standard one.
engine::GlProgram* programOf(const Sprite* sprite) {
    auto* state = dynamic_cast<engine::ProgramState*>(sprite->getProgramState());
    return state ? state->getProgram() : nullptr;
}

bool drawsGrey(const Sprite* sprite) {
    const engine::GlProgram* program = programOf(sprite);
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
    EXPECT_EQ(sprite->getProgramState(), nullptr);
}

TEST_F(GrayFunctionsTest, WidgetsTurnGreyThroughTheSpriteInsideTheirPicture) {
    engine::WidgetButton* button = engine::WidgetButton::create("button.png");
    graySp(button);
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
class GrayPixelsTest : public GrayFunctionsTest {
protected:
    void SetUp() override {
        GrayFunctionsTest::SetUp();
        std::unique_ptr<engine::OffscreenView> view = engine::OffscreenView::create("grey", Size(720, 1280));
        if (!view) GTEST_SKIP() << "no off-screen GL context here";
        director()->setView(std::move(view));
        director()->getView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
        renderer = std::make_unique<engine::GlRenderer>();
        director()->setRenderer(renderer.get());
    }
    void TearDown() override {
        if (renderer) {
            // The scenes and textures go first and the renderer next, while the view's context
            // still exists; the view goes with the director.
            director()->end();
            tick(0);
            destroyCaches();
            director()->setRenderer(nullptr);
            renderer.reset();
            engine::Director::destroyInstance();
        }
        GrayFunctionsTest::TearDown();
    }
    // A pixel of the screen, from the lower-left corner.
    Colour4 screenPixel(int x, int y) const {
        std::vector<unsigned char> rgba;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(director()->getView()->readPixels(rgba, width, height));
        const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
    std::unique_ptr<engine::GlRenderer> renderer;
};

TEST_F(GrayPixelsTest, GreyCopyHoldsTheWeightedGreyOfEveryPixel) {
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
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);

    removeGray(sprite);
    tick();
    EXPECT_EQ(screenPixel(360, 640), Colour4(255, 0, 0, 255));
}

}  // namespace
