#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, made for one test and removed, with all it
// holds, when the object goes.
class TempFolder {
public:
    // Makes the folder; fails the test when it cannot be made.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path, ending in '/'.
    const std::string& path() const { return path_; }
    // The absolute path of a name inside the folder (which need not exist).
    std::string file(const std::string& name) const { return path_ + name; }

    // Writes a file inside the folder, making its parent folders; returns its absolute path.
    std::string write(const std::string& name, const std::string& contents) const;
    std::string write(const std::string& name, const std::vector<unsigned char>& contents) const;
    // Makes a folder (and its parents) inside the folder; returns its absolute path ending in '/'.
    std::string makeFolder(const std::string& name) const;
    // The whole contents of a file inside the folder (or at an absolute path); empty when missing.
    std::string read(const std::string& name) const;
    // The names of the entries directly inside a folder of the temporary folder, sorted.
    std::vector<std::string> list(const std::string& folder = std::string()) const;

private:
    std::string absolute(const std::string& name) const;

    std::string path_;
};

}  // namespace testing_support
