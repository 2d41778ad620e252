#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/View.h"

struct SDL_Window;

namespace engine {

// A desktop window with an OpenGL ES 2 context, made current on the main thread.
class WindowView : public View {
public:
    // Opens the window; null (with a log line) when no display or no GL context is available.
    static std::unique_ptr<WindowView> open(const std::string& title, const Size& frameSize,
                                            const ContextAttributes& attributes);
    ~WindowView() override;

    bool isOpen() const override { return window_ != nullptr; }
    bool hasGLContext() const override { return context_ != nullptr; }
    void swapBuffers() override;
    void close() override;
    void setFrameSize(const Size& size) override;
    SDL_Window* window() const { return window_; }
    // The window's pixels now, top row first, RGBA.
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const override;

private:
    WindowView(const std::string& title, const Size& frameSize) : View(title, frameSize) {}

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// How the desktop program runs: the launch handler asks for its view through this. Headless, the
// default (tests), makes views without any GL; Offscreen (a `--headless` run) draws off the
// screen when EGL allows it; Window opens a window.
enum class PlatformMode { Headless, Offscreen, Window };
void setPlatformMode(PlatformMode mode);
PlatformMode platformMode();

// The view the launch handler installs when none exists: a window in window mode; an off-screen
// GL view in off-screen mode; otherwise, or when those cannot be made, a view without any GL.
std::unique_ptr<View> createPlatformView(const std::string& title, const Size& frameSize);

}  // namespace engine
