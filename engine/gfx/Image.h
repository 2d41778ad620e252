#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// A decoded picture: RGBA8888 pixels, rows from the top, four bytes a pixel.
//
// PNG and JPEG files are recognised by their signature, not by their name. A picture whose
// file has an alpha channel (or a transparent colour) is premultiplied at decode time, so
// drawing it with (one, one minus source alpha) blends correctly; `hasPremultipliedAlpha`
// tells which form the pixels are in. Opaque pictures are left straight. Encoding writes
// straight (non-premultiplied) alpha, as PNG requires.
//
// Decoding is safe on any thread: an image touches nothing shared.
class Image {
public:
    // The file format an image was decoded from.
    enum class FileType { Unknown, Png, Jpeg, Raw };

    // The largest width or height accepted: the texture size the phone GPUs the game runs on
    // support. Larger pictures are refused from their header, before any pixel is allocated.
    static constexpr int maxSide = 8192;
    // The most pixels a picture may have (those of 4096 × 4096, 64 MiB decoded), so that a file of
    // a few hundred bytes cannot ask for gigabytes within the side limit either.
    static constexpr long long maxPixels = 4096LL * 4096;
    // True for a size the limits accept.
    static bool isAcceptableSize(long long width, long long height) {
        return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
    }

    Image() = default;

    // Decodes a PNG or JPEG held in memory. On failure the image is empty and `getError` says why.
    bool initWithImageData(const std::uint8_t* data, std::size_t size);
    bool initWithImageData(const std::vector<std::uint8_t>& bytes) {
        return initWithImageData(bytes.data(), bytes.size());
    }
    // Reads the file through the file utility (so its decode hook applies) and decodes it.
    bool initWithImageFile(const std::string& path);
    // Adopts raw RGBA8888 pixels, rows from the top; `pixels` must hold width × height × 4 bytes.
    bool initWithRgbaData(std::vector<std::uint8_t> pixels, int width, int height, bool premultiplied);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Size getSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<std::uint8_t>& getData() const { return pixels_; }
    std::size_t getDataLength() const { return pixels_.size(); }
    // True when the source had an alpha channel or a transparent colour.
    bool hasAlpha() const { return hasAlpha_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    FileType getFileType() const { return fileType_; }
    // True once pixels are held.
    bool isValid() const { return width_ > 0 && height_ > 0; }
    // Why the last initialisation failed; empty after a success.
    const std::string& getError() const { return error_; }

    // The pixel at column x, row y (row 0 at the top), as stored; transparent black outside.
    Colour4 getPixel(int x, int y) const;

    // The picture as PNG bytes with straight alpha; empty when the image is empty or encoding fails.
    std::vector<std::uint8_t> encodePng() const;
    // Writes the picture as a PNG file; false (with a log line) when it cannot be written.
    bool saveToPngFile(const std::string& path) const;

    // Drops the pixels (the size and flags stay), for owners that no longer need them.
    void releasePixels();

private:
    bool fail(const std::string& error);
    bool decodePng(const std::uint8_t* data, std::size_t size);
    bool decodeJpeg(const std::uint8_t* data, std::size_t size);
    bool acceptDimensions(long width, long height);
    void premultiply();
    std::vector<std::uint8_t> straightPixels() const;
    void reset();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool hasAlpha_ = false;
    bool premultiplied_ = false;
    FileType fileType_ = FileType::Unknown;
    std::string error_;
};

}  // namespace engine
