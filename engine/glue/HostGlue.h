#pragma once

#include <jni.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/platform/ApplicationShell.h"
#include "engine/platform/FrameClock.h"

namespace engine {

// The engine's side of the Java host (a phone's activity and its GL view): what the native
// methods of the engine's Java classes do (see JavaHostEntries.cpp for their Java names).
//
// Threads, as on a phone: the activity asks for the context attributes on its own thread while
// it is being created, before any GL surface exists. Everything else arrives on the host's GL
// thread, which is the engine's main thread: the surface is created (the launch, once), changes
// size, draws its frames, and pause and resume come between frames. Touches and keys may come
// from any thread: they reach the main thread through the engine's queue and are dispatched at
// the next frame.
class HostGlue {
public:
    // The host's codes of the two keys the game hears.
    static constexpr int hostKeyBack = 4;
    static constexpr int hostKeyMenu = 82;

    // The process's glue.
    static HostGlue& instance();

    // The activity is created: the start hook makes the application (once), which then names
    // its GL context attributes; they come back in the engine's record order: red, green, blue,
    // alpha, depth and stencil bits.
    std::array<int, 6> contextAttributes(JNIEnv* env, jobject activity);

    // The host's GL surface exists, its context current on this thread. The first time, the
    // application launches on a view of the surface's size; later (the host lost its context
    // and made a new one) the drawing starts anew in the new context and the view takes the size.
    void surfaceCreated(int width, int height);
    // The surface has a new size in pixels.
    void surfaceChanged(int width, int height);
    // Draws one frame, which starts at `nanoseconds` on the host's monotonic clock: the game
    // moves on by the time since the frame before, clamped as on the desktop. False once the
    // application has ended (the host then closes), or when nothing was launched. The frame
    // that finds the game ended takes it down: its drawing, the director and the application.
    bool drawFrame(std::int64_t nanoseconds);

    // Touches in surface pixels (origin top-left, y down), by finger id.
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    // A key went down: the back and menu keys reach the game (pressed and released) and answer
    // true; the host handles every other key itself.
    bool keyPressed(int hostKeyCode);

    // The app goes to the background, or comes back: the application's handlers, once per
    // change. The time away does not count towards the next frame.
    void pause();
    void resume();

    // Forgets the application's shell (its renderer, while the context is current): for a host
    // that tears the process's game down, and for tests.
    void reset();

private:
    std::unique_ptr<ApplicationShell> shell_;
    FrameClock clock_;
};

}  // namespace engine
