/*
 * Gives each test its own process-wide state: the caches, file utility, settings store, game data
 * and audio are singletons, so they are replaced both before and after a test. SetUp starts the
 * engine first and attaches the log sink last. TearDown detaches the sink first, then takes the
 * rest down in an order of its own. The sink and the backstop's listener both write into fields of
 * the fixture, so neither may run after it is gone.
 */
#include "support/GameScreenFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/FontCache.h"
#include "foundation/Audio.h"
#include "foundation/GameData.h"

namespace testing_support {

void GameScreenFixture::SetUp() {
    EngineFixture::SetUp();
    destroyCaches();
    engine::FileUtility::destroyInstance();
    engine::FileUtility::getInstance()->setSearchPaths({folder.path()});
    engine::SettingsStore::setInstanceFile(folder.file("settings.sqlite"));
    GameData::destroyInstance();
    audio = engine::AudioEngine::startRecording();
    // The game's audio reads its switches from this test's settings file.
    Audio::purgeInstance();
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void GameScreenFixture::TearDown() {
    // The sink holds `this`, so it goes before anything else; lines logged during the rest of the
    // tear-down are not kept.
    engine::setLogSink({});
    // The caches go before the director: pending loads post their completions to its scheduler.
    destroyCaches();
    EngineFixture::TearDown();
    GameData::destroyInstance();
    Audio::purgeInstance();
    engine::AudioEngine::end();
    engine::FileUtility::destroyInstance();
    engine::SettingsStore::setInstanceFile(std::string());
}

void GameScreenFixture::addBackstop(int z) {
    engine::Node* backstop = engine::Node::create();
    backstop->setContentSize(director()->getWinSize());
    director()->getRunningScene()->addChild(backstop, z);
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    // Touches are offered by scene graph order, so with the default z of -1000 the siblings in
    // front come first and the count shows what they let through.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        ++backstopTouches;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, backstop);
}

std::vector<std::string> GameScreenFixture::logLinesWith(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : logLines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

void GameScreenFixture::destroyCaches() {
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    // Drained last, so that objects still waiting in the pool when the caches go are released as
    // well.
    engine::ReleasePool::instance().drain();
}

}  // namespace testing_support
