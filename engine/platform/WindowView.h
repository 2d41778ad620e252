#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/View.h"

struct SDL_Window;

namespace engine {

// A desktop window with an OpenGL ES 2 context, made current on the main thread.
//
// On X11 the context comes through GLX or through EGL. Under a software GL both draw into memory
// of the process; at the swap EGL sends the picture through the X socket, while GLX puts it into
// shared memory with the X server, which costs the main thread less (see bench/window_present).
// So GLX comes first, and EGL is the fallback where GLX has no GL ES 2 context.
class WindowView : public View {
public:
    // How the window's context presents its frames.
    enum class PresentPath { Glx, Egl };

    // Opens the window on the cheaper present path that works, else the other; null (with a log
    // line) when no display or no GL context is available.
    static std::unique_ptr<WindowView> open(const std::string& title, const Size& frameSize,
                                            const ContextAttributes& attributes);
    // Opens the window on the one present path; null when it does not work here.
    static std::unique_ptr<WindowView> openWith(PresentPath path, const std::string& title, const Size& frameSize,
                                                const ContextAttributes& attributes);
    // The path of this window's context.
    PresentPath presentPath() const { return path_; }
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
    PresentPath path_ = PresentPath::Glx;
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
