#include "engine/fs/FileUtility.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace stdfs = std::filesystem;

std::mutex instanceMutex;
FileUtility* instance = nullptr;

// The value of an environment variable, empty when unset.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return stdfs::is_regular_file(path, error);
}

bool isFolder(const std::string& path) {
    std::error_code error;
    return stdfs::is_directory(path, error);
}

// The home folder: $HOME, else the password database's entry for this user.
std::string homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid())) {
        if (entry->pw_dir) return entry->pw_dir;
    }
    return {};
}

std::string currentFolder() {
    std::error_code error;
    stdfs::path current = stdfs::current_path(error);
    return error ? std::string("./") : current.string();
}

// A folder as an absolute, lexically normal path ending in '/'; relative ones lie under the
// current working directory.
std::string absoluteFolder(const std::string& path) {
    stdfs::path folder = path.empty() || path[0] != '/' ? stdfs::path(currentFolder()) / path : stdfs::path(path);
    std::string normal = folder.lexically_normal().string();
    if (normal.empty() || normal.back() != '/') normal += '/';
    return normal;
}

// A name beside the target for writing, unique across threads and processes.
std::string temporaryNameBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

FileUtility* FileUtility::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance) instance = new FileUtility();
    return instance;
}

void FileUtility::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

FileUtility::FileUtility() {
    resourceRoot_ = absoluteFolder(environment("CAKE_ASSETS_DIR"));
    searchPathEntries_ = {""};
    rebuildSearchPaths();
}

// --- Resource root and search paths ---------------------------------------------------------

std::string FileUtility::withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

void FileUtility::setResourceRoot(const std::string& path) {
    std::string root = absoluteFolder(path);
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = root;
    rebuildSearchPaths();
}

std::string FileUtility::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

std::string FileUtility::resolveSearchPath(const std::string& path) const {
    std::string full = isAbsolutePath(path) ? path : resourceRoot_ + path;
    return withTrailingSlash(stdfs::path(full).lexically_normal().string());
}

// Resolves every entry against the root, skips duplicates and forgets cached resolutions. The
// entries themselves stay as given, so two that meet under one root part again under another.
// Called with the mutex held.
void FileUtility::rebuildSearchPaths() {
    searchPaths_.clear();
    for (const std::string& entry : searchPathEntries_) {
        std::string resolved = resolveSearchPath(entry);
        if (std::find(searchPaths_.begin(), searchPaths_.end(), resolved) == searchPaths_.end())
            searchPaths_.push_back(resolved);
    }
    resolutionCache_.clear();
    ++generation_;
}

std::vector<std::string> FileUtility::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtility::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPathEntries_ = paths;
    rebuildSearchPaths();
}

void FileUtility::addSearchPath(const std::string& path) { insertSearchPath(path, false); }

void FileUtility::addSearchPathInFront(const std::string& path) { insertSearchPath(path, true); }

void FileUtility::insertSearchPath(const std::string& path, bool inFront) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string resolved = resolveSearchPath(path);
    if (std::find(searchPaths_.begin(), searchPaths_.end(), resolved) != searchPaths_.end()) {
        if (!inFront) return;
        auto same = [&](const std::string& entry) { return resolveSearchPath(entry) == resolved; };
        searchPathEntries_.erase(std::remove_if(searchPathEntries_.begin(), searchPathEntries_.end(), same),
                                 searchPathEntries_.end());
    }
    searchPathEntries_.insert(inFront ? searchPathEntries_.begin() : searchPathEntries_.end(), path);
    rebuildSearchPaths();
}

// --- Resolution -----------------------------------------------------------------------------

bool FileUtility::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtility::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    return findInSearchPaths(filename);
}

// Looks the name up in the cache, then in each search path in order. The file-system queries
// run without the mutex, on a copy of the paths, so a loader thread never holds up the main one.
std::string FileUtility::findInSearchPaths(const std::string& filename) const {
    std::vector<std::string> paths;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto cached = resolutionCache_.find(filename);
        if (cached != resolutionCache_.end()) {
            // A file removed since it was found must not be reported, so the answer is checked.
            if (isRegularFile(cached->second)) return cached->second;
            resolutionCache_.erase(cached);
        }
        paths = searchPaths_;
        generation = generation_;
    }
    for (const std::string& folder : paths) {
        std::string candidate = folder + filename;
        if (!isRegularFile(candidate)) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        if (generation == generation_) resolutionCache_[filename] = candidate;
        return candidate;
    }
    return {};
}

bool FileUtility::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtility::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isFolder(path);
    for (const std::string& folder : getSearchPaths()) {
        if (isFolder(folder + path)) return true;
    }
    return false;
}

// --- Whole-file reads and the decode hook ---------------------------------------------------

std::vector<unsigned char> FileUtility::getDataFromFile(const std::string& filename) const {
    std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) {
        log("FileUtility: cannot find \"%s\"", filename.c_str());
        return {};
    }
    std::vector<unsigned char> bytes;
    if (int error = readWholeFile(fullPath, bytes)) {
        log("FileUtility: cannot read \"%s\": %s", fullPath.c_str(), std::strerror(error));
        return {};
    }
    applyDecodeStep(decodeStepFor(fullPath), fullPath, bytes);
    return bytes;
}

std::string FileUtility::getStringFromFile(const std::string& filename) const {
    std::vector<unsigned char> bytes = getDataFromFile(filename);
    return std::string(bytes.begin(), bytes.end());
}

