#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/ReleasePool.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "foundation/Audio.h"
#include "support/EngineFixture.h"
#include "support/PictureFixtures.h"
#include "support/TempFolder.h"

namespace screen_test {

// A fresh director, picture caches and settings file per test, a temporary folder as the only
// search path, the recording audio backend, and a running scene.
class ScreenFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        destroyCaches();
        engine::FileUtility::destroyInstance();
        engine::FileUtility::getInstance()->setSearchPaths({folder.path()});
        engine::SettingsStore::setInstanceFile(folder.file("settings.sqlite"));
        audio = engine::AudioEngine::startRecording();
        // The game's audio reads its switches from this test's settings file.
        Audio::purgeInstance();
        scene = runScene();
    }

    void TearDown() override {
        destroyCaches();
        EngineFixture::TearDown();
        Audio::purgeInstance();
        engine::AudioEngine::end();
        engine::FileUtility::destroyInstance();
        engine::SettingsStore::setInstanceFile("");
    }

    // Writes an opaque PNG into the search folder; returns its name there.
    std::string writePicture(const std::string& name, int width, int height) const {
        testing_support::writePng(folder.path(), name, width, height);
        return name;
    }

    // Adds a window-sized node behind everything else whose listener claims every touch that
    // reaches it and counts them in `backstopTouches`.
    void addBackstop() {
        engine::Node* backstop = engine::Node::create();
        backstop->setContentSize(director()->getWinSize());
        scene->addChild(backstop, -1000);
        engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++backstopTouches;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, backstop);
    }

    static void destroyCaches() {
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::ReleasePool::instance().drain();
    }

    testing_support::TempFolder folder;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::Scene* scene = nullptr;
    int backstopTouches = 0;
};

}  // namespace screen_test
