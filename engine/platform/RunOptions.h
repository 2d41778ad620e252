#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What the desktop program was asked to do on its command line.
struct RunOptions {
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

}  // namespace engine
