#pragma once

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;

namespace engine {

// The backend that plays through the audio device with SDL2_mixer: music streams from its
// compressed bytes (MP3, OGG, WAV), effects are decoded to samples once and mixed on voices.
// Pitch is accepted but the mixer plays every effect at its natural speed.
class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null when none opens. SDL's "dummy" driver counts as no device
    // unless `acceptDummyDriver` is set (tests use it to decode real files without speakers).
    static std::unique_ptr<SdlMixerAudioBackend> open(bool acceptDummyDriver = false);
    ~SdlMixerAudioBackend() override;

    const char* name() const override { return "mixer"; }

    bool startMusic(const std::string& file, std::shared_ptr<const SoundBytes> bytes, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicActive() const override;
    void setMusicVolume(float volume) override;

    std::unique_ptr<DecodedSound> decodeEffect(const std::string& file, const SoundBytes& bytes) override;
    bool startEffect(unsigned id, const DecodedSound& sound, const EffectStart& start) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    bool isEffectActive(unsigned id) const override;
    void setEffectVolume(unsigned id, float volume) override;

private:
    explicit SdlMixerAudioBackend(int voices);
    // The voice that plays `id` now, or -1 when it has finished and its voice was reused.
    int voiceOf(unsigned id) const;

    _Mix_Music* music_ = nullptr;
    std::shared_ptr<const SoundBytes> musicBytes_;
    // Which effect id each voice played last; a voice is reused once its effect ends.
    std::vector<unsigned> voiceOwners_;
    std::unordered_map<unsigned, int> voiceOfEffect_;
};

}  // namespace engine
