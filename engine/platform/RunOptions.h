#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What the desktop program was asked to do on its command line.
struct RunOptions {
    // --help (or -h): print the usage and end; every other option is then ignored.
    bool help = false;
    bool headless = false;
    // Frames to run before ending; unset runs until the game ends or the window closes.
    std::optional<int> frames;
    // Saved after the last frame (with `frames`) or when the run ends.
    std::string screenshot;
    std::string script;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    // A log line about a missing asset makes the run fail (exit status 3) once it has ended.
    bool failOnMissingAsset = false;

    // Reads the arguments; on a malformed one, `error` says what was expected.
    static std::optional<RunOptions> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};

// A word from outside (an argument, a path) as an error message may quote it: in double quotes,
// cut after `quotedLengthLimit` bytes (with "..."), and every byte that is not printable ASCII
// (control characters, terminal escapes, bytes of other encodings) written as \xNN.
constexpr std::size_t quotedLengthLimit = 64;
std::string quotedForMessage(const std::string& word);

}  // namespace engine
