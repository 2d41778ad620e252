/*
 * Plays effects and music by name and checks which file, loop flag and volume reach the audio
 * engine, which records its calls for the fixture. A sound file is written before each play so
 * that there is something to start, and the calls are read back afterwards. The suffix and the
 * library's own switch live in shared global data, while volumes also go to the settings store.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/store/SettingsStore.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxSoundFunctions.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::SettingsStore;

class brxSoundFunctionsTest : public testing_support::FunctionsFixture {
protected:
    // The files of the effects started so far, as they were asked for.
    std::vector<std::string> startedEffects() const {
        std::vector<std::string> files;
        for (const AudioCall& call : audio->callsOf("startEffect")) files.push_back(call.file);
        return files;
    }
};

TEST_F(brxSoundFunctionsTest, NameWithoutADotGetsTheSoundSuffix) {
    struct Case {
        const char* name;
        const char* played;
    };
    // A dot anywhere in the name counts, even in a folder: "sounds.v2/click" is left without a
    // suffix. The empty name has no dot and becomes just ".wav".
    const Case cases[] = {
        {"click", "click.wav"},
        {"click.mp3", "click.mp3"},
        {"sounds.v2/click", "sounds.v2/click"},
        {"", ".wav"},
    };
    for (const Case& c : cases) {
        folder.write(c.played, "sound bytes");
        // Calls add up across plays, so they are cleared to leave one start per case.
        audio->clearCalls();
        brx_PlayEffect(c.name, false, false);
        EXPECT_EQ(startedEffects(), std::vector<std::string>{c.played}) << c.name;
    }
}

TEST_F(brxSoundFunctionsTest, EffectPlaysAtFullGainCentredAndLoopsWhenAsked) {
    folder.write("bell.wav", "sound bytes");
    brx_PlayEffect("bell", true, false);
    const std::vector<AudioCall> starts = audio->callsOf("startEffect");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].loop);
    EXPECT_EQ(starts[0].pitch, 1.0f);
    EXPECT_EQ(starts[0].pan, 0.0f);
    EXPECT_EQ(starts[0].volume, 1.0f);
}

TEST_F(brxSoundFunctionsTest, ChangedSuffixAppliesToLaterSounds) {
    // The suffix is looked up when a sound is played, so a change needs no reload.
    brxUiGlobalData::getInstance()->soundSuffix = ".ogg";
    folder.write("bell.ogg", "sound bytes");
    brx_PlayEffect("bell", false, false);
    EXPECT_EQ(startedEffects(), std::vector<std::string>{"bell.ogg"});
}

TEST_F(brxSoundFunctionsTest, EffectIgnoresTheGamesSoundSwitch) {
    // This key is the game's concern; the library function starts the effect regardless, so a
    // caller that respects the switch must test it first.
    SettingsStore::getInstance()->setBoolForKey("sound", false);
    folder.write("bell.wav", "sound bytes");
    brx_PlayEffect("bell", false, false);
    EXPECT_EQ(startedEffects(), std::vector<std::string>{"bell.wav"});
}

TEST_F(brxSoundFunctionsTest, LibrarySwitchOffMakesEffectsSilent) {
    // The key is stored before the global data is replaced by a fresh object, which then picks up
    // the new setting.
    SettingsStore::getInstance()->setBoolForKey("enableMusic", false);
    *brxUiGlobalData::getInstance() = brxUiGlobalData();
    folder.write("bell.wav", "sound bytes");
    brx_PlayEffect("bell", false, false);
    const std::vector<AudioCall> starts = audio->callsOf("startEffect");
    ASSERT_EQ(starts.size(), 1u);
    // The effect is still started, just with volume 0, so a count of starts does not reveal the
    // switch.
    EXPECT_EQ(starts[0].volume, 0.0f);
}

TEST_F(brxSoundFunctionsTest, BackgroundMusicUsesTheSameSuffixRule) {
    folder.write("theme.wav", "music bytes");
    brx_PlayBgMusic("theme", true);
    const std::vector<AudioCall> starts = audio->callsOf("startMusic");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].file, "theme.wav");
    EXPECT_TRUE(starts[0].loop);
}

TEST_F(brxSoundFunctionsTest, VolumeSettersReachTheAudioEngineAndTheStore) {
    // The two values differ so that a mix-up of music and effects would show, and both are exact
    // in binary, which allows plain equality checks.
    brx_SetBgMusicValume(0.25f);
    brx_SetEffectValume(0.75f);
    EXPECT_EQ(brx_GetBgMusicValume(), 0.25f);
    EXPECT_EQ(brx_GetEffectValume(), 0.75f);
    EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.25f);
    EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.75f);
    EXPECT_EQ(SettingsStore::getInstance()->getFloatForKey("bgValume"), 0.25f);
    EXPECT_EQ(SettingsStore::getInstance()->getFloatForKey("effectValume"), 0.75f);
}

}  // namespace
