#include "engine/platform/RunOptions.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool parseNumber(const char* text, long long low, long long high, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (*end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

const char* RunOptions::usage() {
    return "usage: cakeshop [--headless] [--frames N] [--screenshot FILE] [--script FILE] [--seed N] [--data-dir DIR] "
           "[--fail-on-missing-asset]";
}

std::optional<RunOptions> RunOptions::parse(int argc, const char* const* argv, std::string& error) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long number = 0;
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--fail-on-missing-asset") {
            options.failOnMissingAsset = true;
            continue;
        }
        if (!value) {
            error = flag + " needs a value; " + usage();
            return std::nullopt;
        }
        ++i;
        if (flag == "--frames") {
            if (!parseNumber(value, 0, 1LL << 31, number)) {
                error = "--frames expects a whole number of frames, got \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.frames = static_cast<int>(number);
        } else if (flag == "--seed") {
            if (!parseNumber(value, 0, 0xffffffffLL, number)) {
                error = "--seed expects a whole number from 0 to 4294967295, got \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.seed = static_cast<std::uint32_t>(number);
        } else if (flag == "--screenshot") {
            options.screenshot = value;
        } else if (flag == "--script") {
            options.script = value;
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else {
            error = "unknown option " + flag + "; " + usage();
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace engine
