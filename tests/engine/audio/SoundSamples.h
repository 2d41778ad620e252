#pragma once

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace audio_test {

// A short mono 16-bit PCM WAV file holding a sine tone.
std::vector<unsigned char> sineWav(int milliseconds = 100, int sampleRate = 22050);

// The bytes of one of the test's sample files ("tone.ogg", "tone.mp3").
std::vector<unsigned char> sampleFile(const std::string& name);

// Collects the engine's log lines while it lives.
using testing_support::LogCapture;

}  // namespace audio_test
