/*
 * Gives the settings tests a view of the store from outside: its files are read and changed
 * through separate SQLite connections, its log lines are collected in memory, and code can run in
 * a child process that may be killed. The log sink is in place from SetUp to TearDown, and a mutex
 * guards the collected lines.
 */
#include "SettingsFixture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace store_test {
namespace {

// A direct connection to a settings file, closed when it goes.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK)
            << file;
    }
    // Closes the handle even after a failed open, since SQLite usually returns one then too;
    // closing a null handle does nothing.
    ~RawDatabase() { sqlite3_close(database_); }
    sqlite3* get() const { return database_; }

private:
    sqlite3* database_ = nullptr;
};

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. Passing the length keeps zero bytes inside a key.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column))
                : std::string();
}

}  // namespace

void SettingsFixture::SetUp() {
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        logLines_.push_back(line);
    });
}

// The sink holds a pointer to this fixture, so it must be gone before the fixture is destroyed.
void SettingsFixture::TearDown() { engine::setLogSink({}); }

std::unique_ptr<engine::SettingsStore> SettingsFixture::open(engine::SettingsStore::Access access) const {
    return std::make_unique<engine::SettingsStore>(path(), access);
}

std::vector<RawRow> SettingsFixture::rawRows(const std::string& file) {
    RawDatabase database(file);
    sqlite3_stmt* statement = nullptr;
    std::vector<RawRow> rows;
    EXPECT_EQ(sqlite3_prepare_v2(database.get(), "SELECT key, type, typeof(value) FROM settings ORDER BY key", -1,
                                 &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(database.get());
    // After a failed prepare the statement is null: the loop is skipped and the finalize below
    // does nothing.
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back({columnText(statement, 0), sqlite3_column_int(statement, 1), columnText(statement, 2)});
    sqlite3_finalize(statement);
    return rows;
}

std::string SettingsFixture::quickCheck(const std::string& file) {
    RawDatabase database(file);
    sqlite3_stmt* statement = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(database.get(), "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        verdict = columnText(statement, 0);
    else
        verdict = sqlite3_errmsg(database.get());
    // The verdict is already copied, as finalizing frees SQLite's text. The statement must go
    // before the connection, which sqlite3_close would otherwise refuse to close.
    sqlite3_finalize(statement);
    return verdict;
}

void SettingsFixture::execute(const std::string& file, const std::string& sql) {
    RawDatabase database(file);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database.get(), sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
}

int SettingsFixture::runInChild(const std::function<int()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        // The child leaves without running the test framework's or anyone's exit handlers.
        ::_exit(body());
    }
    EXPECT_GT(child, 0) << "fork failed";
    int status = 0;
    if (child > 0) {
        EXPECT_EQ(::waitpid(child, &status, 0), child);
    }
    return status;
}

std::vector<std::string> SettingsFixture::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return logLines_;
}

size_t SettingsFixture::logLinesWith(const std::string& text) const {
    size_t count = 0;
    // Works on the copy from logLines(), which takes the lock itself; locking here as well would
    // deadlock, as the mutex is not recursive.
    for (const std::string& line : logLines())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace store_test
