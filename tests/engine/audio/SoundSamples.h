#pragma once

#include <string>
#include <vector>

namespace audio_test {

// A short mono 16-bit PCM WAV file holding a sine tone.
std::vector<unsigned char> sineWav(int milliseconds = 100, int sampleRate = 22050);

// The bytes of one of the test's sample files ("tone.ogg", "tone.mp3").
std::vector<unsigned char> sampleFile(const std::string& name);

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace audio_test
