#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace store_test {

// One row of the settings file as SQLite itself sees it.
struct RawRow {
    std::string key;
    int type;
    // SQLite's storage class of the value: "integer", "real", "text", "blob" or "null".
    std::string storage;
};

// A temporary folder for the settings file of each test, with the engine's log lines captured.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file of the test.
    std::string path() const { return temp.file("settings.sqlite"); }
    // A store opened on the test's file.
    std::unique_ptr<engine::SettingsStore> open(
        engine::SettingsStore::Access access = engine::SettingsStore::Access::ReadWrite) const;
    // Every row of a settings file read directly with SQLite, ordered by key.
    static std::vector<RawRow> rawRows(const std::string& file);
    // The result of "PRAGMA quick_check" on a file.
    static std::string quickCheck(const std::string& file);
    // Runs SQL on a file directly; fails the test when it fails.
    static void execute(const std::string& file, const std::string& sql);
    // Runs `body` in a forked child process, which ends with body's result as its exit code
    // unless something kills it first; returns the child's wait status.
    static int runInChild(const std::function<int()>& body);
    // The log lines written so far.
    std::vector<std::string> logLines() const;
    // How many log lines contain the given text.
    size_t logLinesWith(const std::string& text) const;

    testing_support::TempFolder temp;

private:
    mutable std::mutex logMutex_;
    std::vector<std::string> logLines_;
};

}  // namespace store_test
