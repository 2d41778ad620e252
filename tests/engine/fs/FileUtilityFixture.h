#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/fs/FileUtility.h"
#include "support/TempFolder.h"

namespace fs_test {

// A fresh file utility per test whose resource root is the test's own temporary folder, with
// the engine's log lines captured.
class FileUtilityFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::FileUtility* files() const { return engine::FileUtility::getInstance(); }
    // The log lines written so far.
    std::vector<std::string> logLines() const;

    testing_support::TempFolder temp;

private:
    mutable std::mutex logMutex_;
    std::vector<std::string> logLines_;
};

// Sets or clears environment variables for one scope and restores them afterwards.
class EnvironmentOverride {
public:
    EnvironmentOverride() = default;
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

    // Sets a variable; a null value clears it.
    void set(const std::string& name, const char* value);

private:
    struct Saved {
        std::string name;
        bool wasSet;
        std::string value;
    };
    std::vector<Saved> saved_;
};

}  // namespace fs_test
