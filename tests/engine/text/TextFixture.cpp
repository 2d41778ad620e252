/*
 * Gives each test its own engine singletons, a temporary folder and a captured log. SetUp discards
 * the old instances, then creates the folder and points the new file utility at it, ahead of the
 * bundled assets. The write helpers put files in that folder, and TearDown undoes it all.
 */
#include "TextFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextureCache.h"
#include "engine/text/FontCache.h"

namespace testing_support {

namespace {

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "text-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer. On failure it returns
    // null, which becomes the empty string that SetUp checks for.
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) + "/" : std::string();
}

}  // namespace

void TextFixture::SetUp() {
    EngineFixture::SetUp();
    engine::FontCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FileUtility::destroyInstance();
    folder_ = makeTemporaryFolder();
    ASSERT_FALSE(folder_.empty());
    engine::FileUtility::getInstance()->setSearchPaths({folder_, std::string(CAKE_SOURCE_DIR) + "/assets/"});
    // The sink captures this fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void TextFixture::TearDown() {
    EngineFixture::TearDown();
    engine::FontCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FileUtility::destroyInstance();
    // Cleared after the caches are gone, so anything logged during their destruction still lands
    // in logLines.
    engine::setLogSink({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TextFixture::writeText(const std::string& name, const std::string& text) const {
    const std::string path = folder_ + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps line ends exactly as given. The temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string TextFixture::writePicture(const std::string& name, int width, int height) const {
    const std::string path = folder_ + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::Image image;
    // Four bytes per pixel, all 255, make opaque white. The cast comes first so that the product
    // is computed in std::size_t.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
    EXPECT_TRUE(image.initWithRgbaData(std::move(pixels), width, height, false));
    EXPECT_TRUE(image.saveToPngFile(path));
    return path;
}

void TextFixture::hideBundledAssets() const { engine::FileUtility::getInstance()->setSearchPaths({folder_}); }

std::vector<std::string> TextFixture::logLinesWith(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : logLines) {
        if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}

}  // namespace testing_support
