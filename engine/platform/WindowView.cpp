/*
 * Makes the view the program draws into, according to a mode kept in one variable for the whole
 * process. In window mode it starts SDL's video, opens a window and creates an OpenGL ES 2
 * context, first through GLX and then, if that fails, through EGL with the video restarted.
 * Whatever cannot be made ends in a plain view, so the caller gets a view in each mode. The window
 * view owns its window and context and gives them up in `close`, which its destructor calls.
 */
#include "engine/platform/WindowView.h"

#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/GraphicsDriverPin.h"
#include "engine/render/OffscreenView.h"

namespace engine {
namespace {

// Read when a view is created, so a later change does not affect a view that exists.
PlatformMode mode = PlatformMode::Headless;

// SDL applies these when it creates a window and its context, so they must be set before
// `SDL_CreateWindow`.
void applyContextAttributes(const ContextAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Asks EGL to keep the back buffer's pixels across a swap when it can, so a screenshot taken
// between frames reads the frame last shown (Mesa's GLX keeps them as it is).
void keepBackBufferAcrossSwaps() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return;
    // The result is not checked: where the surface's configuration cannot preserve its buffer, the
    // call fails and the swap behaviour stays as it was.
    eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
}

}  // namespace

void setPlatformMode(PlatformMode m) { mode = m; }
PlatformMode platformMode() { return mode; }

std::unique_ptr<View> createPlatformView(const std::string& title, const Size& frameSize) {
    // A window that cannot be opened falls through to the plain view, not to the off-screen one,
    // since the mode matches only one of the two tests.
    if (mode == PlatformMode::Window) {
        if (auto window = WindowView::open(title, frameSize, Application::contextAttributes())) return window;
    }
    // Headless runs of the program draw off the screen when EGL allows it, so screenshots show the game.
    if (mode == PlatformMode::Offscreen) {
        if (auto offscreen = OffscreenView::create(title, frameSize, Application::contextAttributes()))
            return offscreen;
    }
    return std::make_unique<View>(title, frameSize);
}

std::unique_ptr<WindowView> WindowView::open(const std::string& title, const Size& frameSize,
                                             const ContextAttributes& attributes) {
    if (auto window = openWith(PresentPath::Glx, title, frameSize, attributes)) return window;
    log("WindowView: trying EGL instead");
    return openWith(PresentPath::Egl, title, frameSize, attributes);
}

std::unique_ptr<WindowView> WindowView::openWith(PresentPath path, const std::string& title, const Size& frameSize,
                                                 const ContextAttributes& attributes) {
    // SDL reads the hint when its video starts, so a second try starts it anew.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, path == PresentPath::Egl ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("WindowView: no display (%s)", SDL_GetError());
        return nullptr;
    }
    // SDL keeps the attributes globally, so values left by an earlier attempt are cleared first.
    SDL_GL_ResetAttributes();
    applyContextAttributes(attributes);
    // The constructor is private, which rules out `make_unique`. From here on an early return
    // destroys the view, and its destructor releases what it holds.
    std::unique_ptr<WindowView> view(new WindowView(title, frameSize));
    view->path_ = path;
    view->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(frameSize.width), static_cast<int>(frameSize.height),
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!view->window_) {
        log("WindowView: cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    view->context_ = SDL_GL_CreateContext(view->window_);
    if (!view->context_) {
        log("WindowView: no OpenGL ES 2 context through %s (%s)", path == PresentPath::Egl ? "EGL" : "GLX",
            SDL_GetError());
        SDL_DestroyWindow(view->window_);
        // Cleared because the view's destructor runs on this return and would otherwise destroy
        // the window a second time.
        view->window_ = nullptr;
        return nullptr;
    }
    SDL_GL_MakeCurrent(view->window_, view->context_);
    // Swaps do not wait for the display's refresh, so they do not pace the frame loop.
    SDL_GL_SetSwapInterval(0);
    // This must follow `SDL_GL_MakeCurrent`, as it asks EGL for the current display and surface.
    if (path == PresentPath::Egl) keepBackBufferAcrossSwaps();
    // SDL unloads the GL library when it quits; the driver stays, so the leak checker can still name it.
    pinGraphicsDriverModules();
    return view;
}

WindowView::~WindowView() { close(); }

void WindowView::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// The context goes before the window it was made for. Clearing both pointers lets the destructor
// call this again after an explicit close.
void WindowView::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void WindowView::setFrameSize(const Size& size) {
    View::setFrameSize(size);
    if (window_) SDL_SetWindowSize(window_, static_cast<int>(size.width), static_cast<int>(size.height));
}

bool WindowView::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    if (!window_) return false;
    // The size comes in pixels, which on a high-density display can differ from the window's size.
    // Without a window the caller's arguments stay untouched.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    rgba = readFramebufferPixels(0, width, height);
    return true;
}

}  // namespace engine
