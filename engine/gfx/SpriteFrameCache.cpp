/*
 * Reads sprite sheets into frames that sprites look up by name. `loadSheet` resolves the path,
 * skips a sheet whose frames are still present, finds the texture and passes the parsed sheet to
 * `addFramesOfSheet`, where one reader per format family fills a common record. `frames_` owns one
 * reference per name, while `sheets_` remembers without owning which names and frames a sheet
 * contributed. The first frame under a name wins, so removing a sheet leaves names alone that came
 * from elsewhere.
 */
#include "engine/gfx/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/PropertyList.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

SpriteFrameCache* instance = nullptr;

// One frame as a sheet describes it.
struct FrameRecord {
    // Upright size with the origin at the texture's top-left corner, as `SpriteFrame` expects.
    Rect rect;
    bool rotated = false;
    Point offset;
    Size originalSize;
    // Further names for the same frame, read from format 3 alone.
    std::vector<std::string> aliases;
};

// The offset of a trimmed region from the centre of its source, y upwards, from the region's
// rectangle inside the source (top-left origin) as "sourceColorRect" gives it.
Point offsetFromColourRect(const Rect& colourRect, const Size& source) {
    // For a 100 × 80 source and a rectangle at (10, 5) of size 60 × 40, the middle is (40, 25) and
    // the offset (-10, 15). The y terms are swapped because the sheet counts downwards.
    return {colourRect.midX() - source.width / 2, source.height / 2 - colourRect.midY()};
}

// This format keeps its numbers in separate keys and has no rotation. The sign of the original
// size is dropped, so -32 reads as 32.
FrameRecord readFormat0(const PropertyValue& frame) {
    FrameRecord record;
    record.rect = Rect(frame["x"].asFloat(), frame["y"].asFloat(), frame["width"].asFloat(), frame["height"].asFloat());
    record.offset = Point(frame["offsetX"].asFloat(), frame["offsetY"].asFloat());
    record.originalSize =
        Size(std::fabs(frame["originalWidth"].asFloat()), std::fabs(frame["originalHeight"].asFloat()));
    return record;
}

FrameRecord readFormat1Or2(const PropertyValue& frame, int format) {
    FrameRecord record;
    record.rect = frame["frame"].asRect();
    record.rotated = format == 2 && frame["rotated"].asBool();
    // Must precede the offset, which may be derived from this size. Without a source size the
    // frame counts as untrimmed.
    record.originalSize = frame.has("sourceSize") ? frame["sourceSize"].asSize() : record.rect.size;
    if (frame.has("offset"))
        record.offset = frame["offset"].asPoint();
    else if (frame.has("sourceColorRect"))
        record.offset = offsetFromColourRect(frame["sourceColorRect"].asRect(), record.originalSize);
    return record;
}

FrameRecord readFormat3(const PropertyValue& frame) {
    FrameRecord record;
    record.rect = frame["textureRect"].asRect();
    record.rotated = frame["textureRotated"].asBool();
    record.offset = frame["spriteOffset"].asPoint();
    record.originalSize = frame.has("spriteSourceSize") ? frame["spriteSourceSize"].asSize() : record.rect.size;
    // A missing list yields no items, so the loop needs no check.
    for (const PropertyValue& alias : frame["aliases"].items())
        if (!alias.asString().empty()) record.aliases.push_back(alias.asString());
    return record;
}

