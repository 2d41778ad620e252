#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/gfx/Image.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenView.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace engine {
class Texture;
}

namespace render_test {

// A fresh director drawing into an off-screen GL view of 64 × 64 pixels (design the same, so one
// point is one pixel) through a GL renderer, a temporary folder as the only search path and the
// writable folder, and the engine's log captured.
class RenderFixture : public testing_support::EngineFixture {
protected:
    static constexpr int side = 64;

    void SetUp() override;
    void TearDown() override;

    engine::GlRenderer& renderer() { return *renderer_; }
    engine::OffscreenView& view() { return *view_; }
    // Takes the renderer away (headless from now on) or puts it back.
    void removeRenderer();

    // The screen's pixel at (x, y), counted from the bottom-left corner as design points are.
    engine::Colour4 pixel(int x, int y) const;
    // The screen's picture, rows from the top.
    engine::Image screen() const;
    // A texture made in memory: one colour, straight alpha.
    static engine::Texture* solidTexture(int width, int height, engine::Colour4 colour);
    // A texture of four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    static engine::Texture* quadrantTexture(int side);
    // Lets go of everything auto-released so far, as the end of a frame does.
    static void drainPool();
    // The log lines written so far that contain `part`.
    std::vector<std::string> logLinesWith(const std::string& part) const;

    testing_support::TempFolder folder;
    std::vector<std::string> logLines;

private:
    engine::OffscreenView* view_ = nullptr;
    std::unique_ptr<engine::GlRenderer> renderer_;
};

// True when two colours differ by at most `tolerance` in every channel.
bool near(const engine::Colour4& a, const engine::Colour4& b, int tolerance = 3);

}  // namespace render_test
