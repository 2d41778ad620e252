#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ApplicationShell.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/RunOptions.h"

namespace engine {

class Application;

// The desktop's frame loop around an application: a window fed by a real clock (dt clamped
// after a stall, as every host's frame clock clamps it), or headless steps of 1/60 s; scripts
// replay on the fixed step either way. The application is launched, run, sent to the
// background and back through the same shell as under the Java host; once the launch handler
// has installed a view with a GL context (the window, or the off-screen view of a headless
// run), the shell's renderer draws every frame into it and goes before the view does.
class DesktopRunner {
public:
    // The longest step the real clock may take in one frame.
    static constexpr float maxFrameTime = FrameClock::maxStep;

    DesktopRunner(Application& app, RunOptions options);
    ~DesktopRunner();
    // Launches the application and runs until it ends; returns the process's exit status (3 when
    // `failOnMissingAsset` is set and the run logged a missing asset).
    int run();

private:
    bool pumpWindowEvents();
    // Lists the missing-asset lines of a run on standard error; the run's exit status.
    static int reportMissingAssets(const std::vector<std::string>& lines);
    bool runScriptStep(const InputScript::Step& step);
    void saveScreenshot(const std::string& path);
    // One frame; the last one of a run of `--frames` saves the screenshot before it is shown.
    bool frame(float dt, bool last);

    ApplicationShell shell_;
    RunOptions options_;
    std::optional<InputScript> script_;
    std::size_t nextStep_ = 0;
    int waitFrames_ = 0;
    bool fingerDown_ = false;
    bool quit_ = false;
    int pendingTapUp_ = -1;
    Point pendingTapPoint_;
    bool screenshotSaved_ = false;
};

}  // namespace engine
