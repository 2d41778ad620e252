#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/FontCache.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"
#include "support/EngineFixture.h"
#include "support/PictureFixtures.h"
#include "support/TempFolder.h"

namespace testing_support {

// The world of the layout, sprite, label and sound functions, made fresh for each test: a new
// director on a 720 × 1280 window, a temporary folder first on the search paths (the bundled
// assets after it, for the default font), empty picture, animation and font caches, a settings
// file in the folder, the recording audio backend, the environment's language, the engine's log
// captured, and the UI library's defaults as they were before the test.
class FunctionsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        destroyCaches();
        engine::FileUtility::destroyInstance();
        engine::FileUtility::getInstance()->setSearchPaths({folder.path(), std::string(CAKE_SOURCE_DIR) + "/assets/"});
        engine::SettingsStore::setInstanceFile(folder.file("settings.sqlite"));
        audio = engine::AudioEngine::startRecording();
        engine::resetCurrentLanguage();
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        savedDefaults.emplace(*brxUiGlobalData::getInstance());
    }

    void TearDown() override {
        *brxUiGlobalData::getInstance() = *savedDefaults;
        // The caches go before the director: pending loads post their completions to its scheduler.
        destroyCaches();
        EngineFixture::TearDown();
        engine::AudioEngine::end();
        engine::SettingsStore::setInstanceFile(std::string());
        engine::FileUtility::destroyInstance();
        engine::resetCurrentLanguage();
        engine::setLogSink({});
    }

    // Writes an opaque PNG into the temporary folder; returns its full path.
    std::string picture(const std::string& name, int width, int height) const {
        return writePng(folder.path(), name, width, height);
    }
    // Writes a sprite sheet of frames of the given names and sizes and loads it into the
    // sprite-frame cache; returns the sheet's full path.
    std::string loadSheet(const std::string& base, const std::vector<std::pair<std::string, engine::Size>>& frames) {
        const std::string sheet = writeSheet(folder.path(), base, framesInRow(frames));
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
        return sheet;
    }
    // The log lines written so far that contain `part`.
    std::vector<std::string> logLinesWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    static void destroyCaches() {
        engine::AnimationCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::ReleasePool::instance().drain();
    }

    TempFolder folder;
    engine::RecordingAudioBackend* audio = nullptr;
    std::vector<std::string> logLines;
    // Held apart from the instance: making a set of defaults touches the store and the audio engine.
    std::optional<brxUiGlobalData> savedDefaults;
};

}  // namespace testing_support
