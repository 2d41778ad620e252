#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/View.h"

namespace engine {

// A view without a window: an OpenGL ES 2 context on EGL's surfaceless platform (Mesa's
// llvmpipe, no display needed) drawing into a frame buffer object of the frame size, with the
// colour, depth and stencil the context attributes ask for. Tests that look at pixels and the
// desktop's headless runs draw into it; `readPixels` reads that frame buffer.
//
// The EGL display is opened once and kept for the process, so the driver stays loaded.
class OffscreenView : public View {
public:
    // A view with its context made current; null (with a log line) when EGL or GL ES 2 is not
    // available.
    static std::unique_ptr<OffscreenView> create(const std::string& title, const Size& frameSize,
                                                 const ContextAttributes& attributes = ContextAttributes());
    ~OffscreenView() override;

    bool isOpen() const override { return context_ != nullptr; }
    bool hasGLContext() const override { return isOpen(); }
    // Ends the frame as a window's swap would: the driver finishes it before the next begins,
    // so frames queued faster than they are drawn cannot pile up in its memory.
    void swapBuffers() override;
    // Frees the frame buffer and the context.
    void close() override;
    // Gives the frame buffer the new size (its pixels are lost).
    void setFrameSize(const Size& size) override;
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const override;

    // Makes the view's context current and binds its frame buffer.
    void makeCurrent() const;
    // The frame buffer the view stands for.
    unsigned getFramebuffer() const { return framebuffer_; }

private:
    OffscreenView(const std::string& title, const Size& frameSize, const ContextAttributes& attributes)
        : View(title, frameSize), attributes_(attributes) {}
    bool makeFramebuffer();
    void deleteFramebuffer();

    ContextAttributes attributes_;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colourBuffer_ = 0;
    unsigned depthStencilBuffer_ = 0;
};

}  // namespace engine
