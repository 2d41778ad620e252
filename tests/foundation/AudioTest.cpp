/*
 * Checks how the game's audio object turns its music and sound switches into requests to the audio
 * engine. The switches live in a settings file, and the recording backend lists each request, so
 * tests act on `audio()` and then compare the recorded calls. `restart` rebuilds the audio object
 * and the backend over the same file, which is how tests see what outlasts a run. Music that is
 * switched off is paused and can be resumed, while the sound switch only decides whether new
 * effects start.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/fs/FileUtility.h"
#include "engine/store/SettingsStore.h"
#include "foundation/Audio.h"
#include "support/TempFolder.h"

namespace {

using engine::AudioCall;

// Each test is a fresh start of the game: its own settings file, the game's sound files in a
// temporary asset folder, and a silent audio engine that records what it was asked to play.
class AudioTest : public ::testing::Test {
protected:
    // The files hold plain text instead of sound: they only need to exist under the names asked
    // for. The resource root is set before `restart`, so the audio starts with the files already
    // within reach.
    void SetUp() override {
        for (const char* file : {"audio/game.mp3", "audio/other.mp3", "audio/click_sub.wav", "audio/pop.wav"})
            folder.write(file, std::string("sound bytes of ") + file);
        engine::FileUtility::destroyInstance();
        engine::FileUtility::getInstance()->setResourceRoot(folder.path());
        restart();
    }

    // The audio object goes first, while the engine and the settings it works with still exist.
    // The settings store is pointed away from the temporary file before the folder member is
    // destroyed.
    void TearDown() override {
        Audio::purgeInstance();
        engine::AudioEngine::end();
        engine::SettingsStore::setInstanceFile("");
        engine::FileUtility::destroyInstance();
    }

    // What a restart of the game does: the settings are read anew, the audio starts afresh.
    void restart() {
        // The old object must go before the next `getInstance`, or it would carry its switches
        // over in memory and the test would not notice a value missing from the file. The file
        // keeps its path, so stored values survive.
        Audio::purgeInstance();
        engine::SettingsStore::setInstanceFile(folder.file("settings.sqlite"));
        // The pointer is replaced at each restart, and the new backend starts with an empty list,
        // so calls from before a restart are no longer seen.
        backend = engine::AudioEngine::startRecording();
    }

    Audio* audio() const { return Audio::getInstance(); }
    engine::SettingsStore* settings() const { return engine::SettingsStore::getInstance(); }
    engine::AudioEngine* engineAudio() const { return engine::AudioEngine::getInstance(); }

    // The requests of the given kinds, in order, written as "op file" (the file only where one
    // is named).
    std::vector<std::string> musicCalls() const {
        // Requests are picked by "Music" in their name, which leaves effects out. A looping start
        // reads "startMusic audio/game.mp3 loop"; a request without a file, such as "pauseMusic",
        // is given by its name alone.
        std::vector<std::string> calls;
        for (const AudioCall& call : backend->calls())
            if (call.op.find("Music") != std::string::npos)
                calls.push_back(call.file.empty() ? call.op : call.op + " " + call.file + (call.loop ? " loop" : ""));
        return calls;
    }

    testing_support::TempFolder folder;
    engine::RecordingAudioBackend* backend = nullptr;
};

using Calls = std::vector<std::string>;

// Nothing has been stored yet, so both switches fall back to on.
TEST_F(AudioTest, AFirstStartAllowsMusicAndSound) {
    EXPECT_TRUE(audio()->getMusicCanPlay());
    EXPECT_TRUE(audio()->getSoundCanPlay());
}

TEST_F(AudioTest, SwitchesAreStoredAsMusicAndSoundAndReadAtTheNextStart) {
    audio()->setMusicCanPlay(false);
    audio()->setSoundCanPlay(false);
    // The fallback passed is true, so reading false proves that the value was really stored.
    EXPECT_FALSE(settings()->getBoolForKey("music", true));
    EXPECT_FALSE(settings()->getBoolForKey("sound", true));
    restart();
    EXPECT_FALSE(audio()->getMusicCanPlay());
    EXPECT_FALSE(audio()->getSoundCanPlay());
    // Only sound is switched back on. Music staying off after the next restart shows that the two
    // are stored independently.
    audio()->setSoundCanPlay(true);
    restart();
    EXPECT_FALSE(audio()->getMusicCanPlay());
    EXPECT_TRUE(audio()->getSoundCanPlay());
}

// Switching off with nothing playing makes no request. Switching on then has no track to resume,
// so it starts the game track, and that start is the only call recorded.
TEST_F(AudioTest, SwitchingMusicOnBeforeAnyMusicStartsTheGameTrackLooping) {
    audio()->setMusicCanPlay(false);
    audio()->setMusicCanPlay(true);
    EXPECT_EQ(musicCalls(), Calls{"startMusic audio/game.mp3 loop"});
    EXPECT_TRUE(engineAudio()->isBackgroundMusicPlaying());
}

// The second switch resumes instead of starting, so the track goes on from where it was paused; a
// second "startMusic" in the list would mean it began again.
TEST_F(AudioTest, SwitchingStartedMusicOffAndOnPausesAndResumesTheSameTrack) {
    audio()->playMusic("audio/game.mp3", true);
    audio()->setMusicCanPlay(false);
    EXPECT_FALSE(engineAudio()->isBackgroundMusicPlaying());
    audio()->setMusicCanPlay(true);
    EXPECT_EQ(musicCalls(), (Calls{"startMusic audio/game.mp3 loop", "pauseMusic", "resumeMusic"}));
    EXPECT_TRUE(engineAudio()->isBackgroundMusicPlaying());
}

// The refused track is neither requested nor remembered: switching music on afterwards starts the
// game track, not `other.mp3`.
TEST_F(AudioTest, PlayMusicWhileMusicIsOffDoesNotCountAsStarted) {
    audio()->setMusicCanPlay(false);
    audio()->playMusic("audio/other.mp3", false);
    EXPECT_TRUE(musicCalls().empty());
    audio()->setMusicCanPlay(true);
    EXPECT_EQ(musicCalls(), Calls{"startMusic audio/game.mp3 loop"});
}

// The running track is paused and stopped before its successor starts. The first start carries no
// "loop" because false was passed, and the second has it because true was.
TEST_F(AudioTest, PlayMusicReplacesTheTrackWithTheLoopFlagAsAsked) {
    audio()->playMusic("audio/other.mp3", false);
    audio()->playMusic("", true);
    EXPECT_EQ(musicCalls(),
              (Calls{"startMusic audio/other.mp3", "pauseMusic", "stopMusic", "startMusic audio/game.mp3 loop"}));
}

// The music switch is never touched here, so coming back to the foreground is free to resume.
TEST_F(AudioTest, BackgroundPausesTheMusicAndForegroundResumesItWhenMusicIsOn) {
    audio()->playMusic("audio/game.mp3", true);
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(engineAudio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(engineAudio()->isBackgroundMusicPlaying());
}

// The track was started and then paused by the switch, so there is something that could be
// resumed. Coming to the foreground must look at the switch first, and the absence of
// "resumeMusic" shows that it does.
TEST_F(AudioTest, ForegroundWithMusicOffStaysSilent) {
    audio()->playMusic("audio/game.mp3", true);
    audio()->setMusicCanPlay(false);
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(engineAudio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(backend->callsOf("resumeMusic").empty());
}

TEST_F(AudioTest, AStoredMusicOffKeepsTheGameSilentThroughBackgroundAndForeground) {
    // A player who switched music off in an earlier run: nothing plays, going away and coming
    // back starts nothing.
    audio()->setMusicCanPlay(false);
    // From here on the switch is known only from the file. The new backend has no earlier calls,
    // so an empty list covers the whole second run.
    restart();
    audio()->playMusic("audio/game.mp3", true);
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(musicCalls().empty());
}

// One effect request with the sound switch in one position.
struct EffectCase {
    bool soundOn;
    // Selects `playDefaultEffect`, which takes no loop flag; `loop` then only states what the
    // request is expected to carry.
    bool useDefault;
    bool loop;
    const char* expectedFile;  // null: nothing plays
};

TEST_F(AudioTest, EffectsPlayOnlyWhileTheSoundSwitchIsOn) {
    const EffectCase cases[] = {
        {true, false, false, "audio/pop.wav"},
        {true, false, true, "audio/pop.wav"},
        {true, true, false, "audio/click_sub.wav"},
        {false, false, false, nullptr},
        {false, false, true, nullptr},
        {false, true, false, nullptr},
    };
    for (const EffectCase& c : cases) {
        // The calls are cleared for each case, so the count of one start belongs to that case
        // alone.
        backend->clearCalls();
        audio()->setSoundCanPlay(c.soundOn);
        if (c.useDefault)
            audio()->playDefaultEffect();
        else
            audio()->playEffect("audio/pop.wav", c.loop);
        std::vector<AudioCall> starts = backend->callsOf("startEffect");
        if (!c.expectedFile) {
            EXPECT_TRUE(starts.empty()) << "sound off, default " << c.useDefault;
            continue;
        }
        // An assertion, because the lines below read the first entry.
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].file, c.expectedFile);
        EXPECT_EQ(starts[0].loop, c.loop);
        // Pitch 1, pan 0 and volume 1 leave the effect unaltered; the same values are expected
        // from both ways of playing.
        EXPECT_EQ(starts[0].pitch, 1.0f);
        EXPECT_EQ(starts[0].pan, 0.0f);
        EXPECT_EQ(starts[0].volume, 1.0f);
    }
}

// The switch is looked at when an effect starts. One that is already looping goes on until
// something stops it.
TEST_F(AudioTest, SwitchingSoundOffLeavesPlayingEffectsAlone) {
    audio()->playEffect("audio/pop.wav", true);
    audio()->setSoundCanPlay(false);
    EXPECT_TRUE(backend->callsOf("stopEffect").empty());
}

TEST_F(AudioTest, StopAllEffectsStopsEffectsOfTheLibraryWhateverTheSwitch) {
    audio()->setSoundCanPlay(false);
    // The UI library plays its effects through the engine directly, ignoring the switch.
    unsigned id = engineAudio()->playEffect("audio/pop.wav", true);
    // The checks below need the id of an effect that really started.
    ASSERT_NE(id, 0u);
    audio()->stopAllEffects();
    EXPECT_FALSE(engineAudio()->isEffectPlaying(id));
    // Exactly one stop request, for the one effect playing, although the sound switch was off
    // throughout.
    ASSERT_EQ(backend->callsOf("stopEffect").size(), 1u);
}

}  // namespace
