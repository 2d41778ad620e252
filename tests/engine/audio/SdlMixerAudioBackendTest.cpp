/*
 * Runs the SDL mixer backend on real encoded audio through SDL's dummy driver, so no sound
 * hardware is needed. The fixture opens a fresh backend before each test, and the parameterised
 * suite repeats its effect and music checks for WAV, OGG and MP3. The other tests feed it
 * undecodable bytes, reuse the id of a stopped effect and open it without accepting the dummy
 * driver. The last one hands the backend to AudioEngine and plays files written to a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SoundSamples.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "support/TempFolder.h"

using audio_test::LogCapture;
using engine::AudioEngine;
using engine::EffectStart;
using engine::SdlMixerAudioBackend;
using engine::SoundBytes;
using testing_support::TempFolder;

namespace {

// The real mixer on SDL's dummy driver: it decodes and mixes real files, into no speaker.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This must come before open(), because SDL reads the variable when it initialises audio.
        // The final 1 overwrites a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Passing true accepts the dummy driver; without it open() returns null, as a test below
        // checks.
        mixer = SdlMixerAudioBackend::open(true);
        ASSERT_NE(mixer, nullptr);
    }
    // Resetting a null pointer does nothing, so this also suits tests that have already reset the
    // mixer or moved it away.
    void TearDown() override { mixer.reset(); }

    // A sample in each format the game ships: WAV made here, OGG and MP3 from the test data.
    SoundBytes sample(const std::string& format) {
        if (format == "wav") return audio_test::sineWav();
        return audio_test::sampleFile(std::string("tone.") + format);
    }

    TempFolder folder;
    std::unique_ptr<SdlMixerAudioBackend> mixer;
};

class SdlMixerFormatTest : public SdlMixerAudioBackendTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SdlMixerFormatTest, DecodesAndPlaysTheFormatAsEffect) {
    auto sound = mixer->decodeEffect("tone", sample(GetParam()));
    ASSERT_NE(sound, nullptr);
    EffectStart start;
    start.loop = true;  // so the effect cannot end while the test looks
    start.pan = 0.5f;
    ASSERT_TRUE(mixer->startEffect(1, *sound, start));
    EXPECT_TRUE(mixer->isEffectActive(1));
    mixer->pauseEffect(1);
    // A paused effect still counts as active; only the stop below ends it.
    EXPECT_TRUE(mixer->isEffectActive(1));
    mixer->stopEffect(1);
    EXPECT_FALSE(mixer->isEffectActive(1));
}

TEST_P(SdlMixerFormatTest, StreamsTheFormatAsMusic) {
    auto bytes = std::make_shared<const SoundBytes>(sample(GetParam()));
    ASSERT_TRUE(mixer->startMusic("tone", bytes, true));
    EXPECT_TRUE(mixer->isMusicActive());
    mixer->pauseMusic();
    EXPECT_TRUE(mixer->isMusicActive());
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicActive());
}

INSTANTIATE_TEST_SUITE_P(Formats, SdlMixerFormatTest, ::testing::Values("wav", "ogg", "mp3"));

TEST_F(SdlMixerAudioBackendTest, BytesThatAreNoSoundAreRefusedWithALogLine) {
    SoundBytes junk(512, 0x5a);
    LogCapture log;
    EXPECT_EQ(mixer->decodeEffect("junk.wav", junk), nullptr);
    EXPECT_FALSE(mixer->startMusic("junk.mp3", std::make_shared<const SoundBytes>(junk), false));
    EXPECT_FALSE(mixer->isMusicActive());
    // One line for each refusal: two failed calls must give exactly two lines.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SdlMixerAudioBackendTest, IdOfAnEndedEffectCannotReachTheEffectOnItsVoice) {
    auto sound = mixer->decodeEffect("tone", audio_test::sineWav());
    EffectStart start;
    start.loop = true;
    ASSERT_TRUE(mixer->startEffect(1, *sound, start));
    mixer->stopEffect(1);
    // The stopped effect's voice is free again and goes to the next effect.
    ASSERT_TRUE(mixer->startEffect(2, *sound, start));
    // Id 1 is stale by now, so this stop must do nothing. A backend that mapped ids straight to
    // voices would silence effect 2 here.
    mixer->stopEffect(1);
    mixer->pauseEffect(1);
    EXPECT_FALSE(mixer->isEffectActive(1));
    EXPECT_TRUE(mixer->isEffectActive(2));
}

TEST_F(SdlMixerAudioBackendTest, DummyDriverCountsAsNoDeviceUnlessAccepted) {
    mixer.reset();
    EXPECT_EQ(SdlMixerAudioBackend::open(), nullptr);
    // So the engine falls back to the silent backend by itself.
    AudioEngine::end();
    EXPECT_NE(AudioEngine::getInstance()->recordingBackend(), nullptr);
    AudioEngine::end();
}

TEST_F(SdlMixerAudioBackendTest, EngineOnTheMixerPlaysRealFiles) {
    // The engine takes ownership, which leaves the fixture's pointer null for TearDown.
    AudioEngine* audio = AudioEngine::startWith(std::move(mixer));
    std::string effect = folder.write("click.wav", audio_test::sineWav());
    std::string music = folder.write("tone.ogg", audio_test::sampleFile("tone.ogg"));
    unsigned id = audio->playEffect(effect, true);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->playBackgroundMusic(music, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(id));
    // TearDown no longer holds the backend, so the test has to end the engine itself.
    AudioEngine::end();
}

}  // namespace
