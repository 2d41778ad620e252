#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One request that reached the silent backend, in the order it came.
struct AudioCall {
    std::string op;    // "startMusic", "stopMusic", "pauseMusic", "resumeMusic", "musicVolume",
                       // "decodeEffect", "startEffect", "pauseEffect", "resumeEffect",
                       // "stopEffect", "effectVolume"
    std::string file;  // the file asked for, where the request names one
    bool loop = false;
    unsigned id = 0;   // the effect id, for effect requests
    float volume = 0;  // for starts and volume changes
    float pan = 0;     // for effect starts
    float pitch = 0;   // for effect starts

    bool operator==(const AudioCall& other) const;
};

// Prints a call readably in test failures.
void PrintTo(const AudioCall& call, std::ostream* out);

// The silent backend: used when no audio device opens (headless runs, CI) and by tests. It
// plays nothing but keeps the same state as a device would (a track is active until stopped,
// effects until stopped) and records every request, so tests can assert on what the game
// asked to play.
class RecordingAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "recording"; }

    bool startMusic(const std::string& file, std::shared_ptr<const SoundBytes> bytes, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicActive() const override { return musicActive_; }
    void setMusicVolume(float volume) override;

    std::unique_ptr<DecodedSound> decodeEffect(const std::string& file, const SoundBytes& bytes) override;
    bool startEffect(unsigned id, const DecodedSound& sound, const EffectStart& start) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    bool isEffectActive(unsigned id) const override;
    void setEffectVolume(unsigned id, float volume) override;

    // Every request so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // Only the requests of one kind, oldest first.
    std::vector<AudioCall> callsOf(const std::string& op) const;
    void clearCalls() { calls_.clear(); }

    // The current track as a device would end it: a track that does not loop reaches its end.
    void finishMusic() { musicActive_ = false; }
    // An effect that does not loop reaches its end.
    void finishEffect(unsigned id) { activeEffects_.erase(id); }
    // How many effects may play at once; further starts fail as on a device without free voices.
    void setVoiceLimit(std::size_t limit) { voiceLimit_ = limit; }

private:
    void record(AudioCall call) { calls_.push_back(std::move(call)); }
    void recordEffectCall(const char* op, unsigned id);

    std::vector<AudioCall> calls_;
    bool musicActive_ = false;
    std::map<unsigned, std::string> activeEffects_;  // id -> file
    std::size_t voiceLimit_ = 32;
};

}  // namespace engine
