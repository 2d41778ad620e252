#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class PropertyValue;
class SpriteFrame;
class Texture;

// The sprite frames of the game by name, mostly from sprite sheets.
//
// A sheet is a ".plist" property list with a "frames" dictionary and a "metadata" dictionary.
// Formats 0 to 2 describe a frame with "frame" (or x, y, width, height in format 0), "offset",
// "rotated" (format 2), "sourceColorRect" and "sourceSize"; format 3 with "textureRect",
// "spriteOffset", "spriteSourceSize", "textureRotated" and "aliases" (more names for the same
// frame). The texture is "realTextureFileName" or else "textureFileName" of the metadata,
// beside the sheet; without either, the sheet's own name with ".png".
//
// A name that is cached already keeps its frame: adding a sheet again, or a sheet that shares
// names with another, never replaces frames that sprites may be showing. Removing a sheet
// removes only the frames it added.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Drops every frame; tests call it between cases.
    static void destroyInstance();

    // Adds the frames of a sheet with the texture its metadata names; false (with a log line)
    // when the sheet or its texture cannot be loaded. Adding a loaded sheet again does nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with an explicit texture file, resolved through the search paths.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // The same with a texture at hand.
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    // True when every frame the sheet added is still cached.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Caches one frame under a name (a name in use keeps its frame).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of that name, or null; silent, so callers may probe.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that a sheet added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes the frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

    ~SpriteFrameCache();

private:
    // What one sheet added: names and the frame each stood for when added.
    using SheetFrames = std::map<std::string, const SpriteFrame*>;

    SpriteFrameCache() = default;
    std::string resolve(const std::string& plist) const;
    bool loadSheet(const std::string& plist, const std::string& textureFile, Texture* texture);
    bool addFramesOfSheet(const std::string& sheetPath, const PropertyValue& sheet, Texture* texture);
    bool insert(const std::string& name, SpriteFrame* frame);

    std::map<std::string, SpriteFrame*> frames_;  // retained
    std::map<std::string, SheetFrames> sheets_;   // by the sheet's full path
};

}  // namespace engine
