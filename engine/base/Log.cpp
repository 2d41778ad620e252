/*
 * Formats printf-style messages into strings and hands each to the installed sink, or to standard
 * error when there is none. The engine log and the Android one have separate sinks but share a
 * mutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex sinkMutex;
LogSink logSink;
AndroidLogSink androidSink;

std::string formatLine(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It uses up its argument list, hence the copy, leaving args for
    // the second pass.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Empty text and a formatting error both yield an empty line, which is still written.
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    // Held while the sink runs, so lines never interleave; a sink must not log or change sinks
    // itself, as this mutex is not recursive.
    std::lock_guard<std::mutex> lock(sinkMutex);
    if (logSink)
        logSink(line);
    else
        std::fprintf(stderr, "engine: %s\n", line.c_str());
}

void androidLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(sinkMutex);
    if (androidSink)
        androidSink(priority, tag ? tag : "", line);
    else
        std::fprintf(stderr, "android[%d/%s]: %s\n", static_cast<int>(priority), tag ? tag : "", line.c_str());
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    logSink = std::move(sink);
}

void setAndroidLogSink(AndroidLogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    androidSink = std::move(sink);
}

}  // namespace engine
