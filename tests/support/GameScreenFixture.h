#pragma once

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace testing_support {

// The common ground of the game's screen fixtures, made fresh for each test: a new director,
// empty picture, animation and font caches, a temporary folder as the only search path, a
// settings file in that folder, no game data, the recording audio backend under a fresh game
// audio, and the engine's log captured.
class GameScreenFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a window-sized node at z on the running scene whose listener claims every touch that
    // reaches it and counts them in `backstopTouches`.
    void addBackstop(int z = -1000);
    // The log lines written so far that contain `part`.
    std::vector<std::string> logLinesWith(const std::string& part) const;

    // Empties the picture, animation and font caches and drains the release pool.
    static void destroyCaches();

    TempFolder folder;
    engine::RecordingAudioBackend* audio = nullptr;
    std::vector<std::string> logLines;
    int backstopTouches = 0;
};

}  // namespace testing_support
