/*
 * Runs a small application through the desktop runner without a window and checks the screenshot
 * it leaves. The application creates its view during launch, while the run is in progress, and
 * that view has a GL context. The second test makes a view outside a run and gets one without GL.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/WindowView.h"
#include "engine/render/OffscreenView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace render_test {
namespace {

// An application whose scene is one colour over the left half of the window.
class HalfColourApplication : public engine::Application {
public:
    bool onLaunch() override {
        engine::Director* director = engine::Director::getInstance();
        if (!director->hasView()) director->setView(engine::createPlatformView("My Game", {384, 512}));
        // Noted during the launch, because the run's renderer is gone once run() has returned.
        viewDraws = director->getView()->hasGLContext();
        director->getView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
        engine::Scene* scene = engine::Scene::create();
        // Read after the design resolution is set, since the layer is sized in those units.
        engine::Size win = director->getWinSize();
        scene->addChild(engine::ColourLayer::create({0, 200, 0, 255}, win.width / 2, win.height));
        director->runWithScene(scene);
        return true;
    }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
    bool viewDraws = false;
};

class HeadlessRunTest : public testing_support::EngineFixture {
protected:
    testing_support::TempFolder folder;
};

TEST_F(HeadlessRunTest, AHeadlessRunDrawsOffTheScreenAndItsScreenshotShowsTheScene) {
    // Removes any Director from before, so that onLaunch() finds no view and creates one within
    // the run.
    engine::Director::destroyInstance();
    engine::RunOptions options;
    options.headless = true;
    options.frames = 3;
    options.screenshot = folder.file("shot.png");
    HalfColourApplication app;
    EXPECT_EQ(engine::DesktopRunner(app, options).run(), 0);
    EXPECT_TRUE(app.viewDraws);
    // The run leaves no renderer behind, and the mode as it found it.
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr);
    EXPECT_EQ(engine::platformMode(), engine::PlatformMode::Headless);
    engine::Image shot;
    // The size and pixel checks need a decoded picture, so a missing or unreadable file ends the
    // test here.
    ASSERT_TRUE(shot.initWithImageFile(options.screenshot));
    ASSERT_EQ(shot.getWidth(), 384);
    ASSERT_EQ(shot.getHeight(), 512);
    // The layer's edge is at 384 / 2 = 192, with 50 and 330 well to either side. The row is the
    // middle one, so the direction of rows does not matter.
    EXPECT_EQ(shot.getPixel(50, 256), engine::Colour4(0, 200, 0, 255));
    EXPECT_EQ(shot.getPixel(330, 256), engine::Colour4(0, 0, 0, 255));
}

TEST_F(HeadlessRunTest, OutsideARunViewsAreMadeWithoutAnyGL) {
    std::unique_ptr<engine::View> view = engine::createPlatformView("My Game", {384, 512});
    EXPECT_FALSE(view->hasGLContext());
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    // With no GL behind the view there is nothing to read, and the call reports that by returning
    // false.
    EXPECT_FALSE(view->readPixels(rgba, width, height));
}

}  // namespace
}  // namespace render_test
