#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

// Background music and sound effects for the whole process, on the main thread only.
//
// Music: one track at a time, streamed from its file; a track starts, pauses, resumes,
// rewinds and stops. Effects: decoded once on first use (or on preload) and cached by file,
// so playing one never decodes; each start returns an id for pausing, resuming or stopping
// it. A file that cannot be read logs one line and plays nothing (an effect's id is then 0).
//
// The engine picks its backend on first use: the audio device through SDL2_mixer when one
// opens, otherwise the silent recording backend, which keeps the same state and records
// what was asked to play. Tests choose the recording backend with `startRecording`.
class AudioEngine {
public:
    // The engine, started on first use with the device backend or, failing that, the silent one.
    static AudioEngine* getInstance();
    // Ends any running engine and starts a new one on the given backend.
    static AudioEngine* startWith(std::unique_ptr<AudioBackend> backend);
    // Ends any running engine and starts one on a fresh recording backend, which it returns.
    static RecordingAudioBackend* startRecording();
    // Stops every sound, frees every cached sound and closes the device; the next
    // `getInstance` starts anew. Safe to call when nothing runs.
    static void end();

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // --- Background music ----------------------------------------------------------------
    // Reads a track's bytes now so that playing it later does not touch the disk.
    void preloadBackgroundMusic(const std::string& file);
    // Plays a track from its start, replacing whatever track played; loops when asked.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Stops the track; with `releaseData` its bytes are dropped too, preloaded or not.
    void stopBackgroundMusic(bool releaseData = false);
    // Pauses a playing track where it is; resumes a paused one from there.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Plays the current track again from its start (a paused track plays too).
    void rewindBackgroundMusic();
    // True while a track plays: not paused, not stopped, not come to its end.
    bool isBackgroundMusicPlaying() const;
    // The music volume, 0 to 1 (default 1); values outside are clamped.
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // --- Sound effects -------------------------------------------------------------------
    // Decodes an effect into the cache now.
    void preloadEffect(const std::string& file);
    // Stops the effect's playing instances and drops it from the cache.
    void unloadEffect(const std::string& file);
    // Plays an effect: pitch is a speed factor (1 natural), pan -1 (left) to 1 (right), gain
    // 0 to 1 on top of the effects volume. Returns the effect's id, or 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned id);
    void pauseAllEffects();
    void resumeEffect(unsigned id);
    void resumeAllEffects();
    void stopEffect(unsigned id);
    void stopAllEffects();
    // True while the effect plays or is paused.
    bool isEffectPlaying(unsigned id) const;
    // The effects volume, 0 to 1 (default 1); it scales every effect, playing ones included.
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // --- Backend ---------------------------------------------------------------------------
    AudioBackend& backend() const { return *backend_; }
    // The recording backend when it is the one in use, else null.
    RecordingAudioBackend* recordingBackend() const;

private:
    enum class MusicState { Stopped, Playing, Paused };

    // A started effect: the resolved file it plays, its own gain and whether it is paused.
    struct PlayingEffect {
        std::string path;
        float gain = 1.0f;
        bool paused = false;
    };

    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    static std::unique_ptr<AudioBackend> openDefaultBackend();

    std::shared_ptr<const SoundBytes> musicBytesFor(const std::string& path, const std::string& file);
    void startMusic();
    void haltMusic();
    const DecodedSound* decodedEffect(const std::string& path, const std::string& file);
    PlayingEffect* findEffect(unsigned id);
    // Forgets effects that have ended on their own.
    void forgetFinishedEffects();
    unsigned nextEffectId();

    // Declared first so it outlives every decoded sound below.
    std::unique_ptr<AudioBackend> backend_;

    MusicState musicState_ = MusicState::Stopped;
    std::string musicFile_;  // as the game named it
    std::string musicPath_;  // resolved
    bool musicLoops_ = false;
    std::shared_ptr<const SoundBytes> musicBytes_;
    std::map<std::string, std::shared_ptr<const SoundBytes>> preloadedMusic_;  // by resolved path
    float musicVolume_ = 1.0f;

    std::map<std::string, std::unique_ptr<DecodedSound>> effectCache_;  // by resolved path
    std::map<unsigned, PlayingEffect> playingEffects_;                  // by id
    unsigned lastEffectId_ = 0;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
