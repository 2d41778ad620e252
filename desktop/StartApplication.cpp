#include "desktop/StartApplication.h"

#include "desktop/ScreenGallery.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationStart.h"
#include "engine/platform/DesktopRunner.h"

namespace desktop {

int runApplication(const engine::RunOptions& options, const std::string& openScreen) {
    // The same start as under the Java host: the start hook makes the application object, which
    // the engine keeps, and the application names its context attributes.
    engine::Application* app = engine::startApplication(nullptr, nullptr);
    if (!app) return 1;
    if (!openScreen.empty()) openAtStart(openScreen);
    int status = engine::DesktopRunner(*app, options).run();
    engine::endApplication();
    return status;
}

}  // namespace desktop
