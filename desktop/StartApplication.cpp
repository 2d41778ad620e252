#include "desktop/StartApplication.h"

#include "desktop/ScreenGallery.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/scene/Director.h"
#include "foundation/GameApplication.h"

namespace desktop {

int runApplication(const engine::RunOptions& options, const std::string& openScreen) {
    // The same start as on the phone: the hook makes the application object, the engine keeps it.
    GameStartHook();
    if (!openScreen.empty()) openAtStart(openScreen);
    engine::Application* app = engine::Application::getInstance();
    int status = engine::DesktopRunner(*app, options).run();
    engine::Director::destroyInstance();
    delete app;
    return status;
}

}  // namespace desktop
