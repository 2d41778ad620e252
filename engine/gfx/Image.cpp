/*
 * Decodes PNG and JPEG bytes, or adopts raw pixels, into one RGBA buffer, and encodes that buffer
 * back to PNG. Every initialiser resets the picture first, so nothing of an earlier one remains,
 * and checks the size before it accepts pixels. PNG goes through libpng's simplified interface;
 * JPEG goes through libjpeg, whose errors come back by longjmp and are turned into an ordinary
 * false with a message. Failures pass through one helper that empties the picture and records the
 * reason.
 */
#include "engine/gfx/Image.h"

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"

namespace engine {
namespace {

constexpr std::size_t bytesPerPixel = 4;

// png_sig_cmp reads eight bytes, so the length is tested first.
bool hasPngSignature(const std::uint8_t* data, std::size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }

bool hasJpegSignature(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// What the JPEG reader hands back. It is plain data on purpose: the reader returns through
// longjmp on errors, which must not skip the destructor of anything it created itself.
struct JpegResult {
    // Points at the caller's vector, which may hold unfinished rows after an error; Image::fail
    // clears them.
    std::vector<std::uint8_t>* pixels = nullptr;
    int width = 0;
    int height = 0;
    char error[JMSG_LENGTH_MAX] = {};
};

struct JpegErrorManager {
    // Must stay the first member: abortJpeg casts the library's pointer to it back to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char* error;
};

// Serves as libjpeg's error_exit, which must not return: the message is saved, then control goes
// back to the setjmp in readJpeg.
[[noreturn]] void abortJpeg(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->error);
    std::longjmp(manager->jump, 1);
}

// A JPEG cut short decodes "successfully" into grey padding; that is a damaged file, so the
// premature-end warning is raised to an error. Other warnings are harmless and ignored.
void onJpegMessage(j_common_ptr info, int level) {
    // libjpeg gives warnings a negative level and trace messages zero or more.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) abortJpeg(info);
}

bool readJpeg(const std::uint8_t* data, std::size_t size, JpegResult& result) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    // The handlers must be in place before the decompressor is created, as creating it can already
    // report an error.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = abortJpeg;
    errors.base.emit_message = onJpegMessage;
    errors.error = result.error;
    // setjmp gives 0 when called directly; a later error arrives here again with 1, and the
    // decompressor's memory is freed.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // libjpeg does not convert these colour spaces to RGB, so they are refused here with a clear
    // message.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        std::snprintf(result.error, sizeof result.error, "CMYK pictures are not supported");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Checked from the header: starting the decompressor already allocates by the picture's
    // size (a whole-picture coefficient buffer for a progressive file).
    if (!Image::isAcceptableSize(info.image_width, info.image_height)) {
        std::snprintf(result.error, sizeof result.error, "picture of %ux%u is too large", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header is read, which chooses a default output colour space, and before the
    // start, which acts on it. The alpha bytes come out as 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output size is filled in by the start. A picture 3 pixels wide has a stride of 12, so
    // its row 2 begins at byte 24.
    std::size_t stride = info.output_width * bytesPerPixel;
    result.pixels->resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result.pixels->data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    result.width = static_cast<int>(info.output_width);
    result.height = static_cast<int>(info.output_height);
    // Finishing reads on to the end marker, so a file cut short after its last row can still fail
    // here, by way of the setjmp.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha 255 leaves
// the channel unchanged.
std::uint8_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// Undoes `premultiplied` up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, where
// 200 went in. At alpha 0 the colour is lost and 0 is returned; a channel greater than its alpha
// is capped at 255.
std::uint8_t straightened(std::uint8_t channel, std::uint8_t alpha) {
    if (alpha == 0) return 0;
    return static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size) {
    reset();
    if (!data || size == 0) return fail("no picture data");
    if (hasPngSignature(data, size)) return decodePng(data, size);
    if (hasJpegSignature(data, size)) return decodeJpeg(data, size);
    return fail("not a PNG or JPEG picture");
}

bool Image::initWithImageFile(const std::string& path) {
    FileUtility* files = FileUtility::getInstance();
    if (initWithImageData(files->getDataFromFile(path))) return true;
    // The file utility has logged a file it could not find; anything else is the picture's fault.
    if (files->isFileExist(path)) log("Image: cannot decode \"%s\": %s", path.c_str(), error_.c_str());
    return false;
}

// The alpha argument only records which form the pixels are in; nothing is converted.
bool Image::initWithRgbaData(std::vector<std::uint8_t> pixels, int width, int height, bool premultipliedAlpha) {
    reset();
    if (!acceptDimensions(width, height)) return false;
    // The cast comes first so that the product is computed as a size_t. A 2 × 3 picture needs
    // exactly 24 bytes.
    if (pixels.size() != static_cast<std::size_t>(width) * height * bytesPerPixel)
        return fail("pixel data does not match the size");
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    hasAlpha_ = true;
    premultiplied_ = premultipliedAlpha;
    fileType_ = FileType::Raw;
    return true;
}

Colour4 Image::getPixel(int x, int y) const {
    // The last test is for a picture after `releasePixels`, which still has its size but no
    // pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {0, 0, 0, 0};
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<std::uint8_t> Image::encodePng() const {
    if (!isValid() || pixels_.empty()) return {};
    std::vector<std::uint8_t> source = straightPixels();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t length = 0;
    // This first call only measures how many bytes are needed. The row stride of 0 means rows
    // packed without gaps.
    if (!png_image_write_get_memory_size(image, length, 0, source.data(), 0, nullptr)) {
        log("Image: cannot encode PNG: %s", image.message);
        return {};
    }
    std::vector<std::uint8_t> encoded(length);
    if (!png_image_write_to_memory(&image, encoded.data(), &length, 0, source.data(), 0, nullptr)) {
        log("Image: cannot encode PNG: %s", image.message);
        return {};
    }
    encoded.resize(length);
    return encoded;
}

bool Image::saveToPngFile(const std::string& path) const {
    // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
    // existing file untouched.
    std::vector<std::uint8_t> encoded = encodePng();
    if (encoded.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // Closing flushes the last bytes, so a full disk may show only now; the stream is tested
    // afterwards for that reason.
    out.close();
    if (!out) {
        log("Image: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

void Image::releasePixels() {
    // Clearing alone keeps the memory allocated; the shrink asks for it to be given back.
    pixels_.clear();
    pixels_.shrink_to_fit();
}

// Returns false so that callers can fail and return in one statement.
bool Image::fail(const std::string& error) {
    pixels_.clear();
    width_ = height_ = 0;
    error_ = error;
    return false;
}

bool Image::decodePng(const std::uint8_t* data, std::size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // The simplified reader frees its own state whenever it reports a failure.
    if (!png_image_begin_read_from_memory(&image, data, size)) return fail(std::string("PNG: ") + image.message);
    // The size is known from the header, before the pixels are allocated. The error is already
    // recorded by the check, but the reader's state must be freed by hand because reading stops
    // halfway.
    if (!acceptDimensions(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    // Must be read before the next line replaces the file's own format. With RGBA requested, a
    // picture without alpha gets 255 in every alpha byte.
    hasAlpha_ = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    pixels_.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr))
        return fail(std::string("PNG: ") + image.message);
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    fileType_ = FileType::Png;
    if (hasAlpha_) premultiply();
    return true;
}

bool Image::decodeJpeg(const std::uint8_t* data, std::size_t size) {
    JpegResult result;
    result.pixels = &pixels_;
    // JPEG has no alpha, so both alpha flags stay false as `reset` left them.
    if (!readJpeg(data, size, result)) return fail(std::string("JPEG: ") + result.error);
    width_ = result.width;
    height_ = result.height;
    fileType_ = FileType::Jpeg;
    return true;
}

bool Image::acceptDimensions(long width, long height) {
    if (width <= 0 || height <= 0) return fail("picture has no pixels");
    if (!isAcceptableSize(width, height)) return fail("picture is too large");
    return true;
}

void Image::premultiply() {
    // The alpha byte itself is left alone, as `straightPixels` needs it to undo this.
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += bytesPerPixel) {
        std::uint8_t alpha = pixels_[i + 3];
        for (std::size_t c = 0; c < 3; ++c) pixels_[i + c] = premultiplied(pixels_[i + c], alpha);
    }
    premultiplied_ = true;
}

std::vector<std::uint8_t> Image::straightPixels() const {
    // Works on a copy, so encoding leaves the stored pixels premultiplied.
    std::vector<std::uint8_t> straight = pixels_;
    if (!premultiplied_) return straight;
    for (std::size_t i = 0; i + 3 < straight.size(); i += bytesPerPixel) {
        std::uint8_t alpha = straight[i + 3];
        for (std::size_t c = 0; c < 3; ++c) straight[i + c] = straightened(straight[i + c], alpha);
    }
    return straight;
}

void Image::reset() {
    width_ = height_ = 0;
    pixels_.clear();
    hasAlpha_ = false;
    premultiplied_ = false;
    fileType_ = FileType::Unknown;
    error_.clear();
}

}  // namespace engine
