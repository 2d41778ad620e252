#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace testing_support {

// Writes a PNG of the given size filled with one colour (straight alpha) into a folder, made
// when missing; returns the file's full path.
std::string writePng(const std::string& folder, const std::string& name, int width, int height,
                     engine::Colour4 colour = {255, 255, 255, 255});

// Writes an opaque JPEG of the given size and colour; returns the file's full path.
std::string writeJpeg(const std::string& folder, const std::string& name, int width, int height,
                      engine::Colour3 colour = {255, 255, 255}, int quality = 95);

// One frame of a sprite sheet to write.
struct SheetFrame {
    SheetFrame(std::string frameName, engine::Rect region, bool storedRotated = false, engine::Point trimOffset = {},
               engine::Size untrimmedSize = {})
        : name(std::move(frameName)),
          rect(region),
          rotated(storedRotated),
          offset(trimOffset),
          sourceSize(untrimmedSize) {}

    std::string name;
    // The region on the sheet's picture: pixels from its top-left corner, upright size. A
    // rotated region covers rect.height × rect.width pixels of the picture.
    engine::Rect rect;
    bool rotated = false;
    // From the centre of the untrimmed picture to the centre of the region, y upwards.
    engine::Point offset;
    // The untrimmed size; an empty size means the region's own size.
    engine::Size sourceSize;
    // More names for the same frame (written by format 3 only).
    std::vector<std::string> aliases;
    // The paint of the region in the sheet's picture.
    engine::Colour4 colour{255, 255, 255, 255};
};

// How a sheet is written.
struct SheetOptions {
    // 0 to 3: the property-list sprite-sheet formats.
    int format = 2;
    // The picture's name beside the sheet; empty means the sheet's base name with ".png".
    std::string textureFileName;
    // Writes the name under "realTextureFileName" (as well as a wrong "textureFileName").
    bool realTextureFileName = false;
    // False leaves the picture unwritten (for sheets whose texture is missing).
    bool writeTexture = true;
};

// Writes "<base>.plist" and its picture into a folder; returns the sheet's full path.
std::string writeSheet(const std::string& folder, const std::string& base, const std::vector<SheetFrame>& frames,
                       const SheetOptions& options = {});

// Frames of the given names and sizes laid out in a row from the left, untrimmed, one pixel
// apart; with `rotateEveryOther`, the second, fourth, ... frame is stored rotated.
std::vector<SheetFrame> framesInRow(const std::vector<std::pair<std::string, engine::Size>>& sizes,
                                    bool rotateEveryOther = false);

}  // namespace testing_support
