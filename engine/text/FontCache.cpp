/*
 * Turns font names into shared font objects, loaded on first request and kept until removeAll.
 * Names are resolved to full paths first, and the maps are keyed by those, so two names for one
 * file share an entry. Faces of one file at several sizes also share its bytes. The cache holds a
 * reference to each stored font and hands out plain pointers, so a caller that keeps a font must
 * retain it. Failed loads are not stored, so a later request tries again.
 */
#include "engine/text/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/text/BitmapFont.h"

namespace engine {

namespace {

FontCache* instance = nullptr;

FontFace::Library startFreeType() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        log("FontCache: FreeType cannot start; text will not show");
        // With a null library FontFace::create refuses to make faces, while bitmap fonts still
        // load.
        return nullptr;
    }
    // Faces hold copies of this pointer, so FreeType shuts down only after the cache and the last
    // face are gone.
    return FontFace::Library(library, [](FT_Library lib) { FT_Done_FreeType(lib); });
}

// The full path a name resolves to, or empty when the file utility finds no such file.
std::string resolveExisting(const std::string& name) {
    if (name.empty()) return "";
    FileUtility* files = FileUtility::getInstance();
    const std::string full = files->fullPathForFilename(name);
    return !full.empty() && files->isFileExist(full) ? full : "";
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

FontCache* FontCache::getInstance() {
    if (!instance) instance = new FontCache();
    return instance;
}

void FontCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

FontCache::FontCache() : library_(startFreeType()) {}

FontCache::~FontCache() { removeAll(); }

bool FontCache::fontFileExists(const std::string& fontFile) { return !resolveExisting(fontFile).empty(); }

FontFace* FontCache::getFace(const std::string& fontFile, float size) {
    const std::string fullPath = resolveExisting(fontFile);
    return fullPath.empty() ? nullptr : faceAtFullPath(fullPath, size);
}

FontFace* FontCache::getDefaultFace(float size) {
    const std::string path = getDefaultFontPath();
    FontFace* face = path.empty() ? nullptr : faceAtFullPath(path, size);
    if (!face && !loggedNoDefault_) {
        log("FontCache: no default font found (tried \"%s\" and \"%s\"); text will not show", bundledDefaultFont,
            systemDefaultFont);
        loggedNoDefault_ = true;
    }
    return face;
}

std::string FontCache::getDefaultFontPath() const {
    // The order is the precedence: the first candidate whose file exists wins.
    for (const std::string& candidate :
         {defaultFontOverride_, std::string(bundledDefaultFont), std::string(systemDefaultFont)}) {
        std::string fullPath = resolveExisting(candidate);
        if (!fullPath.empty()) return fullPath;
    }
    return "";
}

void FontCache::setDefaultFontPath(const std::string& path) {
    defaultFontOverride_ = path;
    // Lets a failure with the new path be logged once more.
    loggedNoDefault_ = false;
}

FontFace* FontCache::faceAtFullPath(const std::string& fullPath, float size) {
    // Sizes are keyed in FreeType's 26.6 units, the precision a face is set at.
    const auto key = std::make_pair(fullPath, std::lround(size * 64));
    // Size 12.5 has key 800, and 12.501 rounds to 800 too, so both get whichever face was made
    // first.
    const auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    FontFace* face = FontFace::create(library_, readFontFile(fullPath), fullPath, size);
    if (!face) return nullptr;
    // The new face is auto-released, so the map needs a reference of its own, which removeAll
    // gives back.
    face->retain();
    faces_[key] = face;
    return face;
}

FontFace::FileBytes FontCache::readFontFile(const std::string& fullPath) {
    const auto found = files_.find(fullPath);
    if (found != files_.end()) return found->second;
    auto bytes =
        std::make_shared<const std::vector<std::uint8_t>>(FileUtility::getInstance()->getDataFromFile(fullPath));
    // Null bytes make FontFace::create return null, so an unreadable file ends as no face.
    if (bytes->empty()) return nullptr;
    files_[fullPath] = bytes;
    return bytes;
}

BitmapFont* FontCache::getBitmapFont(const std::string& fntFile) {
    const std::string fullPath = resolveExisting(fntFile);
    if (fullPath.empty()) {
        log("FontCache: bitmap font \"%s\" not found", fntFile.c_str());
        return nullptr;
    }
    const auto found = bitmapFonts_.find(fullPath);
    if (found != bitmapFonts_.end()) return found->second;
    const std::string text = FileUtility::getInstance()->getStringFromFile(fullPath);
    std::string error;
    BitmapFont* font = BitmapFont::createWithText(text, folderOf(fullPath), &error);
    if (!font) {
        log("FontCache: bitmap font \"%s\" is malformed: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    font->retain();
    bitmapFonts_[fullPath] = font;
    return font;
}

void FontCache::removeAll() {
    // The maps hold plain pointers, so clearing them without these releases would leak the fonts.
    // A face retained elsewhere lives on with its own shares of the bytes and the library.
    for (auto& [key, face] : faces_) face->release();
    for (auto& [path, font] : bitmapFonts_) font->release();
    faces_.clear();
    bitmapFonts_.clear();
    files_.clear();
}

}  // namespace engine
