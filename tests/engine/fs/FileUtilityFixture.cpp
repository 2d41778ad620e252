/*
 * Gives each test a new file utility rooted in its temporary folder and collects log lines through
 * a sink. It also saves environment variables before changing them and puts them back on
 * destruction.
 */
#include "FileUtilityFixture.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace fs_test {

void FileUtilityFixture::SetUp() {
    engine::FileUtility::destroyInstance();
    files()->setResourceRoot(temp.path());
    engine::setLogSink([this](const std::string& line) {
        // Tests may read files on another thread, and those reads can log.
        std::lock_guard<std::mutex> lock(logMutex_);
        logLines_.push_back(line);
    });
}

void FileUtilityFixture::TearDown() {
    // The sink points to this fixture, so it is removed before the fixture goes.
    engine::setLogSink({});
    engine::FileUtility::destroyInstance();
}

std::vector<std::string> FileUtilityFixture::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return logLines_;
}

EnvironmentOverride::~EnvironmentOverride() {
    // Newest first, so a variable set twice ends with its earliest saved value.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->wasSet)
            ::setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            ::unsetenv(it->name.c_str());
    }
}

void EnvironmentOverride::set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before setenv can invalidate the pointer, and the flag tells unset
    // from empty.
    saved_.push_back({name, old != nullptr, old ? old : ""});
    if (value)
        ::setenv(name.c_str(), value, 1);
    else
        ::unsetenv(name.c_str());
}

}  // namespace fs_test
