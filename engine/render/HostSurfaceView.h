#pragma once

#include <vector>

#include "engine/scene/View.h"

namespace engine {

// The view of a surface that the host made and drives (a phone's GL view): the host makes its
// GL context current on the thread that calls the engine, and presents every frame itself, so
// this view only knows the surface's size. The engine draws into whichever frame buffer the
// host has bound when a frame begins (the surface's own).
class HostSurfaceView : public View {
public:
    explicit HostSurfaceView(const Size& pixels) : View("", pixels) {}

    // True while the host's context is current on the calling thread.
    bool hasGLContext() const override;
    // The pixels of the frame buffer bound now, of the surface's size.
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const override;
};

}  // namespace engine
