#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // The lines so far; the sink runs on any thread, so this copies under a lock.
    std::vector<std::string> lines() const;
    // True when some line contains the text.
    bool contains(const std::string& text) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace testing_support
