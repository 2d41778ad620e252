// The desktop start: it stands in for the native start hook of the phone build. It reads the
// command line, creates the application object and runs it in a window or headless.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/ScreenGallery.h"
#include "desktop/StartApplication.h"
#include "engine/base/Random.h"
#include "engine/fs/FileUtility.h"
#include "engine/host/DesktopSession.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/RunOptions.h"

namespace {

// Takes the desktop's own "--open SCREEN" out of the arguments; the rest are the engine's.
bool takeOpenOption(std::vector<const char*>& arguments, std::string& screen, std::string& error) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (std::string(arguments[i]) != "--open") continue;
        if (i + 1 >= arguments.size()) {
            error = "--open needs a screen name";
            return false;
        }
        screen = arguments[i + 1];
        arguments.erase(arguments.begin() + static_cast<long>(i), arguments.begin() + static_cast<long>(i) + 2);
        const std::vector<std::string> names = desktop::galleryScreens();
        if (std::find(names.begin(), names.end(), screen) == names.end()) {
            error = "--open knows the screens";
            for (const std::string& name : names) error += " " + name;
            return false;
        }
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<const char*> arguments(argv, argv + argc);
    std::string screen;
    if (!takeOpenOption(arguments, screen, error)) {
        std::fprintf(stderr, "cakeshop: %s\n", error.c_str());
        return 2;
    }
    std::optional<engine::RunOptions> options =
        engine::RunOptions::parse(static_cast<int>(arguments.size()), arguments.data(), error);
    if (!options) {
        std::fprintf(stderr, "cakeshop: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::string screens;
        for (const std::string& name : desktop::galleryScreens()) screens += " " + name;
        std::printf("%s [--open SCREEN]\n  --open SCREEN  start on one screen:%s\n", engine::RunOptions::usage(),
                    screens.c_str());
        return 0;
    }
    // Before anything reads the settings or draws a number, so a run can be kept apart and replayed.
    if (!options->dataDir.empty()) setenv("CAKE_DATA_DIR", options->dataDir.c_str(), 1);
    if (options->seed) engine::seedEveryGenerator(*options->seed);
    // The game runs on the asset pack the build generates unless CAKE_ASSETS_DIR names another.
    if (!std::getenv("CAKE_ASSETS_DIR")) engine::FileUtility::getInstance()->setResourceRoot(CAKE_DEFAULT_ASSETS_DIR);
    // A window run shows message boxes and opens web pages; a headless one only records them.
    engine::DesktopSession::setEnabled(!options->headless);
    return desktop::runApplication(*options, screen);
}
