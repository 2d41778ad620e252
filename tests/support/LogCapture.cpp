/*
 * Routes the engine's log into a list that tests can read while other threads are still logging.
 */
#include "support/LogCapture.h"

#include "engine/base/Log.h"

namespace testing_support {

LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

// The sink uses the mutex and the list, so it is detached before those members are destroyed.
LogCapture::~LogCapture() { engine::setLogSink({}); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool LogCapture::contains(const std::string& text) const {
    // Searches a copy, so the lock is not held meanwhile.
    for (const std::string& line : lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
