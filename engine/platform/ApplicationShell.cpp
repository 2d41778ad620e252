/*
 * Drives an application through launch, frames, background changes and renderer teardown on behalf
 * of a host. The launch handler's result gates the later calls: until it is true, frames, resizes
 * and visibility changes do nothing. The shell owns the renderer, while the director only borrows
 * a pointer to it.
 */
#include "engine/platform/ApplicationShell.h"

#include "engine/platform/Application.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace engine {

ApplicationShell::ApplicationShell(Application& app) : app_(app) {}

ApplicationShell::~ApplicationShell() { removeRenderer(); }

bool ApplicationShell::launch(std::unique_ptr<View> hostView) {
    if (launched_) return launchResult_;
    // Set before the handler runs, so a launch call made from inside it returns false instead of
    // starting a second launch.
    launched_ = true;
    if (hostView) Director::getInstance()->setView(std::move(hostView));
    launchResult_ = app_.onLaunch();
    if (launchResult_) installRenderer();
    return launchResult_;
}

void ApplicationShell::installRenderer() {
    Director* director = Director::getInstance();
    // A renderer the director already has is left in place and not owned here.
    if (!director->getView()->hasGLContext() || director->getRenderer()) return;
    renderer_ = std::make_unique<GlRenderer>();
    renderer_->getTextureUploader().setFreesFilePixelsAfterUpload(freesFilePixels_);
    director->setRenderer(renderer_.get());
}

void ApplicationShell::removeRenderer() {
    if (!renderer_) return;
    Director* director = Director::existingInstance();
    // Detaches before freeing, so the director never holds a dangling pointer; a renderer
    // installed by someone else stays.
    if (director && director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
    renderer_.reset();
}

void ApplicationShell::renewRenderer() {
    if (!launchResult_) return;
    // The old renderer's names mean nothing in the new context; it goes before the new one is
    // made, while that context holds no objects its deletions could hit.
    removeRenderer();
    installRenderer();
}

void ApplicationShell::resize(const Size& pixels) {
    if (!launchResult_) return;
    Director::getInstance()->getView()->setFrameSize(pixels);
    app_.onScreenSizeChanged(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

bool ApplicationShell::frame(float dt) {
    if (!launchResult_) return false;
    Director* director = Director::getInstance();
    if (director->hasEnded()) return false;
    director->tick(dt);
    // Asked again after the tick, so an end requested during this frame closes the host at once.
    return !director->hasEnded();
}

void ApplicationShell::enterBackground() {
    if (!launchResult_ || background_) return;
    background_ = true;
    app_.onEnterBackground();
}

void ApplicationShell::enterForeground() {
    if (!launchResult_ || !background_) return;
    background_ = false;
    app_.onEnterForeground();
}

}  // namespace engine
