/*
 * Puts the player's music and sound switches between the game and the audio engine. The switches
 * are read from the settings once, at construction, and kept in memory; each setter updates that
 * copy and the store. Construction plays nothing: music begins with `playMusic` or with
 * `setMusicCanPlay(true)`.
 */
#include "foundation/Audio.h"

#include "engine/audio/AudioEngine.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr const char* musicKey = "music";
constexpr const char* soundKey = "sound";
constexpr const char* defaultMusic = "audio/game.mp3";
constexpr const char* defaultEffect = "audio/click_sub.wav";

Audio* instance = nullptr;

engine::AudioEngine* audioEngine() { return engine::AudioEngine::getInstance(); }
engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }

}  // namespace

Audio* Audio::getInstance() {
    if (!instance) instance = new Audio();
    return instance;
}

void Audio::purgeInstance() {
    delete instance;
    instance = nullptr;
}

Audio::Audio()
    : m_musicCanPlay(settings()->getBoolForKey(musicKey, true)),
      m_soundCanPlay(settings()->getBoolForKey(soundKey, true)) {}

void Audio::setMusicCanPlay(bool on) {
    m_musicCanPlay = on;
    // Pausing leaves `m_musicStarted` as it is, so switching on later resumes the track.
    if (!on) {
        audioEngine()->pauseBackgroundMusic();
    } else if (m_musicStarted) {
        audioEngine()->resumeBackgroundMusic();
    } else {
        // Reached when no music has been started yet, for instance when the stored switch was off
        // at launch and the player now turns it on.
        m_musicStarted = true;
        audioEngine()->playBackgroundMusic(defaultMusic, true);
    }
    settings()->setBoolForKey(musicKey, on);
}

void Audio::setSoundCanPlay(bool on) {
    m_soundCanPlay = on;
    settings()->setBoolForKey(soundKey, on);
}

void Audio::pauseBackgroundMusic() { audioEngine()->pauseBackgroundMusic(); }

void Audio::resumeBackgroundMusic() {
    // Without this test, coming back from the background would restart music the player had
    // switched off.
    if (m_musicCanPlay) audioEngine()->resumeBackgroundMusic();
}

void Audio::playMusic(const std::string& path, bool loop) {
    // A refused track is not remembered: switching music on later resumes the earlier track or
    // starts the default one.
    if (!m_musicCanPlay) return;
    m_musicStarted = true;
    audioEngine()->pauseBackgroundMusic();
    audioEngine()->playBackgroundMusic(path.empty() ? defaultMusic : path, loop);
}

void Audio::playEffect(const std::string& path, bool loop) {
    if (m_soundCanPlay) audioEngine()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void Audio::playDefaultEffect() { playEffect(defaultEffect, false); }

void Audio::stopAllEffects() { audioEngine()->stopAllEffects(); }
