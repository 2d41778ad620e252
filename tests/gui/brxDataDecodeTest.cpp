/*
 * Checks the routine that restores scrambled asset data in place. Data that end in a fixed tag are
 * unscrambled with the low byte of the code and shortened by the tag; other data keep their bytes
 * and size. The first tests call the routine and its plist variant on plain buffers. The last ones
 * install it in the file utility, which runs it by file extension, and load real pictures through
 * it.
 */
#include <gtest/gtest.h>

#include "engine/fs/FileUtility.h"
#include "engine/gfx/Image.h"
#include "foundation/AssetPipeline.h"
#include "guilib/Classes/gui/brxDataDecode.h"
#include "support/PictureFixtures.h"
#include "support/TempFolder.h"

namespace {

// Iterators cannot become a list of bytes, so the braces pick the range constructor and copy the
// text.
std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Runs the routine over a copy and returns what the file utility would keep.
std::string decode(const std::string& file, int code) {
    std::vector<unsigned char> data = bytesOf(file);
    long size = static_cast<long>(data.size());
    brx_DataDecodeFun("any.png", data.data(), &size, code);
    // The routine lowers the size but cannot shrink the vector, so only the first size bytes
    // belong to the result.
    return std::string(data.begin(), data.begin() + size);
}

// Built from an explicit length, so a zero byte within the tag would not cut it short.
const std::string tag(AssetPipeline::kScrambleTag, AssetPipeline::kScrambleTagSize);

TEST(brxDataDecodeTest, RestoresScrambledDataAndLeavesEverythingElse) {
    struct Case {
        const char* what;
        std::string file;
        int code;
        std::string expected;
    };
    const std::string picture = "\x89PNG\r\n\x1a\n some picture bytes";
    // 0x7734 and 0x34 share the low byte 0x34, so one undoes the other. With 0x100 the low byte is
    // 0: the bytes stay as they are and only the tag goes.
    const Case cases[] = {
        {"plain data keeps its bytes", picture, AssetPipeline::kScrambleKey, picture},
        {"scrambled data comes back", brx_ScrambleData(picture, 0x1234), 0x1234, picture},
        {"only the low byte scrambles", brx_ScrambleData(picture, 0x34), 0x7734, picture},
        {"exactly the tag gives nothing", tag, 9, ""},
        {"shorter than the tag is left alone", tag.substr(1), 9, tag.substr(1)},
        {"low byte 0 still cuts the tag", picture + tag, 0x100, picture},
        {"a tag with one byte off is no tag", picture + tag.substr(0, 11) + "x", 9, picture + tag.substr(0, 11) + "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.file, c.code), c.expected) << c.what;
}

TEST(brxDataDecodeTest, PlistVariantEndsRestoredTextWithATerminator) {
    std::string text = "<plist/>";
    std::vector<unsigned char> data = bytesOf(brx_ScrambleData(text, 77));
    long size = static_cast<long>(data.size());
    brx_DataDecodeFun_plist("a.plist", data.data(), &size, 77);
    ASSERT_EQ(size, static_cast<long>(text.size()));
    // The string is read up to a zero byte that the vector does not get from bytesOf. The routine
    // must have written it just past the restored text, where the tag has left room, and the size
    // does not count it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data())), text);
}

// Through the file utility: a scrambled picture decodes like the plain one, by extension only.
class DecodeHookTest : public ::testing::Test {
protected:
    // Starts from a new file utility, so no search path or decoder of another test is in force.
    void SetUp() override {
        engine::FileUtility::destroyInstance();
        files = engine::FileUtility::getInstance();
        files->setResourceRoot(folder.path());
        files->setDataDecodeFunction(brx_DataDecodeFun);
        files->enableDataDecode("png", AssetPipeline::kScrambleKey);
        files->enableDataDecode("jpg", AssetPipeline::kScrambleKey);
    }
    // Removes the decoder and the root together with the instance, while the temporary folder
    // still exists.
    void TearDown() override { engine::FileUtility::destroyInstance(); }

    void writeScrambled(const std::string& from, const std::string& to) {
        std::string plain = folder.read(from);
        folder.write(to, brx_ScrambleData(plain, AssetPipeline::kScrambleKey));
    }

    testing_support::TempFolder folder;
    engine::FileUtility* files = nullptr;
};

TEST_F(DecodeHookTest, ScrambledPictureLoadsLikeThePlainOneAndCaseMatters) {
    testing_support::writePng(folder.path(), "plain.png", 6, 4, {10, 200, 30, 255});
    writeScrambled("plain.png", "scrambled.png");
    // The same bytes as in the file before, so a different outcome can come only from the
    // extension.
    writeScrambled("plain.png", "upper.PNG");

    engine::Image plain, scrambled, upper;
    ASSERT_TRUE(plain.initWithImageFile("plain.png"));
    ASSERT_TRUE(scrambled.initWithImageFile("scrambled.png"));
    EXPECT_EQ(scrambled.getWidth(), 6);
    // Comparing a pixel shows that the picture's content came back, not just its header.
    EXPECT_EQ(scrambled.getPixel(2, 2), plain.getPixel(2, 2));
    // "PNG" is not "png": the routine never sees the file, and the scrambled bytes do not decode.
    EXPECT_FALSE(upper.initWithImageFile("upper.PNG"));
}

}  // namespace
