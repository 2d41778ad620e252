/*
 * Reads the command line from left to right into one options value and stops at the first argument
 * that is wrong. Switches that stand alone are handled first; any other flag must be a known one
 * with a value and takes the argument after it, whatever that looks like. Rejected words go into
 * the messages through the quoting helper, which the script parser uses as well.
 */
#include "engine/platform/RunOptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool parseNumber(const char* text, long long low, long long high, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);
    // `strtoll` stops at the first character it cannot use, so "12x" leaves `end` on the 'x' and
    // is refused. It reports overflow through `errno` but does not clear it on success, hence the
    // reset above.
    if (*end != '\0' || errno == ERANGE || value < low || value > high) return false;
    out = value;
    return true;
}

// Keep this in step with the chain in `parse`: its last branch takes whatever flag is left as
// `--data-dir`, so a flag added only here would set the data folder.
bool isFlagWithValue(const std::string& flag) {
    return flag == "--frames" || flag == "--seed" || flag == "--screenshot" || flag == "--script" ||
           flag == "--data-dir";
}

}  // namespace

std::string quotedForMessage(const std::string& word) {
    std::string quoted = "\"";
    std::size_t shown = std::min(word.size(), quotedLengthLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        // Where plain char is signed, a byte such as 0xE9 would be negative and reach the format
        // below as FFFFFFE9.
        auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            quoted += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            quoted += escaped;
        }
    }
    if (shown < word.size()) quoted += "...";
    return quoted + "\"";
}

const char* RunOptions::usage() {
    return "usage: cakeshop [--help] [--headless] [--frames N] [--screenshot FILE] [--script FILE] [--seed N] "
           "[--data-dir DIR] [--fail-on-missing-asset]";
}

std::optional<RunOptions> RunOptions::parse(int argc, const char* const* argv, std::string& error) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        long long number = 0;
        if (flag == "--help" || flag == "-h") {
            // A fresh value drops the options read so far. An error further left is still reported
            // first, since reading ends there.
            RunOptions help;
            help.help = true;
            return help;
        }
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--fail-on-missing-asset") {
            options.failOnMissingAsset = true;
            continue;
        }
        if (!isFlagWithValue(flag)) {
            error = "unknown option " + quotedForMessage(flag) + "; " + usage();
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = flag + " needs a value; " + usage();
            return std::nullopt;
        }
        // The value is taken without a look at its form: "--script --help" names a script called
        // "--help" and prints no usage.
        const char* value = argv[++i];
        if (flag == "--frames") {
            if (!parseNumber(value, 0, INT_MAX, number)) {
                error = "--frames expects a whole number of frames from 0 to " + std::to_string(INT_MAX) + ", got " +
                        quotedForMessage(value);
                return std::nullopt;
            }
            options.frames = static_cast<int>(number);
        } else if (flag == "--seed") {
            if (!parseNumber(value, 0, 0xffffffffLL, number)) {
                error = "--seed expects a whole number from 0 to 4294967295, got " + quotedForMessage(value);
                return std::nullopt;
            }
            options.seed = static_cast<std::uint32_t>(number);
        } else if (flag == "--screenshot") {
            options.screenshot = value;
        } else if (flag == "--script") {
            options.script = value;
        } else {
            options.dataDir = value;
        }
    }
    return options;
}

}  // namespace engine
