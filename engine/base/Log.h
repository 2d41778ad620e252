#pragma once

#include <functional>
#include <string>

namespace engine {

// Priorities of the Android-log stand-in, in the host's own order.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// Writes one formatted line to the engine's log (printf rules).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes one formatted line to the Android-log stand-in under a priority and a tag.
void androidLog(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Where log lines go. By default both print to standard error; a test installs its own sink
// to capture them. Passing an empty function restores the default.
using LogSink = std::function<void(const std::string& line)>;
using AndroidLogSink = std::function<void(LogPriority priority, const std::string& tag, const std::string& line)>;
void setLogSink(LogSink sink);
void setAndroidLogSink(AndroidLogSink sink);

}  // namespace engine
