/*
 * Checks how log lines about missing assets are recognised, collected and turned into a run's exit
 * code. The first test hands lines straight to the predicate. The second sends lines through
 * engine::log while a watch is alive and reads them back from the watch. The third runs a whole
 * application headlessly, once lenient and once strict, with a scene that asks for a picture that
 * does not exist.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/MissingAssetWatch.h"
#include "engine/platform/WindowView.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

TEST(MissingAssetWatchTest, KnowsTheEngineLinesAboutMissingAssets) {
    struct Case {
        const char* line;
        bool missing;
    };
    // The audio and ParticleSystem rows marked false show that a known prefix alone is not enough
    // to match. The last row holds a known phrase in mid-line, so a plain substring search would
    // fail it.
    const Case cases[] = {
        {"TextureCache: cannot find picture \"img/a.png\"", true},
        {"Sprite: no sprite frame named \"zhibei_1_1.png\"", true},
        {"SpriteFrameCache: cannot find sheet \"img/cake/bowl.plist\"", true},
        {"FileUtility: cannot find \"config/strMap.xml\"", true},
        {"VideoPlayer: cannot find \"journey.mp4\"; reporting it as completed", true},
        {"audio: cannot decode effect \"audio/x.wav\" (bad)", true},
        {"TrueTypeLabel: font \"fonts/jianti.ttf\" cannot be loaded; using the default face", true},
        {"GlProgram: cannot read the shaders shader/common.vsh and shader/gray.fsh", true},
        {"ParticleSystem: \"particle/steam.plist\" is no particle description", true},
        {"audio: no audio device; sounds are recorded, not played", false},
        {"ParticleSystem: a pool of 20000 particles is more than 10000; 10000 are kept", false},
        {"warm_cake", false},
        {"a line that mentions TextureCache: cannot find picture later", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isMissingAssetLine(c.line), c.missing) << c.line;
}

TEST(MissingAssetWatchTest, RecordsEachMissingAssetLineOnceWhileItLives) {
    std::vector<std::string> seen;
    {
        engine::MissingAssetWatch watch;
        engine::log("TextureCache: cannot find picture \"%s\"", "img/a.png");
        engine::log("unrelated");
        // This formats to the same text as the first call, so the expected list holds it once, in
        // order of first appearance.
        engine::log("TextureCache: cannot find picture \"%s\"", "img/a.png");
        engine::log("Sprite: no sprite frame named \"%s\"", "b.png");
        seen = watch.lines();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"TextureCache: cannot find picture \"img/a.png\"",
                                              "Sprite: no sprite frame named \"b.png\""}));
}

// An application whose first scene asks for a picture that is not there.
class MissingPictureApplication : public engine::Application {
public:
    bool onLaunch() override {
        engine::Director* director = engine::Director::getInstance();
        if (!director->hasView()) director->setView(engine::createPlatformView("My Game", {384, 512}));
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* sprite = engine::Sprite::create("img/nowhere.png");
        // A null sprite is skipped and onLaunch() still returns true, so a failing exit code
        // cannot come from the launch itself.
        if (sprite) scene->addChild(sprite);
        director->runWithScene(scene);
        return true;
    }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
};

class MissingAssetRunTest : public testing_support::EngineFixture {};

TEST_F(MissingAssetRunTest, AHeadlessRunFailsOnAMissingAssetOnlyWhenAsked) {
    for (bool strict : {false, true}) {
        engine::RunOptions options;
        options.headless = true;
        options.frames = 3;
        options.failOnMissingAsset = strict;
        MissingPictureApplication app;
        // The 3 is the exit code of a strict run, not the frame count, which happens to be 3 as
        // well.
        EXPECT_EQ(engine::DesktopRunner(app, options).run(), strict ? 3 : 0);
        // Without this the second pass would find the first pass's view and scene still in place.
        engine::Director::destroyInstance();
    }
}

}  // namespace
