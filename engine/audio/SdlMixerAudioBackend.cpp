#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int sampleRate = 44100;
constexpr int outputChannels = 2;
constexpr int chunkSize = 1024;
constexpr int voiceCount = 32;

// A decoded effect: the mixer's sample data.
class MixerSample : public DecodedSound {
public:
    MixerSample(const std::string& file, Mix_Chunk* chunk) : DecodedSound(file), chunk_(chunk) {}
    ~MixerSample() override { Mix_FreeChunk(chunk_); }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Panning as the mixer wants it: the louder side stays at full level, the other fades.
void applyPan(int voice, float pan) {
    auto level = [](float fade) { return static_cast<Uint8>(255.0f * std::clamp(1.0f - fade, 0.0f, 1.0f) + 0.5f); };
    // Both sides at 255 removes the pan effect, so a reused voice never keeps an old pan.
    Mix_SetPanning(voice, level(std::max(pan, 0.0f)), level(std::max(-pan, 0.0f)));
}

bool isDummyDriver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") == 0;
}

// Gives the audio subsystem back; when nothing else of SDL is in use (no window), SDL itself
// goes too, so that its own bookkeeping (hints, driver lists) is freed rather than left behind
// at the end of a program that never opens a window, such as the game under a Java host.
void quitAudioSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open(bool acceptDummyDriver) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio subsystem (%s)", SDL_GetError());
        quitAudioSubsystem();
        return nullptr;
    }
    if (isDummyDriver() && !acceptDummyDriver) {
        quitAudioSubsystem();
        return nullptr;
    }
    if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, outputChannels, chunkSize) != 0) {
        log("audio: no audio device (%s)", Mix_GetError());
        quitAudioSubsystem();
        return nullptr;
    }
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted) log("audio: some decoders are missing (%s)", Mix_GetError());
    int voices = Mix_AllocateChannels(voiceCount);
    // The mixer keeps the music volume across device openings; every engine starts at full.
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(voices));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(int voices) : voiceOwners_(static_cast<std::size_t>(voices), 0) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    stopMusic();
    Mix_CloseAudio();
    Mix_Quit();
    quitAudioSubsystem();
}

bool SdlMixerAudioBackend::startMusic(const std::string& file, std::shared_ptr<const SoundBytes> bytes, bool loop) {
    stopMusic();
    // The stream reads from the bytes while it plays, so they stay with the track.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    music_ = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!music_) {
        log("audio: cannot decode music \"%s\" (%s)", file.c_str(), Mix_GetError());
        return false;
    }
    musicBytes_ = std::move(bytes);
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        log("audio: cannot play music \"%s\" (%s)", file.c_str(), Mix_GetError());
        stopMusic();
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.reset();
}

void SdlMixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

bool SdlMixerAudioBackend::isMusicActive() const { return music_ && (Mix_PlayingMusic() || Mix_PausedMusic()); }

void SdlMixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

std::unique_ptr<DecodedSound> SdlMixerAudioBackend::decodeEffect(const std::string& file, const SoundBytes& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        log("audio: cannot decode effect \"%s\" (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    return std::make_unique<MixerSample>(file, chunk);
}

bool SdlMixerAudioBackend::startEffect(unsigned id, const DecodedSound& sound, const EffectStart& start) {
    const auto& sample = static_cast<const MixerSample&>(sound);
    int voice = Mix_PlayChannel(-1, sample.chunk(), start.loop ? -1 : 0);
    if (voice < 0 || static_cast<std::size_t>(voice) >= voiceOwners_.size()) {
        if (voice >= 0) Mix_HaltChannel(voice);
        log("audio: no free voice for \"%s\"", sound.file().c_str());
        return false;
    }
    // The voice's previous effect has ended; forget it so its id cannot touch the new one.
    voiceOfEffect_.erase(voiceOwners_[static_cast<std::size_t>(voice)]);
    voiceOwners_[static_cast<std::size_t>(voice)] = id;
    voiceOfEffect_[id] = voice;
    Mix_Volume(voice, mixerVolume(start.volume));
    applyPan(voice, start.pan);
    return true;
}

int SdlMixerAudioBackend::voiceOf(unsigned id) const {
    auto found = voiceOfEffect_.find(id);
    return found == voiceOfEffect_.end() ? -1 : found->second;
}

void SdlMixerAudioBackend::pauseEffect(unsigned id) {
    int voice = voiceOf(id);
    if (voice >= 0) Mix_Pause(voice);
}

void SdlMixerAudioBackend::resumeEffect(unsigned id) {
    int voice = voiceOf(id);
    if (voice >= 0) Mix_Resume(voice);
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    int voice = voiceOf(id);
    if (voice < 0) return;
    Mix_HaltChannel(voice);
    voiceOfEffect_.erase(id);
    voiceOwners_[static_cast<std::size_t>(voice)] = 0;
}

bool SdlMixerAudioBackend::isEffectActive(unsigned id) const {
    int voice = voiceOf(id);
    return voice >= 0 && Mix_Playing(voice) != 0;
}

void SdlMixerAudioBackend::setEffectVolume(unsigned id, float volume) {
    int voice = voiceOf(id);
    if (voice >= 0) Mix_Volume(voice, mixerVolume(volume));
}

}  // namespace engine
