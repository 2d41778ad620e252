#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenView.h"
#include "gui/FunctionsFixture.h"
#include "support/PictureFixtures.h"

namespace effect_test {

// The world of the effect nodes on a real GL context (Mesa's off-screen EGL): a view of
// 96 × 32 pixels with the same design size, so one point is one pixel, a GL renderer that clears
// the screen to the backdrop colour, and a running scene. Tests skip where there is no context.
class EffectPixelsFixture : public testing_support::FunctionsFixture {
protected:
    static constexpr int width = 96;
    static constexpr int height = 32;

    // The colour the screen shows where nothing is drawn.
    virtual engine::Colour4F backdrop() const { return {0, 0, 0, 1}; }

    void SetUp() override {
        FunctionsFixture::SetUp();
        std::unique_ptr<engine::OffscreenView> view =
            engine::OffscreenView::create("effects", engine::Size(width, height));
        if (!view) GTEST_SKIP() << "no off-screen GL context here";
        director()->setView(std::move(view));
        director()->getView()->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
        renderer = std::make_unique<engine::GlRenderer>();
        renderer->setClearColour(backdrop());
        director()->setRenderer(renderer.get());
        scene = runScene();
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
        FunctionsFixture::TearDown();
    }

    // The screen's pixel at (x, y) from the lower-left corner, as design points count.
    engine::Colour4 screenPixel(int x, int y) const {
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(director()->getView()->readPixels(rgba, w, h));
        const std::size_t at = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    // A sprite of one colour (straight alpha) and size, centred on a point; not in the scene.
    engine::Sprite* solidSprite(const std::string& name, int side, engine::Colour4 colour, engine::Point centre) {
        testing_support::writePng(folder.path(), name, side, side, colour);
        engine::Sprite* sprite = engine::Sprite::create(name);
        sprite->setPosition(centre);
        return sprite;
    }

    std::unique_ptr<engine::GlRenderer> renderer;
    engine::Scene* scene = nullptr;
};

// True when two colours differ by at most `tolerance` in every channel (the shaders run at
// low precision).
inline bool near(const engine::Colour4& a, const engine::Colour4& b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}  // namespace effect_test
