#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputScript.h"
#include "engine/platform/RunOptions.h"

namespace engine {

class Application;

// The desktop's frame loop around an application: a window fed by a real clock (dt clamped
// after a stall), or headless steps of 1/60 s; scripts replay on the fixed step either way.
class DesktopRunner {
public:
    // The longest step the real clock may take in one frame.
    static constexpr float maxFrameTime = 0.1f;

    DesktopRunner(Application& app, RunOptions options);
    // Launches the application and runs until it ends; returns the process's exit status.
    int run();

private:
    bool pumpWindowEvents();
    bool runScriptStep(const InputScript::Step& step);
    void saveScreenshot(const std::string& path);
    bool frame(float dt);

    Application& app_;
    RunOptions options_;
    std::optional<InputScript> script_;
    std::size_t nextStep_ = 0;
    int waitFrames_ = 0;
    bool fingerDown_ = false;
    bool backgrounded_ = false;
    bool quit_ = false;
    int pendingTapUp_ = -1;
    Point pendingTapPoint_;
};

}  // namespace engine
