/*
 * Keeps a test's files in a uniquely named folder whose path, held in path_, is the base for the
 * other methods. Names go through absolute() before a file is touched, and both write() overloads
 * end in writeBytes(). Setup and write failures are reported as test failures, while reading or
 * listing something missing gives an empty result.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testing_support {
namespace {

namespace stdfs = std::filesystem;

void writeBytes(const std::string& path, const char* data, std::size_t size) {
    std::error_code error;
    // The error is ignored here because a missing parent folder keeps the stream from opening,
    // which the check below reports.
    stdfs::create_directories(stdfs::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    EXPECT_TRUE(out.good()) << "cannot write test file " << path;
}

}  // namespace

TempFolder::TempFolder() {
    std::error_code error;
    stdfs::path base = stdfs::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "cake-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real path, such as
    // "/tmp/cake-test-a1B2c3".
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        return;
    }
    path_ = pattern + "/";
}

TempFolder::~TempFolder() {
    // An empty path_ means the constructor made no folder, so there is nothing to remove.
    if (path_.empty()) return;
    std::error_code error;
    stdfs::remove_all(path_, error);
}

std::string TempFolder::absolute(const std::string& name) const {
    // "a/b.txt" lands under path_, "/x/b.txt" stays as it is, and an empty name gives the folder
    // itself, which list() uses by default.
    return !name.empty() && name[0] == '/' ? name : path_ + name;
}

std::string TempFolder::write(const std::string& name, const std::string& contents) const {
    std::string target = absolute(name);
    writeBytes(target, contents.data(), contents.size());
    return target;
}

std::string TempFolder::write(const std::string& name, const std::vector<unsigned char>& contents) const {
    std::string target = absolute(name);
    writeBytes(target, reinterpret_cast<const char*>(contents.data()), contents.size());
    return target;
}

std::string TempFolder::makeFolder(const std::string& name) const {
    std::string target = absolute(name);
    std::error_code error;
    stdfs::create_directories(target, error);
    EXPECT_FALSE(error) << "cannot make test folder " << target;
    return target.empty() || target.back() == '/' ? target : target + "/";
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(absolute(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempFolder::list(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : stdfs::directory_iterator(absolute(folder), error))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
