#include "guilib/Classes/gui/brxSoundFunctions.h"

#include "engine/audio/AudioEngine.h"
#include "engine/store/SettingsStore.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"

namespace {

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// The volume keys are written only; nothing reads them back.
void storeVolume(const char* key, float volume) { engine::SettingsStore::getInstance()->setFloatForKey(key, volume); }

}  // namespace

std::string brx_SoundFileName(const std::string& name) {
    // The defaults are made here even for a name that needs no suffix: making them applies the
    // stored "enableMusic" switch to the volumes before the first library sound plays.
    const brxUiGlobalData* defaults = brxUiGlobalData::getInstance();
    if (name.find('.') != std::string::npos) return name;
    return name + defaults->soundSuffix;
}

void brx_PlayEffect(const std::string& name, bool loop, bool) {
    const std::string file = brx_SoundFileName(name);
    audio()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void brx_PlayBgMusic(const std::string& name, bool loop) {
    audio()->playBackgroundMusic(brx_SoundFileName(name), loop);
}

void brx_SetBgMusicValume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
    storeVolume("bgValume", volume);
}

float brx_GetBgMusicValume() { return audio()->getBackgroundMusicVolume(); }

void brx_SetEffectValume(float volume) {
    audio()->setEffectsVolume(volume);
    storeVolume("effectValume", volume);
}

float brx_GetEffectValume() { return audio()->getEffectsVolume(); }
