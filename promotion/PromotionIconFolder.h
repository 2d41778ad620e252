#pragma once

#include <string>

// Where promotion icons live: a folder of their own inside the writable folder, each icon under
// a name made from a hash of its URL. The name never comes from the server's text, so no reply
// can make the game write, read or delete a file outside this folder.
class PromotionIconFolder {
public:
    // The folder's name inside the writable folder.
    static constexpr const char* kFolderName = "promotion_icons";

    // The folder's absolute path, ending in '/'; made when missing.
    static std::string path();
    // The icon file of a URL: the hash of the whole URL in hexadecimal, then the URL's own
    // extension when it is ".png", ".jpg" or ".jpeg" (so the picture loader sees its kind).
    static std::string fileForUrl(const std::string& url);
    // True only for a path `fileForUrl` can give: directly inside the folder, with a hashed name.
    static bool holds(const std::string& file);

private:
    static std::string hashedName(const std::string& url);
    static std::string pictureExtension(const std::string& url);
};
