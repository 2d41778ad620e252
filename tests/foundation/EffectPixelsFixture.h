#pragma once

#include <string>

#include "engine/gfx/Sprite.h"
#include "gui/FunctionsFixture.h"
#include "support/OffscreenGlFixture.h"
#include "support/PictureFixtures.h"

namespace effect_test {

// The world of the effect nodes on a real GL context: a view of
// 96 × 32 pixels with the same design size, so one point is one pixel, a GL renderer that clears
// the screen to the backdrop colour, and a running scene. Tests skip where there is no context.
class EffectPixelsFixture : public testing_support::OffscreenGlFixture<testing_support::FunctionsFixture> {
protected:
    static constexpr int width = 96;
    static constexpr int height = 32;

    // The colour the screen shows where nothing is drawn.
    virtual engine::Colour4F backdrop() const { return {0, 0, 0, 1}; }

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        if (!startDrawing("effects", engine::Size(width, height), engine::Size(width, height)))
            GTEST_SKIP() << "no off-screen GL context here";
        renderer->setClearColour(backdrop());
        scene = runScene();
    }

    // A sprite of one colour (straight alpha) and size, centred on a point; not in the scene.
    engine::Sprite* solidSprite(const std::string& name, int side, engine::Colour4 colour, engine::Point centre) {
        testing_support::writePng(folder.path(), name, side, side, colour);
        engine::Sprite* sprite = engine::Sprite::create(name);
        sprite->setPosition(centre);
        return sprite;
    }

    engine::Scene* scene = nullptr;
};

// True when two colours differ by at most `tolerance` in every channel (the shaders run at
// low precision).
inline bool near(const engine::Colour4& a, const engine::Colour4& b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}  // namespace effect_test
