#include "promotion/PromotionIconFolder.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "engine/fs/FileUtility.h"

namespace {

constexpr std::size_t kHashDigits = 16;
const char* const kPictureExtensions[] = {".png", ".jpg", ".jpeg"};

std::string lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isHexDigits(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isdigit(c) && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

}  // namespace

std::string PromotionIconFolder::path() {
    engine::FileUtility* files = engine::FileUtility::getInstance();
    std::string folder = files->getWritablePath() + kFolderName + "/";
    files->createDirectory(folder);
    return folder;
}

std::string PromotionIconFolder::fileForUrl(const std::string& url) {
    return path() + hashedName(url) + pictureExtension(url);
}

bool PromotionIconFolder::holds(const std::string& file) {
    const std::string folder = path();
    if (file.compare(0, folder.size(), folder) != 0) return false;
    const std::string name = file.substr(folder.size());
    if (name.size() < kHashDigits || !isHexDigits(name.substr(0, kHashDigits))) return false;
    const std::string extension = name.substr(kHashDigits);
    if (extension.empty()) return true;
    for (const char* allowed : kPictureExtensions)
        if (extension == allowed) return true;
    return false;
}

// FNV-1a over the whole URL: the name only has to tell icons apart, nothing relies on it being
// hard to forge, because it is never read back as anything but a file in this folder.
std::string PromotionIconFolder::hashedName(const std::string& url) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[kHashDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::string PromotionIconFolder::pictureExtension(const std::string& url) {
    // Only the path counts: a query or fragment says nothing about the file's kind.
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::string();
    const std::string extension = lowercase(path.substr(dot));
    for (const char* allowed : kPictureExtensions)
        if (extension == allowed) return extension;
    return std::string();
}
