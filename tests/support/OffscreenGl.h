#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/GlRenderer.h"

namespace testing_support {

// Drawing on a real GL context (Mesa's off-screen EGL) for the tests that read pixels back. The
// context is made only when a test asks for it, so programs that never draw need none.
class OffscreenGl {
public:
    // Gives the director an off-screen view of `pixels` with the design size `design` (show-all)
    // and a GL renderer of its own; returns that renderer, or null (and changes nothing) where
    // this machine makes no off-screen context.
    static std::unique_ptr<engine::GlRenderer> start(const std::string& name, engine::Size pixels, engine::Size design);
    // The screen's pixel at (x, y) in frame pixels from the lower-left corner.
    static engine::Colour4 screenPixel(int x, int y);
};

}  // namespace testing_support