FrameRecord readFrame(const PropertyValue& frame, int format) {
    if (format == 0) return readFormat0(frame);
    if (format == 3) return readFormat3(frame);
    // Formats 1 and 2 remain, because `addFramesOfSheet` has rejected numbers outside 0 to 3.
    return readFormat1Or2(frame, format);
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/hero.plist" gives
// "ui/", and a bare file name gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    // A dot counts as an extension just when it follows the last slash: "ui.v2/hero" becomes
    // "ui.v2/hero.png", not "ui.png".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

// The texture file a sheet names, beside the sheet itself.
std::string textureBesideSheet(const std::string& sheetPath, const PropertyValue& metadata) {
    // The real texture name takes precedence over the plain one; a sheet that names neither falls
    // back to its own path with the extension .png.
    std::string name = metadata["realTextureFileName"].asString();
    if (name.empty()) name = metadata["textureFileName"].asString();
    if (name.empty()) return withPngExtension(sheetPath);
    if (name[0] == '/') return name;
    return folderOf(sheetPath) + name;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) {
        // The clean-up is registered along with each creation, so an instance made after a
        // destruction is covered as well.
        instance = new SpriteFrameCache();
        // The cache goes with the director, before the scheduler its background work reports to.
        Director::atDestroy([] { SpriteFrameCache::destroyInstance(); });
    }
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return loadSheet(plist, "", nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadSheet(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    // Null has to stop here, since `loadSheet` would take it as a request to find the texture
    // itself.
    if (!texture) {
        log("SpriteFrameCache: no texture for sheet \"%s\"", plist.c_str());
        return false;
    }
    return loadSheet(plist, "", texture);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    auto sheet = sheets_.find(resolve(plist));
    if (sheet == sheets_.end()) return false;
    // Removing or replacing a single frame makes the sheet count as not loaded, so the next load
    // fills the gap. Names that another source held first were not recorded and do not matter
    // here.
    for (const auto& added : sheet->second) {
        auto cached = frames_.find(added.first);
        if (cached == frames_.end() || cached->second != added.second) return false;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A name already in use keeps its frame. Frames added this way belong to no sheet and stay
    // when sheets are removed.
    if (frame) insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The cache keeps its reference; a caller that holds the frame beyond its removal must retain
    // it.
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    // The entry goes before the release, so the map does not hold a pointer to a frame that the
    // release may destroy.
    frames_.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = sheets_.find(resolve(plist));
    if (sheet == sheets_.end()) return;
    SheetFrames added;
    // The record is moved out and erased first, so the loop below works on a list of its own.
    added.swap(sheet->second);
    sheets_.erase(sheet);
    for (const auto& entry : added) {
        auto cached = frames_.find(entry.first);
        // The pointer comparison spares a frame that was put under this name after the sheet's own
        // was removed.
        if (cached != frames_.end() && cached->second == entry.second) removeSpriteFrameByName(entry.first);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // Taken before the removal, which invalidates the iterator to the erased entry.
        auto next = std::next(it);
        // A count of 1 means that this entry is the last holder.
        if (it->second->referenceCount() == 1) removeSpriteFrameByName(it->first);
        it = next;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> dropped;
    // Both maps are empty before the first frame is released.
    dropped.swap(frames_);
    sheets_.clear();
    for (auto& entry : dropped) entry.second->release();
}

std::string SpriteFrameCache::resolve(const std::string& plist) const {
    return plist.empty() ? std::string() : FileUtility::getInstance()->fullPathForFilename(plist);
}

bool SpriteFrameCache::loadSheet(const std::string& plist, const std::string& textureFile, Texture* texture) {
    std::string sheetPath = resolve(plist);
    if (sheetPath.empty()) {
        log("SpriteFrameCache: cannot find sheet \"%s\"", plist.c_str());
        return false;
    }
    // Repeated loads end here without reading the sheet again; a texture passed with such a call
    // is not used.
    if (isSpriteFramesWithFileLoaded(sheetPath)) return true;
    PropertyValue sheet = PropertyList::readFile(sheetPath);
    if (!sheet["frames"].isDictionary()) {
        log("SpriteFrameCache: \"%s\" is not a sprite sheet", plist.c_str());
        return false;
    }
    if (!texture) {
        // A texture file given by the caller is passed on as written, not joined to the sheet's
        // folder.
        std::string texturePath = textureFile.empty() ? textureBesideSheet(sheetPath, sheet["metadata"]) : textureFile;
        texture = TextureCache::getInstance()->addImage(texturePath);
        if (!texture) {
            log("SpriteFrameCache: no texture \"%s\" for sheet \"%s\"", texturePath.c_str(), plist.c_str());
            return false;
        }
    }
    return addFramesOfSheet(sheetPath, sheet, texture);
}

bool SpriteFrameCache::addFramesOfSheet(const std::string& sheetPath, const PropertyValue& sheet, Texture* texture) {
    int format = sheet["metadata"]["format"].asInt(0);
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: sheet \"%s\" has unknown format %d", sheetPath.c_str(), format);
        return false;
    }
    // Created after the format check, so a rejected sheet leaves no record. An existing record is
    // extended when a partly removed sheet is loaded again.
    SheetFrames& added = sheets_[sheetPath];
    for (const auto& entry : sheet["frames"].entries()) {
        FrameRecord record = readFrame(entry.second, format);
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, record.rect, record.rotated, record.offset, record.originalSize);
        // The entry's own name goes through the same loop as its aliases, and they share one
        // frame.
        record.aliases.insert(record.aliases.begin(), entry.first);
        for (const std::string& name : record.aliases)
            if (insert(name, frame)) added[name] = frame;
    }
    return true;
}

bool SpriteFrameCache::insert(const std::string& name, SpriteFrame* frame) {
    if (frames_.count(name)) return false;
    // One reference per name: a frame with two aliases is retained three times, matching the one
    // release each removal by name makes.
    frame->retain();
    frames_[name] = frame;
    return true;
}

}  // namespace engine
