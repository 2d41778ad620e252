#include "engine/store/SettingsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace stdfs = std::filesystem;

// How long a statement waits for a lock another connection holds before it fails.
constexpr int busyTimeoutMilliseconds = 2000;

// The companions SQLite may keep beside a database. They belong to the damaged file and travel
// with it when it is moved aside: beside the fresh, empty file SQLite would delete them.
const char* const companionSuffixes[] = {"-journal", "-wal", "-shm"};

using StatementHandle = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

bool pathExists(const std::string& path) {
    std::error_code error;
    return stdfs::exists(stdfs::symlink_status(path, error));
}

bool isRegularFileItself(const std::string& path) {
    std::error_code error;
    return stdfs::is_regular_file(stdfs::symlink_status(path, error));
}

// Renames without ever replacing an existing file. Falls back to a check before the rename on
// file systems that cannot refuse a replacement themselves.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (pathExists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves a damaged file and its companions to the first free "<path>.corrupt-<timestamp>[-n]";
// returns the new name, or empty when the file could not be moved.
std::string moveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + timestampNow();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (!renameWithoutReplacing(path, aside)) {
            if (errno == EEXIST) continue;
            return {};
        }
        for (const char* suffix : companionSuffixes) {
            if (pathExists(path + suffix)) renameWithoutReplacing(path + suffix, aside + suffix);
        }
        return aside;
    }
    return {};
}

std::string parentFolder(const std::string& path) { return stdfs::path(path).parent_path().string(); }

}  // namespace

SettingsDatabase::~SettingsDatabase() { close(); }

void SettingsDatabase::close() {
    if (inGroup_) commitGroup();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = nullptr;
    remove_ = nullptr;
    if (database_) sqlite3_close(database_);
    database_ = nullptr;
}

bool SettingsDatabase::open(const std::string& path, SettingsAccess access, Rows& rows) {
    close();
    rows.clear();
    path_ = path;
    if (access == SettingsAccess::ReadWrite && !parentFolder(path).empty()) {
        std::error_code ignored;
        stdfs::create_directories(parentFolder(path), ignored);
    }
    Health health = openAndLoad(path, access, rows);
    if (health == Health::Damaged) {
        const std::string problem = problem_;
        close();
        rows.clear();
        // A read-only store promises not to touch the folder, and only a regular file is ever
        // moved (never a folder or whatever a link points at).
        std::string aside =
            access == SettingsAccess::ReadWrite && isRegularFileItself(path) ? moveAside(path) : std::string();
        if (aside.empty()) {
            log("SettingsStore: \"%s\" is damaged (%s) and stays untouched; settings live in memory only", path.c_str(),
                problem.c_str());
            return false;
        }
        log("SettingsStore: \"%s\" was damaged (%s); moved aside to \"%s\", starting empty", path.c_str(),
            problem.c_str(), aside.c_str());
        health = openAndLoad(path, access, rows);
    }
    if (health == Health::Sound) return true;
    log("SettingsStore: cannot open \"%s\" (%s); settings live in memory only", path.c_str(), problem_.c_str());
    close();
    rows.clear();
    return false;
}

SettingsDatabase::Health SettingsDatabase::openAndLoad(const std::string& path, SettingsAccess access, Rows& rows) {
    int flags = access == SettingsAccess::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    problem_.clear();
    int result = sqlite3_open_v2(path.c_str(), &database_, flags, nullptr);
    if (result != SQLITE_OK) return failure(result);
    sqlite3_extended_result_codes(database_, 1);
    sqlite3_busy_timeout(database_, busyTimeoutMilliseconds);
    Health health = checkIntegrity();
    if (health == Health::Sound) health = configure(access);
    if (health == Health::Sound) health = loadRows(rows);
    if (health == Health::Sound) health = prepareStatements();
    return health;
}

// Only damage moves a file aside; any other failure (a lock, an I/O error, no permission) leaves
// the file alone, as it may be sound.
SettingsDatabase::Health SettingsDatabase::failure(int resultCode) {
    problem_ = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(resultCode);
    int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Health::Damaged : Health::Unavailable;
}

SettingsDatabase::Health SettingsDatabase::checkIntegrity() {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(database_, "PRAGMA quick_check", -1, &raw, nullptr);
    StatementHandle check(raw, sqlite3_finalize);
    if (result != SQLITE_OK) return failure(result);
    result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return failure(result);
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    if (verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0) return Health::Sound;
    problem_ = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
    return Health::Damaged;
}

