#pragma once

#include <mutex>
#include <string>

#include "engine/store/SettingsDatabase.h"
#include "engine/store/SettingsValue.h"

namespace engine {

// The game's settings: bools, ints, floats, doubles and strings by key, kept across runs.
//
// The values live in one SQLite file, "settings.sqlite" in the writable folder (or a file the
// caller names), read once at open into memory; every read is served from memory. Every setter
// writes through: it returns only once its row is committed and synced, so a crash or power
// loss afterwards loses nothing. Keys and string values are arbitrary bytes.
//
// Reading a key under another type than it was written follows `SettingsValue`'s rule: numbers
// (bool, int, float, double) convert among themselves, bools as 0 and 1; strings never convert;
// otherwise the default is returned.
//
// A damaged file is moved aside and the store starts empty. When a write fails (read-only
// folder, full disk) the value still holds in memory for the session, one log line tells of the
// failure (one per run of failures), and the file stays as it was.
class SettingsStore {
public:
    using Access = SettingsAccess;

    // Groups the setters made while it lives into one transaction, committed when it goes: a
    // purchase's price and its unlock reach the disk together or not at all. Groups may nest;
    // the outermost one commits. Reads see every value at once, as outside a group.
    class Group {
    public:
        explicit Group(SettingsStore& store);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        SettingsStore& store_;
    };

    // The name of the settings file inside the writable folder.
    static constexpr const char* fileName = "settings.sqlite";

    // The process's settings store, opened on first use.
    static SettingsStore* getInstance();
    // Closes the process's store; the next `getInstance` opens it again (for tests).
    static void destroyInstance();
    // Closes the process's store and has the next `getInstance` open `path` instead (empty: the
    // default file in the writable folder).
    static void setInstanceFile(const std::string& path);

    // Opens a store on the given file.
    explicit SettingsStore(const std::string& path, Access access = Access::ReadWrite);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Readings with a default for a key that is missing or has no reading under the type.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;

    // Setters: each replaces the key's value and type and commits it durably before returning.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Removes a key, durably like a setter; later reads give the default.
    void deleteValueForKey(const std::string& key);
    // Does nothing: every setter is already on disk. Kept for callers that ask for it.
    void flush() {}

    // The settings file this store uses.
    const std::string& getFilePath() const { return path_; }
    // True when the store opened its file; false when it lives in memory only.
    bool isBackedByFile() const { return backedByFile_; }

private:
    std::optional<SettingsValue> find(const std::string& key) const;
    void store(const std::string& key, SettingsValue value);
    void noteWrite(bool written, const std::string& key);
    void beginGroup();
    void endGroup();

    mutable std::mutex mutex_;
    std::string path_;
    SettingsDatabase database_;
    SettingsDatabase::Rows values_;
    bool backedByFile_ = false;
    bool failureLogged_ = false;
    // How deep the open groups nest, whether the outermost opened a transaction, and the first
    // key written in it (named if its commit fails).
    int groupDepth_ = 0;
    bool groupOpen_ = false;
    std::string groupFirstKey_;
};

}  // namespace engine
