/*
 * Supplies the audio tests with sound data, either a WAV file built in memory or an encoded sample
 * read from the source tree. The WAV header and its samples go through the same little-endian
 * writer, so the bytes don't depend on the host's byte order.
 */
#include "SoundSamples.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/base/Log.h"

namespace audio_test {
namespace {

// Writes the lowest byte first: 22050 is 0x5622, so with two bytes it becomes 0x22, 0x56.
void putLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Copies exactly four characters and no terminating zero, so a tag must have at least four.
void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<unsigned char> sineWav(int milliseconds, int sampleRate) {
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    // Multiplying before dividing keeps the precision: 22050 * 100 / 1000 gives 2205 samples, or
    // 4410 data bytes. The product must fit in 32 bits.
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t dataSize = samples * 2;
    std::vector<unsigned char> out;
    putTag(out, "RIFF");
    // This size counts what follows the field, 36 more header bytes and the data: 4446 for the
    // defaults.
    putLittleEndian(out, 36 + dataSize, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian(out, 16, 4);        // format block size
    putLittleEndian(out, 1, 2);         // PCM
    putLittleEndian(out, 1, 2);         // mono
    putLittleEndian(out, rate, 4);      // samples per second
    putLittleEndian(out, rate * 2, 4);  // bytes per second
    putLittleEndian(out, 2, 2);         // bytes per frame
    putLittleEndian(out, 16, 2);        // bits per sample
    putTag(out, "data");
    putLittleEndian(out, dataSize, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        double phase = 2.0 * M_PI * 440.0 * i / sampleRate;
        auto sample = static_cast<std::int16_t>(std::lround(8000.0 * std::sin(phase)));
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

std::vector<unsigned char> sampleFile(const std::string& name) {
    std::ifstream in(std::string(CAKE_SOURCE_DIR) + "/tests/engine/audio/data/" + name, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened also yields no bytes, so both cases end here.
    if (bytes.empty()) throw std::runtime_error("missing sample " + name);
    return bytes;
}

}  // namespace audio_test
