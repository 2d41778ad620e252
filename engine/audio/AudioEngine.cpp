/*
 * Turns the game's sound requests into calls on one backend, while the state of the music track
 * and the started effects is kept here. File names are first resolved to paths, which key the
 * caches; the names as given go to the backend and the log. Music bytes are shared with the
 * backend for streaming, whereas effects are decoded into a cache and started from there under an
 * id. An effect that ends on its own may stay in the table until the next playEffect, so
 * isEffectPlaying also asks the backend.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"

namespace engine {
namespace {

// Holds the one engine of the process; the pointer is empty whenever none runs.
std::unique_ptr<AudioEngine>& runningEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

float unitRange(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The file as the search paths find it; a name they cannot find stays as it is, and reading
// it then fails with the file utility's log line.
std::string resolveSoundFile(const std::string& file) {
    std::string fullPath = FileUtility::getInstance()->fullPathForFilename(file);
    return fullPath.empty() ? file : fullPath;
}

// The whole file, or null when it cannot be read; either way one log line tells why.
std::shared_ptr<const SoundBytes> readSoundFile(const std::string& path, const std::string& file) {
    FileUtility* files = FileUtility::getInstance();
    auto bytes = std::make_shared<SoundBytes>(files->getDataFromFile(path));
    if (!bytes->empty()) return bytes;
    // The file utility logs files it cannot find or read, but an empty file reads fine.
    if (files->isFileExist(path)) log("audio: sound file \"%s\" is empty", file.c_str());
    return nullptr;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!runningEngine()) runningEngine().reset(new AudioEngine(openDefaultBackend()));
    return runningEngine().get();
}

AudioEngine* AudioEngine::startWith(std::unique_ptr<AudioBackend> backend) {
    // The old engine stops its sounds on its own backend before the new one takes its place.
    end();
    runningEngine().reset(new AudioEngine(std::move(backend)));
    return runningEngine().get();
}

RecordingAudioBackend* AudioEngine::startRecording() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, as the engine owns the backend afterwards; the pointer is valid only
    // until that engine ends.
    RecordingAudioBackend* recording = backend.get();
    startWith(std::move(backend));
    return recording;
}

void AudioEngine::end() { runningEngine().reset(); }

std::unique_ptr<AudioBackend> AudioEngine::openDefaultBackend() {
    if (auto mixer = SdlMixerAudioBackend::open()) return mixer;
    log("audio: no audio device; sounds are recorded, not played");
    return std::make_unique<RecordingAudioBackend>();
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

// Sounds are stopped and decoded effects freed while backend_ still exists, since members are
// destroyed only after this body has run.
AudioEngine::~AudioEngine() {
    stopAllEffects();
    haltMusic();
    effectCache_.clear();
}

RecordingAudioBackend* AudioEngine::recordingBackend() const {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

// --- Background music -------------------------------------------------------------------

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::string path = resolveSoundFile(file);
    if (preloadedMusic_.count(path)) return;
    if (auto bytes = readSoundFile(path, file)) preloadedMusic_[path] = std::move(bytes);
}

// Tries the preloaded tracks, then the bytes of the current track, and reads the file only when
// neither fits. Playing the same track again therefore needs no second read, even without a
// preload.
std::shared_ptr<const SoundBytes> AudioEngine::musicBytesFor(const std::string& path, const std::string& file) {
    auto preloaded = preloadedMusic_.find(path);
    if (preloaded != preloadedMusic_.end()) return preloaded->second;
    if (musicBytes_ && path == musicPath_) return musicBytes_;
    return readSoundFile(path, file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = resolveSoundFile(file);
    auto bytes = musicBytesFor(path, file);
    // An unreadable track changes nothing: whatever played goes on.
    if (!bytes) return;
    haltMusic();
    musicFile_ = file;
    musicPath_ = path;
    musicLoops_ = loop;
    musicBytes_ = std::move(bytes);
    startMusic();
}

void AudioEngine::startMusic() {
    bool started = backend_->startMusic(musicFile_, musicBytes_, musicLoops_);
    // A refused start leaves the state Stopped but keeps the bytes, so a rewind can try again.
    musicState_ = started ? MusicState::Playing : MusicState::Stopped;
}

void AudioEngine::haltMusic() {
    // A track that came to its end by itself is still Playing in this state, so the backend is
    // told to stop it too.
    if (musicState_ == MusicState::Stopped) return;
    backend_->stopMusic();
    musicState_ = MusicState::Stopped;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    haltMusic();
    if (!releaseData) return;
    // musicPath_ outlives the stop, so this also releases a track halted earlier. With musicBytes_
    // empty as well, a later rewind does nothing.
    preloadedMusic_.erase(musicPath_);
    musicBytes_.reset();
}

void AudioEngine::pauseBackgroundMusic() {
    // This test asks the backend too, so a track that has run out is not marked Paused.
    if (!isBackgroundMusicPlaying()) return;
    backend_->pauseMusic();
    musicState_ = MusicState::Paused;
    // The app's background and foreground show in the log by these two lines.
    log("audio: music \"%s\" paused", musicFile_.c_str());
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ != MusicState::Paused) return;
    backend_->resumeMusic();
    musicState_ = MusicState::Playing;
    log("audio: music \"%s\" resumed", musicFile_.c_str());
}

void AudioEngine::rewindBackgroundMusic() {
    if (!musicBytes_) return;
    haltMusic();
    startMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return musicState_ == MusicState::Playing && backend_->isMusicActive();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = unitRange(volume);
    backend_->setMusicVolume(musicVolume_);
}

// --- Sound effects ----------------------------------------------------------------------

const DecodedSound* AudioEngine::decodedEffect(const std::string& path, const std::string& file) {
    auto cached = effectCache_.find(path);
    if (cached != effectCache_.end()) return cached->second.get();
    auto bytes = readSoundFile(path, file);
    if (!bytes) return nullptr;
    auto sound = backend_->decodeEffect(file, *bytes);
    // Failures are not cached: the next request for this file reads and decodes it again.
    if (!sound) return nullptr;
    return (effectCache_[path] = std::move(sound)).get();
}

void AudioEngine::preloadEffect(const std::string& file) { decodedEffect(resolveSoundFile(file), file); }

void AudioEngine::unloadEffect(const std::string& file) {
    std::string path = resolveSoundFile(file);
    // Instances started from the decoded sound are stopped before the sound itself is freed below.
    for (auto it = playingEffects_.begin(); it != playingEffects_.end();) {
        if (it->second.path == path) {
            backend_->stopEffect(it->first);
            it = playingEffects_.erase(it);
        } else {
            ++it;
        }
    }
    effectCache_.erase(path);
}

unsigned AudioEngine::nextEffectId() {
    // Id 0 means "nothing plays", so the count skips it when it wraps.
    if (++lastEffectId_ == 0) ++lastEffectId_;
    return lastEffectId_;
}

void AudioEngine::forgetFinishedEffects() {
    for (auto it = playingEffects_.begin(); it != playingEffects_.end();) {
        if (backend_->isEffectActive(it->first))
            ++it;
        else
            it = playingEffects_.erase(it);
    }
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Drops ended effects first, so the table does not grow with each one ever played.
    forgetFinishedEffects();
    std::string path = resolveSoundFile(file);
    const DecodedSound* sound = decodedEffect(path, file);
    if (!sound) return 0;
    EffectStart start;
    start.loop = loop;
    // EffectStart needs a pitch above 0, so zero and negative values fall back to natural speed.
    start.pitch = pitch > 0 ? pitch : 1.0f;
    start.pan = std::clamp(pan, -1.0f, 1.0f);
    // A gain of 0.5 under an effects volume of 0.4 starts at 0.2.
    start.volume = unitRange(gain) * effectsVolume_;
    unsigned id = nextEffectId();
    if (!backend_->startEffect(id, *sound, start)) return 0;
    // Keeps the gain without the effects volume, so that setEffectsVolume can scale it afresh.
    // Only a start the backend accepted gets an entry; a refused one merely uses up its id.
    playingEffects_[id] = PlayingEffect{path, unitRange(gain), false};
    return id;
}

AudioEngine::PlayingEffect* AudioEngine::findEffect(unsigned id) {
    auto found = playingEffects_.find(id);
    return found == playingEffects_.end() ? nullptr : &found->second;
}

void AudioEngine::pauseEffect(unsigned id) {
    PlayingEffect* effect = findEffect(id);
    if (!effect || effect->paused) return;
    backend_->pauseEffect(id);
    effect->paused = true;
}

void AudioEngine::resumeEffect(unsigned id) {
    PlayingEffect* effect = findEffect(id);
    if (!effect || !effect->paused) return;
    backend_->resumeEffect(id);
    effect->paused = false;
}

void AudioEngine::stopEffect(unsigned id) {
    if (!findEffect(id)) return;
    backend_->stopEffect(id);
    playingEffects_.erase(id);
}

void AudioEngine::pauseAllEffects() {
    // pauseEffect skips effects already paused and removes no entry, so the loop's iterator stays
    // valid.
    for (auto& entry : playingEffects_) pauseEffect(entry.first);
}

void AudioEngine::resumeAllEffects() {
    for (auto& entry : playingEffects_) resumeEffect(entry.first);
}

void AudioEngine::stopAllEffects() {
    // Calls the backend directly, because stopEffect would erase the entry the loop stands on.
    for (auto& entry : playingEffects_) backend_->stopEffect(entry.first);
    playingEffects_.clear();
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    return playingEffects_.count(id) != 0 && backend_->isEffectActive(id);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = unitRange(volume);
    // Scales from the stored gain, not from the last result: a gain of 0.5 goes from 0.2 to 0.4
    // when the effects volume rises from 0.4 to 0.8, and comes back intact after a volume of 0.
    for (auto& [id, effect] : playingEffects_) backend_->setEffectVolume(id, effect.gain * effectsVolume_);
}

}  // namespace engine
