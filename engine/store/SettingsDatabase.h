#pragma once

#include <map>
#include <string>

#include "engine/store/SettingsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Whether the settings file may be written.
enum class SettingsAccess { ReadWrite, ReadOnly };

// The settings file: one SQLite database holding the table
// `settings(key TEXT PRIMARY KEY, type INTEGER, value)`, one typed row per key.
//
// Durability: the database keeps the default rollback journal with `synchronous=EXTRA`, so every
// write is one transaction whose journal, data and journal removal all reach the disk before the
// write returns. A file that is not a database, fails `PRAGMA quick_check` or has no readable
// settings table is renamed aside to "<file>.corrupt-<date>-<time>" (never over an existing file)
// before a fresh one is made. Every statement is prepared once with bound parameters.
class SettingsDatabase {
public:
    // Every row of the file, by key.
    using Rows = std::map<std::string, SettingsValue>;

    SettingsDatabase() = default;
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Opens the file (creating it and its folder when writable) and reads every row. False when
    // no file could be used: `rows` is then empty, writes fail, and the reason has been logged.
    bool open(const std::string& path, SettingsAccess access, Rows& rows);
    // Writes one row as one committed, durable transaction; false when it failed, which leaves
    // the file as it was.
    bool write(const std::string& key, const SettingsValue& value);
    // Deletes one row the same way; deleting a key that has no row succeeds.
    bool erase(const std::string& key);
    // Opens a transaction: the writes and erases up to `commitGroup` reach the disk together or
    // not at all. False when none could be opened; the writes then commit one by one.
    bool beginGroup();
    // Commits the open transaction durably; false (and rolled back) when that failed or when a
    // write inside it failed.
    bool commitGroup();
    // Closes the file; later writes fail.
    void close();

    // Why the last write or erase failed.
    const std::string& getLastError() const { return lastError_; }

private:
    enum class Health { Sound, Damaged, Unavailable };

    Health openAndLoad(const std::string& path, SettingsAccess access, Rows& rows);
    Health checkIntegrity();
    Health configure(SettingsAccess access);
    Health loadRows(Rows& rows);
    bool hasSettingsTable();
    Health prepareStatements();
    // Records why the file cannot be used, from SQLite's result code and message, and tells
    // whether that means damage.
    Health failure(int resultCode);
    bool run(sqlite3_stmt* statement);
    bool refuseWrite();

    sqlite3* database_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    // A transaction of `beginGroup` is open, and a write inside it has failed.
    bool inGroup_ = false;
    bool groupFailed_ = false;
    std::string path_;
    // Why the file could not be opened or used, and why the last write failed.
    std::string problem_;
    std::string lastError_;
};

}  // namespace engine
