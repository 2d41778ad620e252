/*
 * Turns the host's surface, frame, touch and key calls into engine work around one shell.
 * surfaceCreated builds the shell on the application that contextAttributes started, drawFrame
 * steps it, and the frame that finds the game ended destroys it. While there is no shell, frame,
 * resize, pause and resume calls do nothing. Touches and keys take another path: they are posted
 * to the main thread and never look at the shell.
 */
#include "engine/glue/HostGlue.h"

#include "engine/base/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationStart.h"
#include "engine/render/HostSurfaceView.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Input from any thread goes through the main thread's queue: only that thread may reach the
// director, and there it joins the input of the next frame.
void postTouch(TouchPhase phase, int id, Point pixel) {
    // The touch is captured by value because the task may run after the caller has returned.
    Director::postToMainThread([phase, id, pixel] {
        InputQueue* input = Director::getInstance()->getInputQueue();
        switch (phase) {
            case TouchPhase::Began:
                input->touchDown(id, pixel);
                break;
            case TouchPhase::Moved:
                input->touchMove(id, pixel);
                break;
            case TouchPhase::Ended:
                input->touchUp(id, pixel);
                break;
            case TouchPhase::Cancelled:
                input->touchCancel(id, pixel);
                break;
        }
    });
}

void postKey(KeyCode key) {
    Director::postToMainThread([key] {
        InputQueue* input = Director::getInstance()->getInputQueue();
        // Both halves go in with one task, so no other posted input can fall between press and
        // release.
        input->keyDown(key);
        input->keyUp(key);
    });
}

Size pixels(int width, int height) { return Size(static_cast<float>(width), static_cast<float>(height)); }

}  // namespace

HostGlue& HostGlue::instance() {
    static HostGlue glue;
    return glue;
}

std::array<int, 6> HostGlue::contextAttributes(JNIEnv* env, jobject activity) {
    // Must come first: the attributes read below are the application's, and surfaceCreated later
    // launches nothing when there is no application.
    startApplication(env, activity);
    const ContextAttributes& a = Application::contextAttributes();
    return {a.red, a.green, a.blue, a.alpha, a.depth, a.stencil};
}

void HostGlue::surfaceCreated(int width, int height) {
    // A shell that already exists means a replaced surface: the running game stays and only its
    // renderer and size are renewed.
    if (shell_) {
        shell_->renewRenderer();
        shell_->resize(pixels(width, height));
        return;
    }
    Application* app = Application::getInstance();
    if (!app) {
        log("host: the GL surface came before the application was started; nothing launches");
        return;
    }
    shell_ = std::make_unique<ApplicationShell>(*app);
    clock_.restart();
    if (!shell_->launch(std::make_unique<HostSurfaceView>(pixels(width, height))))
        log("host: the application refused to launch");
}

void HostGlue::surfaceChanged(int width, int height) {
    if (shell_) shell_->resize(pixels(width, height));
}

bool HostGlue::drawFrame(std::int64_t nanoseconds) {
    if (!shell_) return false;
    if (shell_->frame(clock_.step(nanoseconds))) return true;
    // The game has ended: it goes now, on this thread with the context still current, rather
    // than never (a phone's process may simply be killed once the activity is gone).
    shell_.reset();
    // Comes after the shell's reset, because the shell was built on a reference to the
    // application.
    endApplication();
    return false;
}

void HostGlue::touchBegan(int id, float x, float y) { postTouch(TouchPhase::Began, id, Point(x, y)); }

void HostGlue::touchMoved(int id, float x, float y) { postTouch(TouchPhase::Moved, id, Point(x, y)); }

void HostGlue::touchEnded(int id, float x, float y) { postTouch(TouchPhase::Ended, id, Point(x, y)); }

void HostGlue::touchCancelled(int id, float x, float y) { postTouch(TouchPhase::Cancelled, id, Point(x, y)); }

// The answer tells only that the key was queued, not that the game has handled it. Code 4 posts
// Back and gives true; code 24 posts nothing and gives false.
bool HostGlue::keyPressed(int hostKeyCode) {
    switch (hostKeyCode) {
        case hostKeyBack:
            postKey(KeyCode::Back);
            return true;
        case hostKeyMenu:
            postKey(KeyCode::Menu);
            return true;
        default:
            return false;
    }
}

void HostGlue::pause() {
    if (shell_) shell_->enterBackground();
}

void HostGlue::resume() {
    if (!shell_) return;
    shell_->enterForeground();
    clock_.restart();
}

void HostGlue::reset() {
    // Unlike the end of the game in drawFrame, this leaves the application alone, so a later
    // surfaceCreated can launch it again in a new shell.
    shell_.reset();
    clock_.restart();
}

}  // namespace engine
