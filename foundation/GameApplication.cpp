/*
 * Takes the game from process start to its first scene and gives up the process-wide singletons at
 * the end. The start hook allocates the application object, whose constructor seeds the random
 * generator, and the engine then calls the overrides. The order inside onLaunch matters: the view
 * has to exist before the design resolution is set on it, and picture decoding and the search
 * folders are registered before the first scene is built.
 */
#include "foundation/GameApplication.h"

#include <cstdlib>
#include <ctime>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fs/FileUtility.h"
#include "engine/platform/ApplicationStart.h"
#include "engine/platform/WindowView.h"
#include "engine/scene/Director.h"
#include "foundation/AssetPipeline.h"
#include "foundation/Audio.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/CSceneEx.h"
#include "foundation/CStrinCfg.h"
#include "frontend/LoadingScene.h"
#include "guilib/Classes/gui/brxDataDecode.h"
#include "promotion/CHttpServer.h"
#include "promotion/CMyGamesManager.h"

// The length 6 also stands in the class declaration. With fewer entries the rest would be null
// pointers, and onLaunch would pass them to addSearchPath.
const char* const GameApplication::kSearchFolders[6] = {
    "minigame",        "minigame/common", "minigame/BirdFly", "minigame/CardMemory", "minigame/FindDifferences",
    "minigame/Sorting"};

int GameApplication::assetDecodeKey() { return AssetPipeline::kScrambleKey; }

GameApplication::GameApplication() {
    // The mini-games draw from the 48-bit generator; a replayed desktop run fixes the seed.
    srand48(static_cast<long>(engine::clockSeed()));
}

// Reads each m_this pointer directly, so a singleton that was never made is skipped, and clears it
// afterwards so that no dangling address stays behind.
GameApplication::~GameApplication() {
    if (CSingleton<CStrinCfg>::m_this) {
        delete CSingleton<CStrinCfg>::m_this;
        CSingleton<CStrinCfg>::m_this = nullptr;
    }
    // The manager goes first: it unregisters its handlers from the request wrapper.
    if (CMyGamesManager* manager = CSingleton<CMyGamesManager>::m_this) {
        manager->release();
        CSingleton<CMyGamesManager>::m_this = nullptr;
    }
    if (CHttpServer* server = CSingleton<CHttpServer>::m_this) {
        server->release();
        CSingleton<CHttpServer>::m_this = nullptr;
    }
    engine::AudioEngine::end();
}

void GameApplication::initContextAttributes() {
    engine::ContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    setContextAttributes(attributes);
}

bool GameApplication::onLaunch() {
    engine::Director* director = engine::Director::getInstance();
    // Only the desktop lacks a view here; on the phone the host made one.
    if (!director->hasView()) director->setView(engine::createPlatformView("My Game", {384, 512}));
    director->setDisplayStats(false);

    engine::FileUtility* files = engine::FileUtility::getInstance();
    // The decoder and its two extensions are set up before runFirstScene, because pictures loaded
    // earlier would not pass through it.
    files->setDataDecodeFunction(brx_DataDecodeFun);
    files->enableDataDecode("png", assetDecodeKey());
    files->enableDataDecode("jpg", assetDecodeKey());

    // The manager reads the registered languages when it is made, so they come first.
    CMyGamesManager::addLanguage(engine::Language::Chinese);
    CMyGamesManager::addLanguage(engine::Language::English);
    ensureSingleton<CMyGamesManager>()->setFilterString("Crumbleton");

    CPlatformDelegate::getInstance()->setBannerIsAtTop(true);
    // FixedHeight keeps 1280 units of height and lets the width follow the screen: at 1080 by 2400
    // pixels the scale is 2400 / 1280 = 1.875, so 1080 / 1.875 = 576 units are visible across, not
    // 720.
    director->getView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    CSceneEx::setEnableBgColor(false);
    for (const char* folder : kSearchFolders) files->addSearchPath(folder);

    CPlatformDelegate::getInstance()->setBannerVisible(false);
    CPlatformDelegate::getInstance()->doRequestFullAd();
    runFirstScene();
    return true;
}

void GameApplication::runFirstScene() {
    // The new scene starts with one reference held here. A failed init gives it back at once;
    // otherwise the autorelease pool takes it over and the director keeps the running scene alive.
    auto* scene = new LoadingScene();
    if (!scene->init()) {
        scene->release();
        return;
    }
    scene->autorelease();
    engine::Director::getInstance()->runWithScene(scene);
}

void GameApplication::onEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    Audio::getInstance()->pauseBackgroundMusic();
}

void GameApplication::onEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    Audio::getInstance()->resumeBackgroundMusic();
}

void applicationStartHook(JNIEnv*, jobject) {
    // Logged before the constructor runs, so the line appears even if construction fails.
    engine::androidLog(engine::LogPriority::Debug, "main", "applicationStartHook");
    new GameApplication();
}
