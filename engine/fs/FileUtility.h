#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The routine that restores a file's bytes in place as it is read whole: it gets the full path,
// the writable bytes, their count by address (which it may lower, never raise) and the integer
// registered for the file's extension.
using DataDecodeFunction = std::function<void(const std::string& path, unsigned char* bytes, long* size, int param)>;

// Finds, reads and writes the game's files.
//
// Relative names are looked up in the search paths, in order; relative search paths lie under
// the resource root. The default root is $CAKE_ASSETS_DIR when set, else the current working
// directory; `setResourceRoot` replaces it. The search paths start as the root alone.
//
// Every whole-file read of a file whose extension is enabled for decoding passes through the
// installed decode routine. The extension is the text after the last '.' of the full path and
// must equal the enabled one exactly: "png" matches "a.png" but neither "a.PNG" nor ".png".
//
// Reads may come from a loader thread while the main thread changes the search paths or the
// decode table: all shared tables are guarded by one mutex, and no file is read while it is held.
// A name that cannot be resolved or read gives an empty result and one log line, never a crash.
class FileUtility {
public:
    // The process's file utility, made on first use.
    static FileUtility* getInstance();
    // Deletes the file utility so the next `getInstance` starts afresh (for tests).
    static void destroyInstance();

    FileUtility(const FileUtility&) = delete;
    FileUtility& operator=(const FileUtility&) = delete;

    // Sets the folder that relative search paths lie under; resolutions are looked up anew.
    void setResourceRoot(const std::string& path);
    // The resource root as an absolute folder ending in '/'.
    std::string getResourceRoot() const;

    // The search paths as absolute folders ending in '/', in lookup order.
    std::vector<std::string> getSearchPaths() const;
    // Replaces the search paths; later duplicates of an earlier entry are dropped.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends a search path at the end; a path already present is left where it is.
    void addSearchPath(const std::string& path);
    // Puts a search path in front of the others; a path already present moves to the front.
    void addSearchPathInFront(const std::string& path);

    // True for a path that starts at the file-system root.
    static bool isAbsolutePath(const std::string& path);
    // The full path of a file: an existing absolute path as it is, else the first search path
    // that holds it; empty when no regular file of that name is found.
    std::string fullPathForFilename(const std::string& filename) const;
    // True when the name resolves to a regular file.
    bool isFileExist(const std::string& filename) const;
    // True when the name is an existing folder (absolute, or under one of the search paths).
    bool isDirectoryExist(const std::string& path) const;

    // The whole file as bytes, after the decode routine; empty (and logged) when unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    // The whole file as text, after the decode routine; empty (and logged) when unreadable.
    std::string getStringFromFile(const std::string& filename) const;

    // Installs the decode routine; an empty function switches decoding off for every extension.
    void setDataDecodeFunction(DataDecodeFunction function);
    // Enables decoding for files whose extension is exactly `extension` (no dot), with `param`.
    void enableDataDecode(const std::string& extension, int param);

    // The per-user folder for files the game writes, ending in '/', created when missing: the
    // folder given to `setWritablePath`, else $CAKE_DATA_DIR, else $XDG_DATA_HOME/cakeshop/,
    // else ~/.local/share/cakeshop/.
    std::string getWritablePath() const;
    // Overrides the writable folder; an empty path restores the default choice.
    void setWritablePath(const std::string& path);

    // Creates a folder and any missing parents; true when the folder exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Makes sure the game can keep files in a folder: creates it when missing and writes (and
    // removes) a probe file in it. False, with the reason in `problem`, for a path that is a
    // file, a folder that cannot be made, or one that cannot be written (read-only).
    bool prepareWritableFolder(const std::string& path, std::string& problem) const;
    // Deletes one file (never a folder); false when there was none or it could not be deleted.
    bool removeFile(const std::string& path) const;
    // Replaces a file's contents with text; false (and logged) on failure, the old file intact.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    // Replaces a file's contents with bytes; false (and logged) on failure, the old file intact.
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;

private:
    FileUtility();

    // What a read needs from the decode table, copied out under the mutex.
    struct DecodeStep {
        DataDecodeFunction function;
        int param = 0;
    };

    static std::string withTrailingSlash(std::string path);
    static std::string extensionOf(const std::string& path);
    std::string resolveSearchPath(const std::string& path) const;
    void rebuildSearchPaths();
    void insertSearchPath(const std::string& path, bool inFront);
    std::string findInSearchPaths(const std::string& filename) const;
    DecodeStep decodeStepFor(const std::string& fullPath) const;
    static void applyDecodeStep(const DecodeStep& step, const std::string& fullPath, std::vector<unsigned char>& bytes);
    // Reads the file into `bytes`; returns 0, or the error number that stopped the read.
    static int readWholeFile(const std::string& fullPath, std::vector<unsigned char>& bytes);
    bool writeBytes(const unsigned char* bytes, std::size_t size, const std::string& path) const;
    std::string chooseWritablePath() const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    // The search paths as the callers gave them, and resolved against the root.
    std::vector<std::string> searchPathEntries_;
    std::vector<std::string> searchPaths_;
    // Resolutions found so far; `generation_` changes whenever the search paths do, so a lookup
    // that raced with a change does not store a stale answer.
    mutable std::map<std::string, std::string> resolutionCache_;
    std::uint64_t generation_ = 0;
    DataDecodeFunction decodeFunction_;
    std::map<std::string, int> decodeExtensions_;
    std::string writablePath_;
};

}  // namespace engine
