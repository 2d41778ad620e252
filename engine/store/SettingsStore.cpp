/*
 * Keeps the settings in a map in memory and passes each change on to the database. The constructor
 * fills the map from the file; after that the typed getters go through find and the typed setters
 * through store, both under the store's own mutex. Outside a group, store and deleteValueForKey
 * report the outcome at once through noteWrite; inside one they leave that to endGroup, which
 * learns from the commit whether the writes held. A separate mutex guards the shared instance and
 * the path it opens.
 */
#include "engine/store/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"

namespace engine {
namespace {

std::mutex instanceMutex;
SettingsStore* instance = nullptr;
std::string instanceFile;

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance) {
        // The two parts are joined as they stand, so the writable path has to bring its own
        // trailing separator.
        std::string path =
            instanceFile.empty() ? FileUtility::getInstance()->getWritablePath() + fileName : instanceFile;
        instance = new SettingsStore(path);
    }
    return instance;
}

// Pointers obtained from getInstance earlier dangle after this. The path given to setInstanceFile
// is kept, so the next instance opens the same file.
void SettingsStore::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

void SettingsStore::setInstanceFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(instanceMutex);
    // Done here rather than through destroyInstance, which would lock instanceMutex a second time
    // on this thread.
    delete instance;
    instance = nullptr;
    instanceFile = path;
}

SettingsStore::SettingsStore(const std::string& path, Access access) : path_(path) {
    backedByFile_ = database_.open(path, access, values_);
    // A store that could not open its file has said so already; its writes need no second line.
    failureLogged_ = !backedByFile_;
}

// Returns a copy, so the caller can convert it after the lock is released.
std::optional<SettingsValue> SettingsStore::find(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

// The default covers two cases: a missing key, and a value with no bool reading, such as a string.
bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    std::optional<SettingsValue> value = find(key);
    return value ? value->asBool().value_or(defaultValue) : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::optional<SettingsValue> value = find(key);
    return value ? value->asInteger().value_or(defaultValue) : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    std::optional<SettingsValue> value = find(key);
    return value ? value->asFloat().value_or(defaultValue) : defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    std::optional<SettingsValue> value = find(key);
    return value ? value->asDouble().value_or(defaultValue) : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::optional<SettingsValue> value = find(key);
    return value ? value->asString().value_or(defaultValue) : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { store(key, SettingsValue::ofBool(value)); }

void SettingsStore::setIntegerForKey(const std::string& key, int value) { store(key, SettingsValue::ofInteger(value)); }

void SettingsStore::setFloatForKey(const std::string& key, float value) { store(key, SettingsValue::ofFloat(value)); }

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    store(key, SettingsValue::ofDouble(value));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    store(key, SettingsValue::ofString(value));
}

// The value goes into memory whatever becomes of the write, so it holds for the session.
void SettingsStore::store(const std::string& key, SettingsValue value) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool written = database_.write(key, value);
    // The move has to follow the database write, which still needs the value.
    values_.insert_or_assign(key, std::move(value));
    // A failed write inside a group is not logged here, because commitGroup returns false for it
    // later.
    if (groupOpen_) {
        if (groupFirstKey_.empty()) groupFirstKey_ = key;
        return;
    }
    noteWrite(written, key);
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool written = database_.erase(key);
    // The key leaves memory even when the erase failed; its row is then still in the file and is
    // read again at the next open.
    values_.erase(key);
    if (groupOpen_) {
        if (groupFirstKey_.empty()) groupFirstKey_ = key;
        return;
    }
    noteWrite(written, key);
}

SettingsStore::Group::Group(SettingsStore& store) : store_(store) { store_.beginGroup(); }

SettingsStore::Group::~Group() { store_.endGroup(); }

// A store whose file could not open has no transaction to open: its writes stay in memory.
void SettingsStore::beginGroup() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (groupDepth_++ > 0) return;
    groupOpen_ = database_.beginGroup();
    groupFirstKey_.clear();
}

void SettingsStore::endGroup() {
    std::lock_guard<std::mutex> lock(mutex_);
    // With two nested groups the first call takes the depth from 2 to 1 and returns; the second
    // reaches 0 and commits. If no transaction was opened, the writes were already noted one by
    // one.
    if (--groupDepth_ > 0 || !groupOpen_) return;
    groupOpen_ = false;
    const bool committed = database_.commitGroup();
    // A group without writes has no key to name and leaves the run of failures as it was.
    if (!groupFirstKey_.empty()) noteWrite(committed, groupFirstKey_);
}

// Logs the first failure of a run; a write that succeeds ends the run. Called with the mutex held.
void SettingsStore::noteWrite(bool written, const std::string& key) {
    if (written) {
        failureLogged_ = false;
        return;
    }
    if (failureLogged_) return;
    failureLogged_ = true;
    log("SettingsStore: cannot save \"%s\" to \"%s\" (%s); it holds for this session only", key.c_str(), path_.c_str(),
        database_.getLastError().c_str());
}

}  // namespace engine
