#include "desktop/StartApplication.h"

#include "engine/platform/Application.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/WindowView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace desktop {
namespace {

// Runs an empty scene until the game's own application object exists.
class EmptyApplication : public engine::Application {
public:
    bool onLaunch() override {
        engine::Director* director = engine::Director::getInstance();
        if (!director->hasView()) director->setView(engine::createPlatformView("My Game", {384, 512}));
        director->getView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColourLayer::create({250, 240, 230, 255}));
        director->runWithScene(scene);
        return true;
    }
    void onEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void onEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
};

}  // namespace

int runApplication(const engine::RunOptions& options) {
    int status = 0;
    {
        EmptyApplication app;
        status = engine::DesktopRunner(app, options).run();
    }
    engine::Director::destroyInstance();
    return status;
}

}  // namespace desktop
