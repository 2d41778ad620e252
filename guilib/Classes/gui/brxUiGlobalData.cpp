/*
 * Fills in the UI library's shared defaults when an instance is built. The constructor picks the
 * font by checking whether the bundled file exists, then passes the stored sound switch on to the
 * audio engine. The first getInstance call therefore also sets both audio volumes.
 */
#include "guilib/Classes/gui/brxUiGlobalData.h"

#include "engine/audio/AudioEngine.h"
#include "engine/fs/FileUtility.h"
#include "engine/store/SettingsStore.h"

brxUiGlobalData* brxUiGlobalData::getInstance() {
    static brxUiGlobalData instance;
    return &instance;
}

brxUiGlobalData::brxUiGlobalData() {
    fontName = chooseFontName();
    fontSize = 30;
    applyStoredSoundSwitch();
    soundSuffix = ".wav";
}

std::string brxUiGlobalData::chooseFontName() {
    return engine::FileUtility::getInstance()->isFileExist(bundledFontFile) ? bundledFontFile : systemFontName;
}

void brxUiGlobalData::applyStoredSoundSwitch() {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // With nothing stored the switch counts as on.
    const bool enabled = store->getBoolForKey(enableMusicKey, true);
    // Written back at once so the key exists after the first use.
    store->setBoolForKey(enableMusicKey, enabled);

    const float volume = enabled ? 1.0f : 0.0f;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(volume);
    audio->setEffectsVolume(volume);
}
