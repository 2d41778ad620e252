/*
 * Takes a GameApplication through launch, background and foreground, and destruction, and checks
 * what it leaves in process-wide state: the director, the file search paths, the singletons and
 * the calls recorded for the Java host. The fixture roots the file utility at a temporary folder,
 * so pictures and music written there are what the launched application finds. The launch tests
 * make the application as a local, so its destructor releases the singletons at the end of the
 * scope. The two start tests at the end go through the start functions instead and delete the
 * application by hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "JavaHostFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Image.h"
#include "engine/platform/ApplicationStart.h"
#include "engine/scene/Director.h"
#include "foundation/AssetPipeline.h"
#include "foundation/Audio.h"
#include "foundation/CSceneEx.h"
#include "foundation/CStrinCfg.h"
#include "foundation/GameApplication.h"
#include "frontend/LoadingScene.h"
#include "guilib/Classes/gui/brxDataDecode.h"
#include "promotion/CHttpServer.h"
#include "promotion/CMyGamesManager.h"
#include "support/PictureFixtures.h"

using java_host::takeHostCalls;

namespace {

// The background colour switch is turned on before each test, the opposite of what launch must
// leave, so a launch that did not touch it would fail the check.
class GameApplicationTest : public java_host::JavaHostFixture {
protected:
    void SetUp() override {
        JavaHostFixture::SetUp();
        // Dropping the old instance first means the root set next goes to a fresh one, not to one
        // that still has an earlier test's search paths.
        engine::FileUtility::destroyInstance();
        engine::FileUtility::getInstance()->setResourceRoot(assets.path());
        CSceneEx::setEnableBgColor(true);
    }
    void TearDown() override {
        // The instance and the colour switch outlive the test object, so both are put back before
        // the next test.
        engine::FileUtility::destroyInstance();
        CSceneEx::setEnableBgColor(false);
        JavaHostFixture::TearDown();
    }
    // path() ends in a slash: the tests append folder names such as "english/" straight to it.
    testing_support::TempFolder assets;
};

TEST_F(GameApplicationTest, LaunchConfiguresTheEngineAndTheHostInOrder) {
    GameApplication app;
    app.initContextAttributes();
    const engine::ContextAttributes& attributes = engine::Application::contextAttributes();
    EXPECT_EQ(attributes.alpha, 8);
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);

    EXPECT_TRUE(app.onLaunch());

    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getView()->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    // With a fixed-height policy the width follows the shape of the view, so only the height has a
    // set value to check.
    EXPECT_EQ(director->getWinSize().height, 1280);
    EXPECT_FALSE(CSceneEx::isEnableBgColor());

    std::vector<std::string> paths = engine::FileUtility::getInstance()->getSearchPaths();
    // An assertion that stops the test, because the checks below index the list: i from 0 to 5
    // reads entries 2 to 7.
    ASSERT_EQ(paths.size(), 8u) << "the root, the promotion folder, then the six folders at the end";
    EXPECT_EQ(paths[1], assets.path() + "english/");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(paths[static_cast<std::size_t>(i) + 2], assets.path() + GameApplication::kSearchFolders[i] + "/");

    ASSERT_NE(CSingleton<CMyGamesManager>::m_this, nullptr);
    EXPECT_EQ(CSingleton<CMyGamesManager>::m_this->getSerial(), "Android_Crumbleton");
    EXPECT_NE(CSingleton<CHttpServer>::m_this, nullptr) << "the manager made the request wrapper";
    // Comparing the whole list fixes the order of the calls and also fails on an extra one.
    EXPECT_EQ(takeHostCalls(), (std::vector<std::string>{"GetInstallApps", "setBannerIsTop true",
                                                         "setBannerVisible false", "doRequestFullAd"}));
}

TEST_F(GameApplicationTest, PromotionFolderFollowsTheDeviceLanguageAndAnExistingManagerIsKept) {
    struct Case {
        engine::Language language;
        const char* folder;
    };
    // German stands for the languages without a folder of their own, which fall back to the
    // English one.
    for (const Case& c : {Case{engine::Language::Chinese, "chinese/"}, Case{engine::Language::English, "english/"},
                          Case{engine::Language::German, "english/"}}) {
        engine::setCurrentLanguage(c.language);
        // Launch adds to the search paths, so each round starts from the root alone; entry 1 is
        // then the folder added by this launch and not by the round before.
        engine::FileUtility::getInstance()->setSearchPaths({assets.path()});
        GameApplication app;
        app.onLaunch();
        EXPECT_EQ(engine::FileUtility::getInstance()->getSearchPaths().at(1), assets.path() + c.folder);
    }
    // The language is process-wide and would otherwise carry over into later tests.
    engine::resetCurrentLanguage();

    GameApplication app;
    // Made before the launch, so onLaunch meets a manager that is already there; it must keep that
    // object and still give it the serial.
    CMyGamesManager* existing = ensureSingleton<CMyGamesManager>();
    app.onLaunch();
    EXPECT_EQ(CSingleton<CMyGamesManager>::m_this, existing);
    EXPECT_EQ(existing->getSerial(), "Android_Crumbleton");
}

TEST_F(GameApplicationTest, DestroyingTheApplicationDeletesTheManagerThenTheRequestWrapper) {
    {
        // The inner block ends the application's life, so the checks after it see what the
        // destructor did.
        GameApplication app;
        app.onLaunch();
        ASSERT_TRUE(CSingleton<CHttpServer>::m_this->hasHandler("2"));
    }
    EXPECT_EQ(CSingleton<CMyGamesManager>::m_this, nullptr);
    EXPECT_EQ(CSingleton<CHttpServer>::m_this, nullptr);
}

TEST_F(GameApplicationTest, TheLaunchRunsTheIntroAsTheFirstScene) {
    GameApplication app;
    app.onLaunch();
    // A tick of zero time lets the director take up the scene without moving the intro on.
    engine::Director::getInstance()->tick(0);
    EXPECT_NE(dynamic_cast<LoadingScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
}

TEST_F(GameApplicationTest, ScrambledPicturesDecodeAfterLaunchAndPlainOnesStillDo) {
    testing_support::writePng(assets.path(), "plain.png", 5, 3, {1, 2, 3, 255});
    // The hidden picture holds the same bytes as the plain one, scrambled, in a subfolder. Asking
    // for it by its bare name works only if both the search path and the decoder are in place, and
    // the width of 5 shows that the same picture came back.
    assets.write("minigame/common/hidden.png", brx_ScrambleData(assets.read("plain.png"), AssetPipeline::kScrambleKey));
    GameApplication app;
    app.onLaunch();
    engine::Image plain, hidden;
    EXPECT_TRUE(plain.initWithImageFile("plain.png"));
    ASSERT_TRUE(hidden.initWithImageFile("hidden.png")) << "found through the search paths and restored";
    EXPECT_EQ(hidden.getWidth(), 5);
}

TEST_F(GameApplicationTest, BackgroundStopsTheLoopAndMusicResumesOnlyWhenSwitchedOn) {
    // Recording starts before the application exists, so the calls made from launch onwards end up
    // in the backend's record.
    engine::RecordingAudioBackend* audio = engine::AudioEngine::startRecording();
    std::ifstream tone(CAKE_SOURCE_DIR "/tests/engine/audio/data/tone.mp3", std::ios::binary);
    assets.write("audio/game.mp3", std::string(std::istreambuf_iterator<char>(tone), {}));
    GameApplication app;
    app.onLaunch();
    Audio::getInstance()->playMusic("audio/game.mp3", true);
    app.onEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    app.onEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio->callsOf("pauseMusic").empty());
    EXPECT_FALSE(audio->callsOf("resumeMusic").empty());
}

TEST_F(GameApplicationTest, DestroyingTheApplicationFreesTheStringTable) {
    {
        GameApplication app;
        // Looked up only for its side effect: the first lookup makes the string table.
        getLocalString("saveTip");
        EXPECT_NE(CSingleton<CStrinCfg>::m_this, nullptr);
    }
    EXPECT_EQ(CSingleton<CStrinCfg>::m_this, nullptr);
    // Nothing looked up: nothing to free, and no crash.
    { GameApplication app; }
}

TEST_F(GameApplicationTest, StartHookLogsUnderMainAndRecordsTheApplication) {
    std::vector<std::string> lines;
    engine::setAndroidLogSink([&](engine::LogPriority p, const std::string& tag, const std::string& line) {
        // Other lines may be logged during the start, so only debug lines under this tag are
        // counted.
        if (p == engine::LogPriority::Debug && tag == "main") lines.push_back(line);
    });
    applicationStartHook(nullptr, nullptr);
    // The sink holds `lines` by reference and has to go before that local does.
    engine::setAndroidLogSink({});
    EXPECT_EQ(lines.size(), 1u);
    ASSERT_NE(engine::Application::getInstance(), nullptr);
    // The start hook leaves its application on the heap, so the test deletes it; the destructor
    // also clears the recorded instance.
    delete engine::Application::getInstance();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST_F(GameApplicationTest, EveryHostsStartMakesOneApplicationThatAsksForItsAttributes) {
    // Zeroed first, so the values checked below can only come from the start itself.
    engine::Application::setContextAttributes({0, 0, 0, 0, 0, 0});
    engine::Application* app = engine::startApplication(nullptr, nullptr);
    ASSERT_NE(dynamic_cast<GameApplication*>(app), nullptr);
    EXPECT_EQ(engine::startApplication(nullptr, nullptr), app) << "a second start makes no second application";
    const engine::ContextAttributes& a = engine::Application::contextAttributes();
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    // Both starts returned the same pointer, so one delete is enough.
    delete app;
}

}  // namespace
