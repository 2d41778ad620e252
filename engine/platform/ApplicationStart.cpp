/*
 * Creates the application through the game's hook if none exists, and tears everything down at the
 * end.
 */
#include "engine/platform/ApplicationStart.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace engine {

Application* startApplication(JNIEnv* env, jobject activity) {
    if (!Application::getInstance()) applicationStartHook(env, activity);
    Application* app = Application::getInstance();
    if (!app) {
        log("start: the start hook made no application");
        return nullptr;
    }
    app->initContextAttributes();
    return app;
}

void endApplication() {
    // The application is still registered while the scenes are destroyed, so their destructors can
    // reach it.
    Director::destroyInstance();
    delete Application::getInstance();
}

}  // namespace engine
