/*
 * Runs the audio engine on a backend that records requests instead of playing sound, and compares
 * what reaches that backend with the state the engine reports. A typical test calls the engine,
 * clears or takes the recorded requests, and then checks only those caused by the next step.
 * Deleting a sound file after it was loaded shows whether later playback uses the cached data. The
 * backend belongs to the engine, so the recorder can be used only while its engine runs; the last
 * test passes its requests out through a recorder that copies them on destruction.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "SoundSamples.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/fs/FileUtility.h"
#include "support/TempFolder.h"

using audio_test::LogCapture;
using engine::AudioCall;
using engine::AudioEngine;
using engine::RecordingAudioBackend;
using testing_support::TempFolder;

namespace {

// Keeps only the operation names, so a test can compare the order of requests without spelling out
// files, ids and volumes.
std::vector<std::string> ops(const std::vector<AudioCall>& calls) {
    std::vector<std::string> names;
    for (const AudioCall& call : calls) names.push_back(call.op);
    return names;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Recording has to start before the instance is fetched, because it replaces the running
        // engine and an earlier pointer would be left behind.
        recorder = AudioEngine::startRecording();
        audio = AudioEngine::getInstance();
        // A few letters stand for sound data, which is enough for the recorder. They must not be
        // empty, since an empty file is refused as an effect.
        music = folder.write("game.mp3", "abc");
        otherMusic = folder.write("other.mp3", "def");
        click = folder.write("click.wav", "gh");
        pop = folder.write("pop.wav", "i");
    }
    void TearDown() override {
        AudioEngine::end();
        // A test may set search paths on this singleton; dropping it keeps them out of the next
        // test.
        engine::FileUtility::destroyInstance();
    }

    // The requests since the last look, then forgets them.
    std::vector<std::string> takeOps() {
        auto names = ops(recorder->calls());
        recorder->clearCalls();
        return names;
    }

    TempFolder folder;
    // Both pointers go stale when the engine ends or is replaced, so a test that starts another
    // engine has to fetch them again before use.
    RecordingAudioBackend* recorder = nullptr;
    AudioEngine* audio = nullptr;
    std::string music, otherMusic, click, pop;
};

TEST_F(AudioEngineTest, StartingRecordingReplacesTheRunningEngine) {
    EXPECT_EQ(audio->recordingBackend(), recorder);
    EXPECT_STREQ(audio->backend().name(), "recording");
}

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeStop) {
    audio->playBackgroundMusic(music, true);
    ASSERT_EQ(recorder->calls().size(), 1u);
    EXPECT_EQ(recorder->calls()[0].file, music);
    EXPECT_TRUE(recorder->calls()[0].loop);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    recorder->clearCalls();

    // Each step reaches the device once; repeating a step that already holds changes nothing.
    audio->pauseBackgroundMusic();
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Once stopped there is no track to act on, so neither the resume nor the pause that follows
    // sends a request.
    audio->stopBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(takeOps(), (std::vector<std::string>{"pauseMusic", "resumeMusic", "stopMusic"}));
}

TEST_F(AudioEngineTest, PlayingAnotherTrackReplacesTheCurrentOne) {
    audio->playBackgroundMusic(music, true);
    audio->playBackgroundMusic(otherMusic, false);
    // The old track is stopped before the new one starts, so the device never holds two.
    EXPECT_EQ(takeOps(), (std::vector<std::string>{"startMusic", "stopMusic", "startMusic"}));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, TrackThatEndsOnItsOwnIsNoLongerPlaying) {
    audio->playBackgroundMusic(music, false);
    // Ends the track from the device's side. The engine has to learn of it without having asked
    // for a stop, or it would send the pause below.
    recorder->finishMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    recorder->clearCalls();
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(recorder->calls().empty());
}

TEST_F(AudioEngineTest, RewindPlaysTheTrackFromItsStartWithItsLoopFlag) {
    audio->playBackgroundMusic(music, true);
    audio->pauseBackgroundMusic();
    recorder->clearCalls();
    // A rewind is a stop followed by a start, so a paused track comes out of it playing, not
    // paused.
    audio->rewindBackgroundMusic();
    ASSERT_EQ(takeOps(), (std::vector<std::string>{"stopMusic", "startMusic"}));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // A stopped track keeps its data and rewinds; a released one is gone.
    audio->stopBackgroundMusic(false);
    recorder->clearCalls();
    audio->rewindBackgroundMusic();
    // The track was already stopped, so this rewind sends a start alone, still with the loop flag
    // given to the first play.
    ASSERT_EQ(recorder->calls().size(), 1u);
    EXPECT_TRUE(recorder->calls()[0].loop);
    // `true` also releases the data and forgets the track, which leaves nothing to rewind.
    audio->stopBackgroundMusic(true);
    recorder->clearCalls();
    audio->rewindBackgroundMusic();
    EXPECT_TRUE(recorder->calls().empty());
}

TEST_F(AudioEngineTest, PreloadedMusicPlaysWithoutTheFileUntilReleased) {
    audio->preloadBackgroundMusic(music);
    // With the file gone, the play below can succeed only from the preloaded data.
    std::remove(music.c_str());
    audio->playBackgroundMusic(music, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Releasing drops that data, so the next play has to go back to the missing file. It fails
    // with a single log line.
    audio->stopBackgroundMusic(true);
    LogCapture log;
    audio->playBackgroundMusic(music, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioEngineTest, NamesGoThroughTheSearchPathsAndShareOneCacheEntry) {
    folder.write("audio/tap.wav", "x");
    engine::FileUtility::getInstance()->setSearchPaths({folder.path()});
    audio->preloadEffect("audio/tap.wav");
    // Only the cached sound can serve the play that follows.
    std::remove(folder.file("audio/tap.wav").c_str());
    // The same file by its full name is already decoded.
    EXPECT_NE(audio->playEffect(folder.file("audio/tap.wav")), 0u);
    // One decode for two spellings: the cache goes by the file that a name resolves to, not by the
    // name as given.
    EXPECT_EQ(takeOps(), (std::vector<std::string>{"decodeEffect", "startEffect"}));

    folder.write("audio/theme.mp3", "x");
    audio->playBackgroundMusic("audio/theme.mp3", true);
    // The request carries the name as the caller gave it, not the full path found through the
    // search paths.
    EXPECT_EQ(recorder->calls().at(0).file, "audio/theme.mp3");
}

TEST_F(AudioEngineTest, MissingMusicLogsOnceAndLeavesTheCurrentTrackPlaying) {
    audio->playBackgroundMusic(music, true);
    recorder->clearCalls();
    LogCapture log;
    audio->playBackgroundMusic(folder.file("absent.mp3"), true);
    audio->preloadBackgroundMusic("");
    // No request at all means the missing file was noticed before the current track was stopped.
    EXPECT_TRUE(recorder->calls().empty());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // One line for the absent file and one for the empty name.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("absent.mp3"), std::string::npos);
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float asked, kept;
    };
    for (Case c : {Case{0.25f, 0.25f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}}) {
        audio->setBackgroundMusicVolume(c.asked);
        audio->setEffectsVolume(c.asked);
        // Exact comparison is right here, since 0.25, 0 and 1 have exact float values.
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio->getEffectsVolume(), c.kept) << c.asked;
        // No effect plays, so only the music volume reaches the device.
        ASSERT_EQ(recorder->calls().size(), 1u);
        EXPECT_EQ(recorder->calls()[0].op, "musicVolume");
        EXPECT_EQ(recorder->calls()[0].volume, c.kept);
        recorder->clearCalls();
    }
}

TEST_F(AudioEngineTest, EffectIsDecodedOnceAndPlayedWithItsParameters) {
    audio->setEffectsVolume(0.5f);
    unsigned first = audio->playEffect(click, false, 1.5f, -0.25f, 0.8f);
    unsigned second = audio->playEffect(click, true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // The second play reuses the sound decoded by the first; only the start is requested again.
    EXPECT_EQ(recorder->callsOf("decodeEffect").size(), 1u);

    auto starts = recorder->callsOf("startEffect");
    ASSERT_EQ(starts.size(), 2u);
    AudioCall expected;
    expected.op = "startEffect";
    expected.file = click;
    expected.id = first;
    // The device gets the effect's own gain times the effects volume, 0.8 * 0.5. The product is
    // formed from the same floats, so it can be compared exactly.
    expected.volume = 0.8f * 0.5f;
    expected.pan = -0.25f;
    expected.pitch = 1.5f;
    // The whole request is compared, so fields not set above, such as `loop`, must still have
    // their defaults.
    EXPECT_EQ(starts[0], expected);
    EXPECT_TRUE(starts[1].loop);
    // Without a gain argument the effect plays at gain 1, which leaves the effects volume of 0.5.
    EXPECT_EQ(starts[1].volume, 0.5f);
}

TEST_F(AudioEngineTest, EffectParametersOutOfRangeAreClamped) {
    // Arguments after the loop flag are pitch, pan and gain. Pan 5 and gain 9 drop to their upper
    // limit of 1, whereas pitch -2 becomes 1, the normal pitch.
    audio->playEffect(click, false, -2.0f, 5.0f, 9.0f);
    auto start = recorder->callsOf("startEffect").at(0);
    EXPECT_EQ(start.pitch, 1.0f);
    EXPECT_EQ(start.pan, 1.0f);
    EXPECT_EQ(start.volume, 1.0f);
}

TEST_F(AudioEngineTest, PreloadDecodesSoThatPlayingDoesNot) {
    audio->preloadEffect(click);
    ASSERT_EQ(takeOps(), (std::vector<std::string>{"decodeEffect"}));
    // If playing still read the file it would now fail and return 0.
    std::remove(click.c_str());
    EXPECT_NE(audio->playEffect(click), 0u);
    EXPECT_EQ(takeOps(), (std::vector<std::string>{"startEffect"}));
}

TEST_F(AudioEngineTest, MissingEffectLogsOneLineAndReturnsIdZero) {
    LogCapture log;
    // 0 is the id for "nothing started", so real ids must differ from it.
    EXPECT_EQ(audio->playEffect(folder.file("absent.wav")), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(recorder->calls().empty());
    // An empty file is no sound either.
    EXPECT_EQ(audio->playEffect(folder.write("empty.wav", "")), 0u);
    EXPECT_EQ(log.lines().size(), 2u);
    // Id 0 and ids never handed out are harmless everywhere.
    for (unsigned id : {0u, 77u}) {
        audio->pauseEffect(id);
        audio->resumeEffect(id);
        audio->stopEffect(id);
        EXPECT_FALSE(audio->isEffectPlaying(id));
    }
    // Unknown ids are filtered out in the engine, before the device hears of them.
    EXPECT_TRUE(recorder->calls().empty());
}

TEST_F(AudioEngineTest, EffectsPauseResumeAndStopByIdAndAll) {
    unsigned a = audio->playEffect(click, true);
    unsigned b = audio->playEffect(pop, true);
    recorder->clearCalls();

    audio->pauseEffect(a);
    audio->pauseAllEffects();  // only b still needs pausing
    audio->resumeEffect(b);
    audio->resumeAllEffects();  // only a still needs resuming
    // Four requests, where forwarding every call to both effects would give six: pause a, pause b,
    // resume b, resume a.
    EXPECT_EQ(takeOps(), (std::vector<std::string>{"pauseEffect", "pauseEffect", "resumeEffect", "resumeEffect"}));
    EXPECT_TRUE(audio->isEffectPlaying(a));

    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(b));
    auto stops = recorder->callsOf("stopEffect");
    ASSERT_EQ(stops.size(), 2u);
    // Effect a was stopped by its id, so stopping all reaches only `pop`; each effect is stopped
    // once.
    EXPECT_EQ(stops[0].id, a);
    EXPECT_EQ(stops[1].file, pop);
    // No effect is left, so the count of stops stays at two.
    audio->stopAllEffects();
    EXPECT_EQ(recorder->callsOf("stopEffect").size(), 2u);
}

TEST_F(AudioEngineTest, FinishedEffectIsForgotten) {
    unsigned id = audio->playEffect(click);
    // The effect ends on the device's side, as `finishMusic` does for music.
    recorder->finishEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    audio->playEffect(pop);
    recorder->clearCalls();
    audio->pauseAllEffects();
    audio->stopEffect(id);
    // The single pause is for `pop`. The finished effect is neither paused with the others nor
    // stopped by its old id.
    EXPECT_EQ(takeOps(), (std::vector<std::string>{"pauseEffect"}));
}

TEST_F(AudioEngineTest, EffectsVolumeRescalesPlayingEffectsByTheirGain) {
    unsigned quiet = audio->playEffect(click, true, 1.0f, 0.0f, 0.5f);
    unsigned loud = audio->playEffect(pop, true);
    recorder->clearCalls();
    // The new level is applied to each stored gain, not to the volume last sent: 0.5 * 0.4 = 0.2
    // and 1 * 0.4 = 0.4.
    audio->setEffectsVolume(0.4f);
    auto changes = recorder->callsOf("effectVolume");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].id, quiet);
    EXPECT_FLOAT_EQ(changes[0].volume, 0.2f);
    EXPECT_EQ(changes[1].id, loud);
    EXPECT_FLOAT_EQ(changes[1].volume, 0.4f);
}

TEST_F(AudioEngineTest, UnloadStopsTheEffectAndDropsItFromTheCache) {
    unsigned clicking = audio->playEffect(click, true);
    unsigned popping = audio->playEffect(pop, true);
    recorder->clearCalls();
    audio->unloadEffect(click);
    EXPECT_FALSE(audio->isEffectPlaying(clicking));
    EXPECT_TRUE(audio->isEffectPlaying(popping));
    audio->playEffect(click);
    // Unloading stops the playing click first, then forgets its data, so the next play has to
    // decode it again.
    EXPECT_EQ(takeOps(), (std::vector<std::string>{"stopEffect", "decodeEffect", "startEffect"}));
}

TEST_F(AudioEngineTest, EffectWithoutAFreeVoiceReturnsIdZero) {
    recorder->setVoiceLimit(1);
    // The looping effect never ends by itself, so it keeps the only voice and the next play is
    // refused.
    EXPECT_NE(audio->playEffect(click, true), 0u);
    EXPECT_EQ(audio->playEffect(pop), 0u);
}

// A recorder that hands its requests on when the engine lets it go.
class SurvivingRecorder : public RecordingAudioBackend {
public:
    // `out` must outlive the recorder, which writes to it when it is destroyed.
    explicit SurvivingRecorder(std::vector<AudioCall>* out) : out_(out) {}
    // The recorded requests live in the base class, which is still intact while this destructor's
    // body runs.
    ~SurvivingRecorder() override { *out_ = calls(); }

private:
    std::vector<AudioCall>* out_;
};

TEST_F(AudioEngineTest, EndStopsEverythingAndTheNextEngineStartsFresh) {
    std::vector<AudioCall> calls;
    // This replaces the engine from `SetUp`, so `recorder` and `audio` are stale from here.
    // `recorder` is set again below.
    AudioEngine* engine = AudioEngine::startWith(std::make_unique<SurvivingRecorder>(&calls));
    engine->playBackgroundMusic(music, true);
    engine->playEffect(click, true);
    engine->setEffectsVolume(0.3f);
    AudioEngine::end();
    // `calls` stays empty until the engine destroys its backend, so it can be read only after
    // `end`. At the end effects are stopped before the music.
    EXPECT_EQ(ops(calls), (std::vector<std::string>{"startMusic", "decodeEffect", "startEffect", "effectVolume",
                                                    "stopEffect", "stopMusic"}));
    AudioEngine::end();  // nothing runs: harmless

    recorder = AudioEngine::startRecording();
    // The 0.3 set on the previous engine must not carry over; a new engine begins at full volume.
    EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

}  // namespace