int FileUtility::readWholeFile(const std::string& fullPath, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return errno ? errno : EIO;
    // Read in chunks until the end rather than trusting a size taken beforehand, so a file that
    // changes length while it is read still gives what was there.
    unsigned char chunk[16384];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + count);
    int error = std::ferror(file) ? (errno ? errno : EIO) : 0;
    std::fclose(file);
    if (error) bytes.clear();
    return error;
}

std::string FileUtility::extensionOf(const std::string& path) {
    std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

FileUtility::DecodeStep FileUtility::decodeStepFor(const std::string& fullPath) const {
    // A path without a '.' has no extension at all, which is not the same as an empty one.
    if (fullPath.find('.') == std::string::npos) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    if (!decodeFunction_) return {};
    auto enabled = decodeExtensions_.find(extensionOf(fullPath));
    if (enabled == decodeExtensions_.end()) return {};
    return {decodeFunction_, enabled->second};
}

// Runs the routine on the bytes and keeps what it leaves. One spare zero byte follows the data
// so a routine that ends restored text with a terminator at the new size stays inside the buffer;
// a size raised above the original or made negative is clamped, so the routine can never make
// the reader use bytes it was not given.
void FileUtility::applyDecodeStep(const DecodeStep& step, const std::string& fullPath,
                                  std::vector<unsigned char>& bytes) {
    if (!step.function) return;
    const std::size_t original = bytes.size();
    bytes.push_back(0);
    long size = static_cast<long>(original);
    step.function(fullPath, bytes.data(), &size, step.param);
    std::size_t kept = size < 0 ? 0 : std::min(static_cast<std::size_t>(size), original);
    bytes.resize(kept);
}

void FileUtility::setDataDecodeFunction(DataDecodeFunction function) {
    std::lock_guard<std::mutex> lock(mutex_);
    decodeFunction_ = std::move(function);
}

void FileUtility::enableDataDecode(const std::string& extension, int param) {
    std::lock_guard<std::mutex> lock(mutex_);
    decodeExtensions_[extension] = param;
}

// --- The writable folder --------------------------------------------------------------------

std::string FileUtility::chooseWritablePath() const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!writablePath_.empty()) return writablePath_;
    }
    std::string chosen = environment("CAKE_DATA_DIR");
    if (!chosen.empty()) return withTrailingSlash(chosen);
    // A relative $XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    std::string dataHome = environment("XDG_DATA_HOME");
    if (isAbsolutePath(dataHome)) return withTrailingSlash(dataHome) + "cakeshop/";
    std::string home = homeFolder();
    if (!home.empty()) return withTrailingSlash(home) + ".local/share/cakeshop/";
    return withTrailingSlash(currentFolder()) + "cakeshop/";
}

std::string FileUtility::getWritablePath() const {
    std::string path = chooseWritablePath();
    if (!createDirectory(path)) log("FileUtility: cannot create the writable folder \"%s\"", path.c_str());
    return path;
}

void FileUtility::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = path.empty() ? std::string() : withTrailingSlash(path);
}

// --- Changing files -------------------------------------------------------------------------

bool FileUtility::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code error;
    stdfs::create_directories(path, error);
    return isFolder(path);
}

bool FileUtility::prepareWritableFolder(const std::string& path, std::string& problem) const {
    std::error_code error;
    stdfs::file_status status = stdfs::status(path, error);
    if (stdfs::exists(status) && !stdfs::is_directory(status)) {
        problem = "it is not a folder";
        return false;
    }
    if (!stdfs::exists(status)) {
        stdfs::create_directories(path, error);
        if (!isFolder(path)) {
            problem = "it cannot be created" + (error ? " (" + error.message() + ")" : std::string());
            return false;
        }
    }
    // Permission bits do not tell (root passes them, a read-only mount does not show in them):
    // only a real write does.
    std::string probe = withTrailingSlash(path) + ".write-check-XXXXXX";
    int descriptor = ::mkstemp(probe.data());
    if (descriptor < 0) {
        problem = std::string("it cannot be written (") + std::strerror(errno) + ")";
        return false;
    }
    ::close(descriptor);
    ::unlink(probe.c_str());
    return true;
}

bool FileUtility::removeFile(const std::string& path) const {
    std::error_code error;
    stdfs::file_status status = stdfs::symlink_status(path, error);
    if (error || !stdfs::exists(status)) return false;
    if (stdfs::is_directory(status)) {
        log("FileUtility: \"%s\" is a folder, not a file; not removed", path.c_str());
        return false;
    }
    if (stdfs::remove(path, error)) return true;
    log("FileUtility: cannot remove \"%s\": %s", path.c_str(), error.message().c_str());
    return false;
}

bool FileUtility::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(), path);
}

bool FileUtility::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

// Writes beside the target and renames over it, so a reader (or a crash) sees either the old
// contents or the new ones, never half a file.
bool FileUtility::writeBytes(const unsigned char* bytes, std::size_t size, const std::string& path) const {
    if (path.empty()) return false;
    std::string temporary = temporaryNameBeside(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        log("FileUtility: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    int error = 0;
    if (size > 0 && std::fwrite(bytes, 1, size, file) != size) error = errno ? errno : EIO;
    if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (!error) return true;
    std::remove(temporary.c_str());
    log("FileUtility: cannot write \"%s\": %s", path.c_str(), std::strerror(error));
    return false;
}

}  // namespace engine
