#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/text/FontFace.h"

namespace engine {

class BitmapFont;

// The fonts of the game, loaded once and shared: TrueType faces by font file and size, and
// parsed bitmap fonts by ".fnt" file. FreeType is started once, with the cache.
//
// Font files are found through the file utility's search paths and cached under their full
// path. The default face comes from, in order: a path set with `setDefaultFontPath`; the
// bundled copy "fonts/default/DejaVuSans.ttf" as the search paths find it; the system's copy
// that Debian's fonts-dejavu-core installs.
//
// Main thread only.
class FontCache {
public:
    // The bundled default font, as the search paths name it.
    static constexpr const char* bundledDefaultFont = "fonts/default/DejaVuSans.ttf";
    // Where Debian's fonts-dejavu-core puts the same font.
    static constexpr const char* systemDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontCache* getInstance();
    // Drops the cache; the next `getInstance` makes a fresh one. Labels keep their fonts.
    static void destroyInstance();

    // The face of a font file at a size, or null (without logging) when the file cannot be
    // read or holds no font; the caller decides what to fall back to.
    FontFace* getFace(const std::string& fontFile, float size);
    // The default face at a size; null, logged once, only when no default font exists at all.
    FontFace* getDefaultFace(float size);
    // The font file the default face comes from; empty when there is none.
    std::string getDefaultFontPath() const;
    // Makes `path` the default font; an empty path goes back to the bundled and system copies.
    void setDefaultFontPath(const std::string& path);

    // The parsed bitmap font of a ".fnt" file, or null (with a log line saying why) when it is
    // missing or malformed.
    BitmapFont* getBitmapFont(const std::string& fntFile);

    // True when the file utility finds the font file.
    static bool fontFileExists(const std::string& fontFile);
    // Forgets every cached font; labels keep the ones they hold.
    void removeAll();
    std::size_t getFaceCount() const { return faces_.size(); }

    ~FontCache();

private:
    FontCache();
    FontFace* faceAtFullPath(const std::string& fullPath, float size);
    FontFace::FileBytes readFontFile(const std::string& fullPath);

    FontFace::Library library_;
    std::map<std::string, FontFace::FileBytes> files_;
    std::map<std::pair<std::string, long>, FontFace*> faces_;  // retained
    std::map<std::string, BitmapFont*> bitmapFonts_;           // retained
    std::string defaultFontOverride_;
    bool loggedNoDefault_ = false;
};

}  // namespace engine
