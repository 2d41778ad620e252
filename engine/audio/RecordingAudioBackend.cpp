/*
 * Stands in for a sound device by appending requests to a list and tracking whether music is
 * active and which effects are. No time passes here, so a sound stays active until it is stopped
 * or is ended through finishMusic or finishEffect. Active effects are kept with their file names,
 * which lets later calls that carry only an id be recorded with the file as well.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <tuple>

namespace engine {
namespace {

AudioCall makeCall(const char* op, const std::string& file = std::string()) {
    AudioCall call;
    call.op = op;
    call.file = file;
    return call;
}

}  // namespace

// Floats are compared exactly, so an expected call must hold the very volume, pan and pitch that
// were passed.
bool AudioCall::operator==(const AudioCall& other) const {
    return std::tie(op, file, loop, id, volume, pan, pitch) ==
           std::tie(other.op, other.file, other.loop, other.id, other.volume, other.pan, other.pitch);
}

void PrintTo(const AudioCall& call, std::ostream* out) {
    *out << "{" << call.op << " \"" << call.file << "\" loop=" << call.loop << " id=" << call.id
         << " volume=" << call.volume << " pan=" << call.pan << " pitch=" << call.pitch << "}";
}

bool RecordingAudioBackend::startMusic(const std::string& file, std::shared_ptr<const SoundBytes>, bool loop) {
    AudioCall call = makeCall("startMusic", file);
    call.loop = loop;
    record(call);
    musicActive_ = true;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    record(makeCall("stopMusic"));
    musicActive_ = false;
}

// musicActive_ stays set, since a paused track still counts as active.
void RecordingAudioBackend::pauseMusic() { record(makeCall("pauseMusic")); }

void RecordingAudioBackend::resumeMusic() { record(makeCall("resumeMusic")); }

void RecordingAudioBackend::setMusicVolume(float volume) {
    AudioCall call = makeCall("musicVolume");
    call.volume = volume;
    record(call);
}

std::unique_ptr<DecodedSound> RecordingAudioBackend::decodeEffect(const std::string& file, const SoundBytes&) {
    record(makeCall("decodeEffect", file));
    // Succeeds whatever the bytes hold; the name kept here is what startEffect records later.
    return std::make_unique<DecodedSound>(file);
}

bool RecordingAudioBackend::startEffect(unsigned id, const DecodedSound& sound, const EffectStart& start) {
    // A refused start leaves no record: with a limit of 2 and two effects active, a third returns
    // false and calls_ is unchanged.
    if (activeEffects_.size() >= voiceLimit_) return false;
    AudioCall call = makeCall("startEffect", sound.file());
    call.loop = start.loop;
    call.id = id;
    call.volume = start.volume;
    call.pan = start.pan;
    call.pitch = start.pitch;
    record(call);
    activeEffects_[id] = sound.file();
    return true;
}

// An id that is not active is still recorded, with an empty file name.
void RecordingAudioBackend::recordEffectCall(const char* op, unsigned id) {
    auto active = activeEffects_.find(id);
    AudioCall call = makeCall(op, active == activeEffects_.end() ? std::string() : active->second);
    call.id = id;
    record(call);
}

void RecordingAudioBackend::pauseEffect(unsigned id) { recordEffectCall("pauseEffect", id); }

void RecordingAudioBackend::resumeEffect(unsigned id) { recordEffectCall("resumeEffect", id); }

void RecordingAudioBackend::stopEffect(unsigned id) {
    // Recorded before the erase, because the file name is looked up in activeEffects_.
    recordEffectCall("stopEffect", id);
    activeEffects_.erase(id);
}

bool RecordingAudioBackend::isEffectActive(unsigned id) const { return activeEffects_.count(id) != 0; }

void RecordingAudioBackend::setEffectVolume(unsigned id, float volume) {
    recordEffectCall("effectVolume", id);
    // The call just appended is the last one, so the volume goes into that record.
    calls_.back().volume = volume;
}

std::vector<AudioCall> RecordingAudioBackend::callsOf(const std::string& op) const {
    std::vector<AudioCall> found;
    for (const AudioCall& call : calls_)
        if (call.op == op) found.push_back(call);
    return found;
}

}  // namespace engine
