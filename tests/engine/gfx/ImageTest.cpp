/*
 * Tests decoding PNG and JPEG data to RGBA pixels, encoding them back to PNG, and refusing damaged
 * or oversized input. Good pictures come from the shared writers or from libpng directly; bad ones
 * are made by cutting, flipping or patching the bytes of good ones. Most tests load such bytes
 * into an Image, by file name or from memory, then check size, pixels, alpha flags or the error.
 * Pixels of pictures with alpha are expected premultiplied after decoding, so many expected values
 * are colour * alpha / 255.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GfxFixture.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "support/PictureFixtures.h"

namespace gfx_test {
namespace {

using engine::Colour4;
using engine::Image;

// PNG bytes of one colour in any of the simplified writer's formats.
std::vector<unsigned char> encodeUniformPng(png_uint_32 format, int width, int height,
                                            const std::vector<unsigned char>& pixel) {
    png_image image;
    // libpng's simplified interface expects a zeroed structure with the version filled in before
    // use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    std::vector<unsigned char> pixels;
    // pixel must hold as many bytes as the format has channels: one for grey, two for grey with
    // alpha, three for RGB, four for RGBA. The rows are packed tightly, which the row stride of 0
    // below tells libpng.
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    png_alloc_size_t size = 0;
    // The first call only measures, and being a macro it takes image and size without an address.
    // The second writes and sets size to the bytes used, to which the buffer is then trimmed.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr));
    std::vector<unsigned char> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// Each channel may differ by up to tolerance, the limit included.
void expectNear(const Colour4& actual, const Colour4& expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << actual;
}

class ImageTest : public GfxFixture {};

TEST_F(ImageTest, DecodesAPngFileThroughTheSearchPaths) {
    testing_support::writePng(folder(), "pics/red.png", 7, 5, {255, 0, 0, 255});
    Image image;
    ASSERT_TRUE(image.initWithImageFile("pics/red.png")) << image.getError();
    EXPECT_EQ(image.getWidth(), 7);
    EXPECT_EQ(image.getHeight(), 5);
    // Four bytes per pixel: 7 * 5 * 4 = 140.
    EXPECT_EQ(image.getDataLength(), 7u * 5 * 4);
    EXPECT_EQ(image.getFileType(), Image::FileType::Png);
    EXPECT_EQ(image.getPixel(0, 0), Colour4(255, 0, 0, 255));
    // The last pixel of the last row, which a wrong row length would miss.
    EXPECT_EQ(image.getPixel(6, 4), Colour4(255, 0, 0, 255));
    EXPECT_TRUE(image.getError().empty());
}

TEST_F(ImageTest, PremultipliesPicturesWithAlpha) {
    testing_support::writePng(folder(), "glass.png", 2, 2, {200, 100, 50, 128});
    Image image;
    ASSERT_TRUE(image.initWithImageFile("glass.png"));
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    // Each colour is scaled by 128 / 255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1,
    // rounded to 100, 50 and 25. Alpha itself stays as it was.
    EXPECT_EQ(image.getPixel(1, 1), Colour4(100, 50, 25, 128));
}

// One source layout: pixel holds the channels in the order of format, expected the decoded RGBA
// value. hasAlpha also stands for the premultiplied flag, as the two must agree.
struct PngLayoutCase {
    const char* name;
    png_uint_32 format;
    std::vector<unsigned char> pixel;
    Colour4 expected;
    bool hasAlpha;
};

class PngLayoutTest : public ImageTest, public ::testing::WithParamInterface<PngLayoutCase> {};

// Grey is copied to all three colours, and a layout without alpha gets 255. Grey 200 with alpha 0
// premultiplies to 0. The Rgba case is fully opaque and still reports alpha, so the flag follows
// the channel and not the values in it.
TEST_P(PngLayoutTest, EveryColourTypeBecomesRgba8888) {
    const PngLayoutCase& layout = GetParam();
    Image image;
    ASSERT_TRUE(image.initWithImageData(encodeUniformPng(layout.format, 3, 2, layout.pixel))) << image.getError();
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getPixel(2, 1), layout.expected);
    EXPECT_EQ(image.hasAlpha(), layout.hasAlpha);
    EXPECT_EQ(image.hasPremultipliedAlpha(), layout.hasAlpha);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PngLayoutTest,
    ::testing::Values(PngLayoutCase{"Grey", PNG_FORMAT_GRAY, {90}, {90, 90, 90, 255}, false},
                      PngLayoutCase{"GreyAlpha", PNG_FORMAT_GA, {200, 0}, {0, 0, 0, 0}, true},
                      PngLayoutCase{"Rgb", PNG_FORMAT_RGB, {10, 20, 30}, {10, 20, 30, 255}, false},
                      PngLayoutCase{"Rgba", PNG_FORMAT_RGBA, {10, 20, 30, 255}, {10, 20, 30, 255}, true}),
    [](const ::testing::TestParamInfo<PngLayoutCase>& info) { return std::string(info.param.name); });

TEST_F(ImageTest, DecodesAJpegFile) {
    testing_support::writeJpeg(folder(), "photo.jpg", 16, 8, {0, 128, 255});
    Image image;
    ASSERT_TRUE(image.initWithImageFile("photo.jpg")) << image.getError();
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 8);
    EXPECT_EQ(image.getFileType(), Image::FileType::Jpeg);
    EXPECT_FALSE(image.hasAlpha());
    EXPECT_FALSE(image.hasPremultipliedAlpha());
    // JPEG is lossy, so the colour is compared with some slack.
    expectNear(image.getPixel(8, 4), {0, 128, 255, 255}, 4);
}

TEST_F(ImageTest, RecognisesTheFormatBySignatureNotByName) {
    std::string jpeg = testing_support::writeJpeg(folder(), "photo.jpg", 4, 4);
    // JPEG bytes under a .png name: the content has to decide which decoder runs.
    writeBytes("misnamed.png", readBytes(jpeg));
    Image image;
    ASSERT_TRUE(image.initWithImageFile("misnamed.png"));
    EXPECT_EQ(image.getFileType(), Image::FileType::Jpeg);
}

struct BrokenPictureCase {
    const char* name;
    // Gets both good encodings and returns the damaged bytes. As a plain function pointer it
    // accepts lambdas that capture nothing.
    std::vector<unsigned char> (*make)(const std::vector<unsigned char>& png, const std::vector<unsigned char>& jpeg);
};

std::vector<unsigned char> firstHalf(const std::vector<unsigned char>& bytes) {
    return {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)};
}

class BrokenPictureTest : public ImageTest, public ::testing::WithParamInterface<BrokenPictureCase> {};

// The damage is tried at three levels: Image fails and holds no data, Texture refuses that image,
// and the texture cache returns null without keeping an entry. The file is called broken.png even
// for JPEG bytes, and the log has to name it.
TEST_P(BrokenPictureTest, FailsCleanlyWithAReason) {
    std::vector<unsigned char> png = readBytes(testing_support::writePng(folder(), "good.png", 40, 40));
    std::vector<unsigned char> jpeg = readBytes(testing_support::writeJpeg(folder(), "good.jpg", 40, 40));
    writeBytes("broken.png", GetParam().make(png, jpeg));

    Image image;
    EXPECT_FALSE(image.initWithImageFile("broken.png"));
    EXPECT_FALSE(image.isValid());
    EXPECT_TRUE(image.getData().empty());
    EXPECT_EQ(engine::Texture::createWithImage(image), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("broken.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_FALSE(logLinesWith("broken.png").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BrokenPictureTest,
    ::testing::Values(BrokenPictureCase{"Empty", [](const auto&, const auto&) { return std::vector<unsigned char>(); }},
                      BrokenPictureCase{"Text",
                                        [](const auto&, const auto&) {
                                            std::string text = "not a picture at all";
                                            return std::vector<unsigned char>(text.begin(), text.end());
                                        }},
                      BrokenPictureCase{"PngSignatureOnly",
                                        [](const auto& png, const auto&) {
                                            // A PNG signature is 8 bytes long, so the file is
                                            // recognised but has no header.
                                            return std::vector<unsigned char>(png.begin(), png.begin() + 8);
                                        }},
                      BrokenPictureCase{"TruncatedPng", [](const auto& png, const auto&) { return firstHalf(png); }},
                      BrokenPictureCase{"TruncatedJpeg", [](const auto&, const auto& jpeg) { return firstHalf(jpeg); }},
                      BrokenPictureCase{"PngWithGarbageData",
                                        [](const auto& png, const auto&) {
                                            std::vector<unsigned char> bytes = png;
                                            // The first 40 bytes cover the signature and the whole
                                            // header chunk, which ends at byte 33, so the size
                                            // still reads correctly and the failure comes later.
                                            // The XOR with a non-zero value changes each byte from
                                            // there on.
                                            for (std::size_t i = 40; i < bytes.size(); ++i) bytes[i] ^= 0xA5;
                                            return bytes;
                                        }}),
    [](const ::testing::TestParamInfo<BrokenPictureCase>& info) { return std::string(info.param.name); });

TEST_F(ImageTest, RefusesPicturesLargerThanTheLimitBeforeAllocating) {
    // A single row one pixel over the side limit, which is cheap to encode for real and so needs
    // no patched header.
    std::vector<unsigned char> huge = encodeUniformPng(PNG_FORMAT_GRAY, Image::maxSide + 1, 1, {0});
    Image image;
    EXPECT_FALSE(image.initWithImageData(huge));
    EXPECT_EQ(image.getError(), "picture is too large");
}

// The CRC-32 of PNG chunks (ISO 3309), so a patched header still passes libpng's check.
std::uint32_t pngCrc(const unsigned char* bytes, std::size_t length) {
    // The register starts as all ones and is inverted at the end, so an empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied exactly when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Overwrites width bytes from at on, highest byte first: 16384 (0x4000) in two bytes becomes 0x40,
// 0x00. The bytes must already exist, and higher bits that do not fit are dropped.
void putBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * (width - 1 - i)));
}

// A small PNG whose header claims another size: the IHDR chunk follows the 8-byte signature.
std::vector<unsigned char> pngClaiming(std::vector<unsigned char> png, std::uint32_t width, std::uint32_t height) {
    // After the signature come 4 bytes of chunk length and 4 of type, which puts the width at 16
    // and the height at 20.
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    // The checksum covers the type and 13 data bytes, 17 in all from byte 12, and is stored right
    // behind them at 29. It has to be computed after both sizes are patched.
    putBigEndian(png, 29, pngCrc(png.data() + 12, 17), 4);
    return png;
}

// A small JPEG whose frame header (SOF0) claims another size.
std::vector<unsigned char> jpegClaiming(std::vector<unsigned char> jpeg, std::uint32_t width, std::uint32_t height) {
    // The scan starts behind the two-byte start marker. The bound keeps the last byte written, i +
    // 8, inside the data.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Behind the marker come two length bytes and one precision byte, so the height is at
            // i + 5 and the width at i + 7. The height comes first, unlike in PNG, and each has
            // two bytes, so 65535 is the largest claim possible.
            putBigEndian(jpeg, i + 5, height, 2);
            putBigEndian(jpeg, i + 7, width, 2);
            return jpeg;
        }
    }
    // Marks the test as failed but carries on, returning the bytes unpatched.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// A picture of a few hundred bytes that declares a huge size is refused from its header alike
// for both formats, before the decoder allocates anything by that size.
TEST_F(ImageTest, APictureDeclaringASizeOverTheLimitIsRefusedFromItsHeader) {
    std::vector<unsigned char> png = encodeUniformPng(PNG_FORMAT_RGBA, 8, 8, {1, 2, 3, 255});
    std::vector<unsigned char> jpeg = readBytes(testing_support::writeJpeg(folder(), "small.jpg", 8, 8));
    const auto side = static_cast<std::uint32_t>(Image::maxSide);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The cases cross the limits separately: one side just past maxSide with the other small, or
    // sides that are each allowed but multiply to too many pixels, such as 4097 * 4096 = 16781312.
    const Case cases[] = {
        {"PNG 16384 x 16384", pngClaiming(png, 16384, 16384)},
        {"PNG one column too wide", pngClaiming(png, side + 1, 8)},
        {"JPEG 16384 x 16384", jpegClaiming(jpeg, 16384, 16384)},
        {"JPEG one row too tall", jpegClaiming(jpeg, 8, side + 1)},
        {"PNG within each side but over the pixel count", pngClaiming(png, side, side)},
        {"JPEG within each side but over the pixel count", jpegClaiming(jpeg, 4097, 4096)},
        {"JPEG 65500 x 65500", jpegClaiming(jpeg, 65500, 65500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Confirms that the input is small, so the size refused can only come from the header.
        EXPECT_LT(c.bytes.size(), 1024u);
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes));
        EXPECT_NE(image.getError().find("too large"), std::string::npos) << image.getError();
        EXPECT_TRUE(image.getData().empty());
    }
}

TEST_F(ImageTest, EncodedPngDecodesToTheSamePixels) {
    // Straight pixels with opaque, clear and half-clear values.
    std::vector<unsigned char> straight;
    // Alpha runs through 255, 0, 128 as i counts up, and the red value ends at 23 * 10 = 230,
    // within a byte.
    for (int i = 0; i < 6 * 4; ++i) {
        auto alpha = static_cast<unsigned char>(i % 3 == 0 ? 255 : i % 3 == 1 ? 0 : 128);
        straight.insert(straight.end(), {static_cast<unsigned char>(i * 10), 77, 200, alpha});
    }
    Image source;
    ASSERT_TRUE(source.initWithRgbaData(straight, 6, 4, false));

    Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(source.encodePng()));
    ASSERT_EQ(decoded.getWidth(), 6);
    ASSERT_EQ(decoded.getHeight(), 4);
    Image expected;
    // Loaded with false, the pixels stay straight, so getPixel returns the inputs from which the
    // premultiplied result is worked out below.
    ASSERT_TRUE(expected.initWithRgbaData(straight, 6, 4, false));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            Colour4 s = expected.getPixel(x, y);
            // Adding 127 before dividing rounds to nearest: 77 at alpha 128 is 9856, plus 127 is
            // 9983, and / 255 gives 39, where plain division would give 38.
            auto times = [&](unsigned char c) { return static_cast<unsigned char>((c * s.a + 127) / 255); };
            EXPECT_EQ(decoded.getPixel(x, y), Colour4(times(s.r), times(s.g), times(s.b), s.a)) << x << "," << y;
        }
    }
}

TEST_F(ImageTest, PremultipliedPixelsSurviveASaveAndLoad) {
    testing_support::writePng(folder(), "glass.png", 3, 3, {240, 120, 60, 100});
    Image first;
    ASSERT_TRUE(first.initWithImageFile("glass.png"));
    ASSERT_TRUE(first.saveToPngFile(folder() + "copy.png"));
    Image second;
    ASSERT_TRUE(second.initWithImageFile("copy.png"));
    // The loaded red is 240 * 100 / 255 = 94. Saving has to turn it back to straight colour, or
    // loading would multiply again and give 37. Rounding both ways may cost one step.
    expectNear(second.getPixel(1, 1), first.getPixel(1, 1), 1);
}

TEST_F(ImageTest, SavingWhereNoFolderIsReportsFailure) {
    testing_support::writePng(folder(), "a.png", 2, 2);
    Image image;
    ASSERT_TRUE(image.initWithImageFile("a.png"));
    // Saving does not create folders, so this has to return false and log the path.
    EXPECT_FALSE(image.saveToPngFile(folder() + "missing/folder/a.png"));
    EXPECT_FALSE(logLinesWith("missing/folder/a.png").empty());
    // An image that was never loaded encodes to no bytes at all.
    EXPECT_TRUE(Image().encodePng().empty());
}

class DecodeHookTest : public ImageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DecodeHookTest, PictureReadsPassThroughTheDecodeRoutine) {
    std::vector<unsigned char> bytes = readBytes(testing_support::writePng(folder(), "plain.png", 5, 3));
    // XOR with the same value twice restores the bytes, so the routine below undoes this when it
    // is given 0x5A. Left scrambled, the file has no valid PNG signature.
    for (unsigned char& byte : bytes) byte ^= 0x5A;
    writeBytes("scrambled.png", bytes);
    engine::FileUtility* files = engine::FileUtility::getInstance();
    // The routine works in place on the bytes read and gets their count by pointer; here the count
    // stays the same.
    files->setDataDecodeFunction([](const std::string&, unsigned char* data, long* size, int param) {
        for (long i = 0; i < *size; ++i) data[i] ^= static_cast<unsigned char>(param);
    });
    bool enabled = GetParam();
    // Setting the routine is not enough: it applies once enabled for the extension, and the number
    // given here arrives as param. The false case shows that the file then reaches the decoder as
    // it is.
    if (enabled) files->enableDataDecode("png", 0x5A);

    Image image;
    EXPECT_EQ(image.initWithImageFile("scrambled.png"), enabled);
    // After a failed load the width is 0.
    EXPECT_EQ(image.getWidth(), enabled ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(HookEnabled, DecodeHookTest, ::testing::Bool());

}  // namespace
}  // namespace gfx_test