// The rollback journal with EXTRA synchronisation: each commit syncs the journal, the database
// and, after the journal is unlinked, its folder, so a committed write survives a power loss.
// (FULL alone leaves that last unlink unsynced; a write-ahead log would need a writable folder
// even to read the file.) A read-only store changes nothing in the file.
SettingsDatabase::Health SettingsDatabase::configure(SettingsAccess access) {
    int result = sqlite3_exec(database_, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return failure(result);
    if (access == SettingsAccess::ReadOnly) return Health::Sound;
    const char* setup =
        "PRAGMA journal_mode=DELETE;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
    result = sqlite3_exec(database_, setup, nullptr, nullptr, nullptr);
    return result == SQLITE_OK ? Health::Sound : failure(result);
}

bool SettingsDatabase::hasSettingsTable() {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(database_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1, &raw,
                       nullptr);
    StatementHandle query(raw, sqlite3_finalize);
    return query && sqlite3_step(query.get()) == SQLITE_ROW;
}

namespace {

// One row's value as its type column says; empty for a type this version does not know.
std::optional<SettingsValue> readValue(sqlite3_stmt* row) {
    const int value = 2;
    const SettingsType type = static_cast<SettingsType>(sqlite3_column_int(row, 1));
    switch (type) {
        case SettingsType::Bool:
            return SettingsValue::ofBool(sqlite3_column_int64(row, value) != 0);
        case SettingsType::Integer:
            return SettingsValue::ofInteger(sqlite3_column_int64(row, value));
        case SettingsType::Float:
        case SettingsType::Double: {
            // SQLite stores a NaN as NULL, so NULL reads back as NaN.
            double real = sqlite3_column_type(row, value) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                                         : sqlite3_column_double(row, value);
            if (type == SettingsType::Double) return SettingsValue::ofDouble(real);
            // The double reading's float rule keeps a value edited beyond the float range defined.
            return SettingsValue::ofFloat(*SettingsValue::ofDouble(real).asFloat());
        }
        case SettingsType::String: {
            const void* bytes = sqlite3_column_blob(row, value);
            int size = sqlite3_column_bytes(row, value);
            return SettingsValue::ofString(bytes ? std::string(static_cast<const char*>(bytes), size) : std::string());
        }
    }
    return std::nullopt;
}

std::string readKey(sqlite3_stmt* row) {
    const unsigned char* text = sqlite3_column_text(row, 0);
    int size = sqlite3_column_bytes(row, 0);
    return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

}  // namespace

SettingsDatabase::Health SettingsDatabase::loadRows(Rows& rows) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(database_, "SELECT key, type, value FROM settings", -1, &raw, nullptr);
    StatementHandle select(raw, sqlite3_finalize);
    if (result != SQLITE_OK) {
        Health health = failure(result);
        if ((result & 0xff) != SQLITE_ERROR) return health;
        // A read-only file without the table is simply empty; with a table of another shape it
        // is not a settings file at all.
        return hasSettingsTable() ? Health::Damaged : Health::Sound;
    }
    int skipped = 0;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::optional<SettingsValue> value = readValue(select.get());
        if (value)
            rows.insert_or_assign(readKey(select.get()), *value);
        else
            ++skipped;
    }
    if (skipped > 0) log("SettingsStore: skipped %d settings of unknown type in \"%s\"", skipped, path_.c_str());
    return result == SQLITE_DONE ? Health::Sound : failure(result);
}

SettingsDatabase::Health SettingsDatabase::prepareStatements() {
    const char* upsert =
        "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
    int result = sqlite3_prepare_v2(database_, upsert, -1, &upsert_, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_prepare_v2(database_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr);
    if (result == SQLITE_OK) return Health::Sound;
    Health health = failure(result);
    // A read-only file without the table takes no statements on it; its writes then fail plainly.
    return hasSettingsTable() ? health : Health::Sound;
}

namespace {

void bindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void bindValue(sqlite3_stmt* statement, const SettingsValue& value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(value.getType()));
    switch (value.getType()) {
        case SettingsType::Bool:
        case SettingsType::Integer:
            sqlite3_bind_int64(statement, 3, value.getWholeNumber());
            break;
        case SettingsType::Float:
        case SettingsType::Double:
            sqlite3_bind_double(statement, 3, value.getRealNumber());
            break;
        case SettingsType::String:
            // A blob keeps every byte, NULs included; data() is never null, so an empty string
            // binds an empty blob rather than NULL.
            sqlite3_bind_blob64(statement, 3, value.getText().data(), value.getText().size(), SQLITE_TRANSIENT);
            break;
    }
}

}  // namespace

bool SettingsDatabase::write(const std::string& key, const SettingsValue& value) {
    if (!upsert_) return refuseWrite();
    bindKey(upsert_, key);
    bindValue(upsert_, value);
    return run(upsert_);
}

bool SettingsDatabase::erase(const std::string& key) {
    if (!remove_) return refuseWrite();
    bindKey(remove_, key);
    return run(remove_);
}

// Runs one statement as its own transaction (autocommit): when it returns done, the commit has
// been synced. On failure SQLite has rolled the statement back; a transaction left open anyway
// is rolled back here so the next write starts clean. Inside a group the statement joins the
// group's transaction, and a failure fails the whole group at its commit.
bool SettingsDatabase::run(sqlite3_stmt* statement) {
    int result = sqlite3_step(statement);
    bool done = result == SQLITE_DONE;
    if (!done) lastError_ = sqlite3_errmsg(database_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (inGroup_) {
        groupFailed_ = groupFailed_ || !done;
        return done;
    }
    if (!sqlite3_get_autocommit(database_)) sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
}

bool SettingsDatabase::beginGroup() {
    if (!upsert_ || inGroup_) return false;
    // IMMEDIATE takes the write lock now, so no write of the group can fail for want of it later.
    if (sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(database_);
        return false;
    }
    inGroup_ = true;
    groupFailed_ = false;
    return true;
}

bool SettingsDatabase::commitGroup() {
    if (!inGroup_) return false;
    inGroup_ = false;
    bool committed = !groupFailed_ && sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed && !groupFailed_) lastError_ = sqlite3_errmsg(database_);
    if (!sqlite3_get_autocommit(database_)) sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    return committed;
}

bool SettingsDatabase::refuseWrite() {
    lastError_ = problem_.empty() ? std::string("the settings file is not open") : problem_;
    return false;
}

}  // namespace engine
