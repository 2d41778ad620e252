/*
 * Writes picture files and sprite sheets for tests to load. A sheet starts as a list of frames:
 * their areas give the picture's size, each area is painted in its frame's colour, and the same
 * frames are then described in a property list in the chosen format. Picture and description share
 * the geometry helpers, so they agree on where a frame lies. Missing folders are made on the way,
 * and a file that cannot be written throws.
 */
#include "support/PictureFixtures.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/gfx/Image.h"

namespace testing_support {
namespace {

using engine::Colour4;
using engine::Rect;
using engine::Size;

// The path of a file in a folder, with every folder on the way made.
std::string joined(const std::string& folder, const std::string& name) {
    std::filesystem::path path = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

// Paints 4 bytes per pixel, rows from the top. The right and bottom edges are left out, and
// fractions are cut off. Nothing is clipped, so the region must lie inside the picture.
void paint(std::vector<std::uint8_t>& pixels, int width, const Rect& region, Colour4 colour) {
    for (int y = static_cast<int>(region.minY()); y < static_cast<int>(region.maxY()); ++y) {
        for (int x = static_cast<int>(region.minX()); x < static_cast<int>(region.maxX()); ++x) {
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }
    }
}

void savePng(const std::string& path, std::vector<std::uint8_t> pixels, int width, int height) {
    engine::Image image;
    if (!image.initWithRgbaData(std::move(pixels), width, height, false) || !image.saveToPngFile(path))
        throw std::runtime_error("cannot write test picture " + path);
}

// The region a frame covers on the sheet's picture.
Rect areaOnPicture(const SheetFrame& frame) {
    if (!frame.rotated) return frame.rect;
    // `rect` keeps the upright size even for a rotated frame, so the sides are swapped here: a 10
    // by 20 frame covers 20 by 10 on the picture.
    return Rect(frame.rect.origin, Size(frame.rect.size.height, frame.rect.size.width));
}

// A default size stands for an untrimmed frame, whose source is as large as its region.
Size sourceSizeOf(const SheetFrame& frame) { return frame.sourceSize == Size() ? frame.rect.size : frame.sourceSize; }

std::string number(float value) {
    char text[32];
    // Whole numbers come out without decimals (12 as "12") and 0.5 as "0.5". Only six significant
    // digits are kept, so coordinates should stay below a million.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string pointText(float x, float y) { return "{" + number(x) + "," + number(y) + "}"; }

// Gives nested braces, origin first: "{{0,0},{10,20}}".
std::string rectText(const Rect& rect) {
    return "{" + pointText(rect.origin.x, rect.origin.y) + "," + pointText(rect.size.width, rect.size.height) + "}";
}

// The value must already carry its tags. Neither key nor value is escaped, so names must be free
// of XML's special characters.
std::string entry(const std::string& key, const std::string& valueXml) {
    return "      <key>" + key + "</key>" + valueXml + "\n";
}

std::string stringValue(const std::string& text) { return "<string>" + text + "</string>"; }
std::string realValue(float value) { return "<real>" + number(value) + "</real>"; }
std::string boolValue(bool value) { return value ? "<true/>" : "<false/>"; }

// The untrimmed picture's rectangle that the region fills, from its top-left corner.
Rect colourRect(const SheetFrame& frame) {
    Size source = sourceSizeOf(frame);
    // The offset runs from the centre of the source with y upwards, while this rectangle counts
    // from the top, so y is subtracted. A 10 by 10 region in a 20 by 20 source with offset (2, 3)
    // starts at (5 + 2, 5 - 3) = (7, 2).
    return Rect((source.width - frame.rect.size.width) / 2 + frame.offset.x,
                (source.height - frame.rect.size.height) / 2 - frame.offset.y, frame.rect.size.width,
                frame.rect.size.height);
}

std::string frameBody(const SheetFrame& frame, int format) {
    Size source = sourceSizeOf(frame);
    // Format 0 has a plain number for each value and carries neither rotation nor aliases. The
    // original height is written negated, so a source 20 high gives -20.
    if (format == 0) {
        return entry("x", realValue(frame.rect.origin.x)) + entry("y", realValue(frame.rect.origin.y)) +
               entry("width", realValue(frame.rect.size.width)) + entry("height", realValue(frame.rect.size.height)) +
               entry("offsetX", realValue(frame.offset.x)) + entry("offsetY", realValue(frame.offset.y)) +
               entry("originalWidth", realValue(source.width)) + entry("originalHeight", realValue(-source.height));
    }
    // Format 3 has key names of its own and is the one form that lists aliases. The rectangle
    // holds the upright size, so a reader needs the rotated flag to find the real area.
    if (format == 3) {
        std::string aliases = "<array>";
        for (const std::string& alias : frame.aliases) aliases += stringValue(alias);
        aliases += "</array>";
        return entry("aliases", aliases) +
               entry("spriteOffset", stringValue(pointText(frame.offset.x, frame.offset.y))) +
               entry("spriteSize", stringValue(pointText(frame.rect.size.width, frame.rect.size.height))) +
               entry("spriteSourceSize", stringValue(pointText(source.width, source.height))) +
               entry("textureRect", stringValue(rectText(frame.rect))) +
               entry("textureRotated", boolValue(frame.rotated));
    }
    std::string body = entry("frame", stringValue(rectText(frame.rect))) +
                       entry("offset", stringValue(pointText(frame.offset.x, frame.offset.y)));
    // Other formats that reach this point, such as 1, get no flag, so a rotated frame is painted
    // rotated but not described as such.
    if (format == 2) body += entry("rotated", boolValue(frame.rotated));
    return body + entry("sourceColorRect", stringValue(rectText(colourRect(frame)))) +
           entry("sourceSize", stringValue(pointText(source.width, source.height)));
}

Size pictureSize(const std::vector<SheetFrame>& frames) {
    // Starting at 1 by 1 keeps the picture valid for an empty list of frames.
    Size size(1, 1);
    for (const SheetFrame& frame : frames) {
        Rect area = areaOnPicture(frame);
        // The far edge counts, not the width: frames at 0 and 11 with widths 10 and 5 need 16
        // pixels.
        size.width = std::max(size.width, area.maxX());
        size.height = std::max(size.height, area.maxY());
    }
    return size;
}

std::string metadata(const SheetOptions& options, const std::string& textureName, Size picture) {
    std::string body = entry("format", "<integer>" + std::to_string(options.format) + "</integer>");
    // With this option the usual key names a different file, so a test can tell which of the two
    // keys a reader followed.
    if (options.realTextureFileName) {
        body += entry("realTextureFileName", stringValue(textureName));
        body += entry("textureFileName", stringValue("not-" + textureName));
    } else {
        body += entry("textureFileName", stringValue(textureName));
    }
    return body + entry("size", stringValue(pointText(picture.width, picture.height)));
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A stream that failed to open fails the write as well, so one check covers both.
    if (!out) throw std::runtime_error("cannot write test file " + path);
}

}  // namespace

std::string writePng(const std::string& folder, const std::string& name, int width, int height, Colour4 colour) {
    std::string path = joined(folder, name);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    paint(pixels, width, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), colour);
    savePng(path, std::move(pixels), width, height);
    return path;
}

std::string writeJpeg(const std::string& folder, const std::string& name, int width, int height, engine::Colour3 colour,
                      int quality) {
    std::string path = joined(folder, name);
    // The picture has one colour, so a single RGB row serves for all its lines.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = colour.r;
        row[x * 3 + 1] = colour.g;
        row[x * 3 + 2] = colour.b;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write test picture " + path);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before the compressor is created, since creation can
    // already report errors. The standard handler ends the program on a fatal one.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above, and they include a quality, so the
    // caller's quality has to be set after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Each jpeg_write_scanlines call moves `next_scanline` on, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    // Writes out the buffered rest of the picture, so it must come before the file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return path;
}

std::string writeSheet(const std::string& folder, const std::string& base, const std::vector<SheetFrame>& frames,
                       const SheetOptions& options) {
    std::string textureName = options.textureFileName.empty() ? base + ".png" : options.textureFileName;
    Size picture = pictureSize(frames);
    // Without the picture, the description still names it and gives its size, which lets a test
    // load a sheet whose texture is absent.
    if (options.writeTexture) {
        int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
        // Zeroed pixels leave the gaps between frames transparent.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
        // Painted in list order: where frames overlap, the later one shows.
        for (const SheetFrame& frame : frames) paint(pixels, width, areaOnPicture(frame), frame.colour);
        savePng(joined(folder, textureName), std::move(pixels), width, height);
    }
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const SheetFrame& frame : frames)
        xml += "    <key>" + frame.name + "</key>\n    <dict>\n" + frameBody(frame, options.format) + "    </dict>\n";
    xml += "  </dict>\n  <key>metadata</key>\n  <dict>\n" + metadata(options, textureName, picture) +
           "  </dict>\n</dict>\n</plist>\n";
    std::string path = joined(folder, base + ".plist");
    writeText(path, xml);
    return path;
}

// Lays the frames side by side along the top edge, in the order given; with `rotateEveryOther` the
// second, fourth and so on are rotated.
std::vector<SheetFrame> framesInRow(const std::vector<std::pair<std::string, Size>>& sizes, bool rotateEveryOther) {
    std::vector<SheetFrame> frames;
    float x = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SheetFrame frame(sizes[i].first, Rect(engine::Point(x, 0), sizes[i].second), rotateEveryOther && i % 2 == 1);
        // Advances by the width on the picture plus a gap of one pixel. For two 10 by 20 frames
        // with the second rotated, they start at 0 and 11, and a third would start at 11 + 20 + 1
        // = 32.
        x += areaOnPicture(frame).size.width + 1;
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace testing_support
