/*
 * Runs an application on the desktop: it checks the options, launches through the shell, then
 * loops until the director ends, the window closes, the script stops or the frame limit is
 * reached. Each pass turns window events and script steps into entries of the director's input
 * queue, then ticks the director and swaps buffers. Script points are in design coordinates and
 * are converted to frame coordinates, while mouse positions are passed on as they come. The exit
 * status is 2 for unusable options or no display, 1 for a failed launch, 3 for missing assets and
 * 0 otherwise.
 */
#include "engine/platform/DesktopRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/MissingAssetWatch.h"
#include "engine/platform/RunStats.h"
#include "engine/platform/TreeDump.h"
#include "engine/platform/WindowView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

KeyCode keyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION:
        case SDLK_F1:
            return KeyCode::Menu;
        default:
            return KeyCode::None;
    }
}

}  // namespace

DesktopRunner::DesktopRunner(Application& app, RunOptions options) : shell_(app), options_(std::move(options)) {}

DesktopRunner::~DesktopRunner() = default;

int DesktopRunner::run() {
    // A data folder asked for by name must be usable: settings kept in memory only would be lost
    // at the end of a run that was meant to keep them there.
    if (!options_.dataDir.empty()) {
        std::string problem;
        if (!FileUtility::getInstance()->prepareWritableFolder(options_.dataDir, problem)) {
            std::fprintf(stderr, "cakeshop: the data folder %s cannot be used: %s\n",
                         quotedForMessage(options_.dataDir).c_str(), problem.c_str());
            return 2;
        }
    }
    if (!options_.script.empty()) {
        std::string error;
        script_ = InputScript::load(options_.script, error);
        if (!script_) {
            std::fprintf(stderr, "cakeshop: the script %s: %s\n", quotedForMessage(options_.script).c_str(),
                         error.c_str());
            return 2;
        }
    }
    if (!options_.headless && !hasDisplay()) {
        std::fprintf(stderr, "cakeshop: no display found; run ./play --headless --frames N, or start it under Xvfb\n");
        return 2;
    }
    // The mode holds for this run only; whatever runs after it (a test) gets the mode it had.
    struct ModeRestorer {
        PlatformMode mode;
        ~ModeRestorer() { setPlatformMode(mode); }
    } restorer{platformMode()};
    setPlatformMode(options_.headless ? PlatformMode::Offscreen : PlatformMode::Window);
    std::optional<MissingAssetWatch> missingAssets;
    // Starts before the launch so that assets missed by the launch handler are counted too.
    if (options_.failOnMissingAsset) missingAssets.emplace();
    // The program's one context lives as long as its pictures.
    shell_.setFreesFilePixelsAfterUpload(true);
    if (!shell_.launch(nullptr)) return 1;

    Director* director = Director::getInstance();
    // A script forces the fixed step even in a window, so its frame counts stand for the same
    // amount of game time on every run.
    const bool fixedStep = options_.headless || script_.has_value();
    // Read after the launch, because the handler may have set the interval. The loop keeps this
    // value, so a later change alters neither the fixed step nor the frame budget.
    const float step = static_cast<float>(director->getAnimationInterval());
    FrameClock clock;
    int frames = 0;
    while (!quit_ && !director->hasEnded()) {
        // Tested before the frame, so a limit of 0 draws nothing.
        if (options_.frames && frames >= *options_.frames) break;
        if (!options_.headless && !pumpWindowEvents()) break;
        // One reading of the clock both measures the step and starts the frame's budget.
        auto now = std::chrono::steady_clock::now();
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch());
        float dt = fixedStep ? step : clock.step(sinceEpoch.count());
        // With a limit of 3, the pass that starts with frames at 2 is the last, since 2 + 1
        // reaches 3.
        bool lastFrame = options_.frames && frames + 1 >= *options_.frames;
        if (!frame(dt, lastFrame)) break;
        ++frames;
        if (!fixedStep) {
            auto spent = std::chrono::steady_clock::now() - now;
            auto budget = std::chrono::duration<double>(step);
            // Sleeps only for what the frame left over: with a step of 1/60 s, about 16.7 ms, a
            // frame that took 5 ms waits about 11.7 ms. A frame over budget goes straight on.
            // Fixed-step runs skip this and go as fast as they can.
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    // Covers runs that ended before their last counted frame, such as a script's end step or a
    // closed window, and runs without a limit.
    if (!options_.screenshot.empty() && !screenshotSaved_) saveScreenshot(options_.screenshot);
    // The renderer's GL objects go while their context is still there.
    shell_.removeRenderer();
    director->getView()->close();
    // A mask of 0 asks about all subsystems, so SDL is shut down only if something initialised it.
    if (SDL_WasInit(0) != 0) SDL_Quit();
    return missingAssets ? reportMissingAssets(missingAssets->lines()) : 0;
}

int DesktopRunner::reportMissingAssets(const std::vector<std::string>& lines) {
    if (lines.empty()) return 0;
    std::fprintf(stderr, "cakeshop: the run met %zu missing asset(s):\n", lines.size());
    for (const std::string& line : lines) std::fprintf(stderr, "  %s\n", line.c_str());
    return 3;
}

bool DesktopRunner::frame(float dt, bool last) {
    Director* director = Director::getInstance();
    InputQueue* input = director->getInputQueue();
    // Lifts the finger of the previous frame's tap before any new step runs, so a following tap
    // can press again in this frame. The value is the finger's number, with -1 for none.
    if (pendingTapUp_ >= 0) {
        input->touchUp(pendingTapUp_, director->getView()->designToFrame(pendingTapPoint_));
        pendingTapUp_ = -1;
    }
    if (script_) {
        // Runs steps until one asks for a wait. A wait of 3 is counted down to 2 in this same
        // frame, so exactly three ticks pass before the next step; a wait of 0 falls through to
        // the next step at once.
        while (waitFrames_ == 0 && nextStep_ < script_->steps().size()) {
            // An end step leaves here before the tick, so input queued earlier in this frame is
            // not delivered.
            if (!runScriptStep(script_->steps()[nextStep_++])) return false;
        }
        if (waitFrames_ > 0) --waitFrames_;
    }
    shell_.frame(dt);
    // Read before the swap: a window's back buffer need not keep its pixels after it.
    if (last && !options_.screenshot.empty()) {
        saveScreenshot(options_.screenshot);
        screenshotSaved_ = true;
    }
    director->getView()->swapBuffers();
    return true;
}

bool DesktopRunner::runScriptStep(const InputScript::Step& step) {
    Director* director = Director::getInstance();
    InputQueue* input = director->getInputQueue();
    View* view = director->getView();
    using Kind = InputScript::Step::Kind;
    switch (step.kind) {
        case Kind::Tap:
            input->touchDown(0, view->designToFrame(step.point));
            pendingTapUp_ = 0;
            pendingTapPoint_ = step.point;
            // Puts one tick between press and lift, so the scene sees the finger down for a whole
            // frame.
            waitFrames_ = 1;  // the finger lifts on the next frame
            break;
        case Kind::Press:
            // Press, move and release set no wait: consecutive ones are all queued before the same
            // tick unless the script puts waits between them.
            input->touchDown(step.finger, view->designToFrame(step.point));
            break;
        case Kind::Move:
            input->touchMove(step.finger, view->designToFrame(step.point));
            break;
        case Kind::Release:
            input->touchUp(step.finger, view->designToFrame(step.point));
            break;
        case Kind::Back:
            input->keyDown(KeyCode::Back);
            input->keyUp(KeyCode::Back);
            break;
        case Kind::Menu:
            input->keyDown(KeyCode::Menu);
            input->keyUp(KeyCode::Menu);
            break;
        case Kind::Wait:
            waitFrames_ = step.frames;
            break;
        case Kind::Screenshot:
            saveScreenshot(step.file);
            break;
        // Steps run before the tick, so the dump shows the tree as the previous frame left it. A
        // dump right after a tap sees the press but not yet the lift, which has only just been
        // queued; a wait of 1 between them lets the lift take effect.
        case Kind::Dump: {
            std::ofstream out(step.file);
            out << dumpNodeTree(director->getRunningScene());
            // One check after writing also catches a file that could not be opened, as the stream
            // is then already in a failed state. The failure is logged and the script goes on.
            if (!out) log("script line %d: cannot write %s", step.line, step.file.c_str());
            break;
        }
        case Kind::Stats: {
            std::ofstream out(step.file);
            out << describeRunStats(director->getRunningScene());
            if (!out) log("script line %d: cannot write %s", step.line, step.file.c_str());
            break;
        }
        case Kind::End:
            quit_ = true;
            return false;
    }
    return true;
}

// Drains all pending window events before the frame. Returns false when the window is to close,
// which ends the loop without another tick.
bool DesktopRunner::pumpWindowEvents() {
    Director* director = Director::getInstance();
    InputQueue* input = director->getInputQueue();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                // The left button is exactly one finger: a second press while down is ignored.
                if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                    fingerDown_ = true;
                    input->touchDown(0, Point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the left button is held; hovering produces no touch.
                if (fingerDown_)
                    input->touchMove(0, Point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                    fingerDown_ = false;
                    input->touchUp(0, Point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                }
                break;
            case SDL_KEYDOWN:
                // Held keys repeat their down event in SDL, so repeats are dropped and the game
                // gets one press per release.
                if (!event.key.repeat && keyFor(event.key.keysym.sym) != KeyCode::None)
                    input->keyDown(keyFor(event.key.keysym.sym));
                break;
            case SDL_KEYUP:
                if (keyFor(event.key.keysym.sym) != KeyCode::None) input->keyUp(keyFor(event.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        shell_.enterBackground();
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    // Several of these events can arrive for one change of visibility; the shell
                    // ignores those that do not alter its state.
                    case SDL_WINDOWEVENT_EXPOSED:
                        shell_.enterForeground();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        return false;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void DesktopRunner::saveScreenshot(const std::string& path) {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    View* view = Director::getInstance()->getView();
    if (!view->readPixels(rgba, width, height)) {
        // Headless without GL there are no pixels: the picture is the frame's size, transparent.
        width = static_cast<int>(view->getFrameSize().width);
        height = static_cast<int>(view->getFrameSize().height);
        // Four bytes per pixel: 960 by 640 gives 2,457,600. The cast makes the whole product use
        // std::size_t rather than int.
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
    Image picture;
    if (!picture.initWithRgbaData(std::move(rgba), width, height, false) || !picture.saveToPngFile(path))
        log("screenshot: cannot write %s", path.c_str());
}

}  // namespace engine
