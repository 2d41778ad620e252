// The desktop start: it stands in for the native start hook of the phone build. It reads the
// command line, creates the application object and runs it in a window or headless.
#include <cstdio>
#include <cstdlib>

#include "desktop/StartApplication.h"
#include "engine/base/Random.h"
#include "engine/fs/FileUtility.h"
#include "engine/host/DesktopSession.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/RunOptions.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<engine::RunOptions> options = engine::RunOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "cakeshop: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", engine::RunOptions::usage());
        return 0;
    }
    // Before anything reads the settings or draws a number, so a run can be kept apart and replayed.
    if (!options->dataDir.empty()) setenv("CAKE_DATA_DIR", options->dataDir.c_str(), 1);
    if (options->seed) engine::seedEveryGenerator(*options->seed);
    // The game's assets sit beside the sources unless CAKE_ASSETS_DIR says otherwise.
    if (!std::getenv("CAKE_ASSETS_DIR")) engine::FileUtility::getInstance()->setResourceRoot(CAKE_DEFAULT_ASSETS_DIR);
    // A window run shows message boxes and opens web pages; a headless one only records them.
    engine::DesktopSession::setEnabled(!options->headless);
    return desktop::runApplication(*options);
}
