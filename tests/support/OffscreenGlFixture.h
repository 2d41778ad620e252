#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"
#include "support/OffscreenGl.h"

namespace testing_support {

// A screen fixture that can draw on a real GL context: `startDrawing` in the test's set-up gives
// the director an off-screen view and a GL renderer, and the tear-down takes them down in the
// order the context needs. `Screen` is a fixture built on EngineFixture with a static
// `destroyCaches`.
template <class Screen>
class OffscreenGlFixture : public Screen {
protected:
    // An off-screen view of `pixels` showing the design size `design`, and a GL renderer; false
    // where there is no context (the set-up then skips the test).
    bool startDrawing(const std::string& name, engine::Size pixels, engine::Size design) {
        renderer = OffscreenGl::start(name, pixels, design);
        return renderer != nullptr;
    }

    void TearDown() override {
        if (renderer) {
            // The scenes and textures go first and the renderer next, while the view's context
            // still exists; the view goes with the director.
            this->director()->end();
            this->tick(0);
            Screen::destroyCaches();
            this->director()->setRenderer(nullptr);
            renderer.reset();
            engine::Director::destroyInstance();
        }
        Screen::TearDown();
    }

    // The screen's pixel at (x, y) from the lower-left corner.
    engine::Colour4 screenPixel(int x, int y) const { return OffscreenGl::screenPixel(x, y); }

    std::unique_ptr<engine::GlRenderer> renderer;
};

}  // namespace testing_support
