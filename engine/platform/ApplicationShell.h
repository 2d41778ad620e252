#pragma once

#include <memory>

#include "engine/base/Geometry.h"

namespace engine {

class Application;
class GlRenderer;
class View;

// What every host does with the process's application object, in one place: the desktop
// program and the Java host launch it, run its frames, send it to the background and back and
// take its drawing down through here, so only the window (or the host's surface) and the clock
// differ between them.
//
// Once the launch has put a view with a GL context in place (the desktop's window or off-screen
// view, the host's surface), a GL renderer draws every frame into it. The renderer must go while
// its context is still current: `removeRenderer` (or the destructor) before the view closes.
class ApplicationShell {
public:
    explicit ApplicationShell(Application& app);
    ~ApplicationShell();
    ApplicationShell(const ApplicationShell&) = delete;
    ApplicationShell& operator=(const ApplicationShell&) = delete;

    Application& application() const { return app_; }

    // Runs the launch handler, once the GL surface exists. A host that made the surface itself
    // gives its view, which the director takes before the handler runs (so the handler makes
    // none); the desktop gives none and the handler makes its own. Then a renderer is installed
    // when the view has a GL context. Runs once: later calls change nothing and give the first
    // answer, the launch handler's.
    bool launch(std::unique_ptr<View> hostView);
    bool isLaunched() const { return launched_; }

    // The host made its GL context anew (every GL object of the old one is gone with it): the
    // renderer is made again in the new context. Before the launch it does nothing.
    void renewRenderer();
    // The surface changed size: the view's frame follows (and the design resolution with it),
    // then the application hears of it. Before the launch it does nothing.
    void resize(const Size& pixels);

    // One frame: the director ticks by dt (input, timers, actions, drawing). False once the
    // application has ended (or never launched), when the host should close.
    bool frame(float dt);

    // The app went out of sight, or came back: the application's handler runs once per change,
    // never before the launch, so a host that reports twice or out of order changes nothing.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    // Takes the renderer down (while its context is still current).
    void removeRenderer();

    // For a host whose one GL context lives as long as the process's pictures (the desktop): a
    // picture read from a file then gives up its pixels once they are on the GPU rather than
    // being kept twice. A host whose context may be made anew keeps them (the default), so the
    // new renderer can upload them again. Set before the launch.
    void setFreesFilePixelsAfterUpload(bool frees) { freesFilePixels_ = frees; }

private:
    void installRenderer();

    Application& app_;
    std::unique_ptr<GlRenderer> renderer_;
    bool launched_ = false;
    bool launchResult_ = false;
    bool background_ = false;
    bool freesFilePixels_ = false;
};

}  // namespace engine
