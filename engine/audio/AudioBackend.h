#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The raw bytes of a sound file, as read from the assets.
using SoundBytes = std::vector<unsigned char>;

// A sound effect decoded once by a backend, ready to start any number of times without
// decoding again. Only the backend that made it may play it.
class DecodedSound {
public:
    explicit DecodedSound(std::string file) : file_(std::move(file)) {}
    virtual ~DecodedSound() = default;
    DecodedSound(const DecodedSound&) = delete;
    DecodedSound& operator=(const DecodedSound&) = delete;

    // The file name it was decoded from, as the game asked for it.
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

// How one effect starts: values already clamped by the audio engine.
struct EffectStart {
    bool loop = false;
    float pitch = 1.0f;   // playback speed factor, > 0
    float pan = 0.0f;     // -1 left, 0 centre, 1 right
    float volume = 1.0f;  // 0 to 1: the effect's gain times the effects volume
};

// What actually makes sound. The audio engine keeps the state (which track, which effects,
// paused or not, volumes) and hands a backend only plain device work, so a silent backend
// and the mixer behave the same way towards the game.
//
// Effects are named by the engine's ids, which are never reused while the engine runs; an id
// that has finished or was stopped is simply inactive, and every operation on it is harmless.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A short name for the log ("mixer", "recording").
    virtual const char* name() const = 0;

    // Starts a music track from its compressed bytes, replacing any current track. The
    // backend keeps the bytes alive while it streams from them. False when it cannot play.
    virtual bool startMusic(const std::string& file, std::shared_ptr<const SoundBytes> bytes, bool loop) = 0;
    // Halts the current track and lets go of its bytes.
    virtual void stopMusic() = 0;
    // Pauses and resumes the current track where it is.
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while a started track has neither been stopped nor come to its end (paused counts).
    virtual bool isMusicActive() const = 0;
    // The track's volume, 0 to 1.
    virtual void setMusicVolume(float volume) = 0;

    // Decodes an effect completely; null when the bytes are not a sound it can decode.
    virtual std::unique_ptr<DecodedSound> decodeEffect(const std::string& file, const SoundBytes& bytes) = 0;
    // Starts a decoded effect under an id; false when no voice is free.
    virtual bool startEffect(unsigned id, const DecodedSound& sound, const EffectStart& start) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // True while the effect plays or is paused.
    virtual bool isEffectActive(unsigned id) const = 0;
    // The effect's volume, 0 to 1.
    virtual void setEffectVolume(unsigned id, float volume) = 0;
};

}  // namespace engine
