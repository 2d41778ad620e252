/*
 * Gives each picture test a clean engine and a temporary folder, and takes both away again. SetUp
 * clears the caches and the file utility, makes the folder, sets it as the search path and starts
 * collecting log lines. TearDown undoes this in an order that respects what still uses what. The
 * remaining functions write and read files and filter the collected log.
 */
#include "GfxFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"

namespace gfx_test {
namespace {

std::string makeTemporaryFolder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer. It returns null on
    // failure, which becomes the empty string that SetUp checks for.
    std::string pattern = (std::filesystem::temp_directory_path() / "gfx-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) + "/" : std::string();
}

}  // namespace

void GfxFixture::SetUp() {
    EngineFixture::SetUp();
    destroyCaches();
    engine::FileUtility::destroyInstance();
    folder_ = makeTemporaryFolder();
    ASSERT_FALSE(folder_.empty());
    engine::FileUtility::getInstance()->setSearchPaths({folder_});
    // The sink captures this, so TearDown has to replace it before the fixture goes.
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void GfxFixture::TearDown() {
    // The caches go before the director: pending loads post their completions to its scheduler.
    destroyCaches();
    engine::Texture::setGLNameReleaser({});
    EngineFixture::TearDown();
    engine::FileUtility::destroyInstance();
    engine::setLogSink({});
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder_, ignored);
}

std::string GfxFixture::writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::string path = folder_ + name;
    // Lets name contain folders of its own, such as "pics/a.png".
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<unsigned char> GfxFixture::readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> GfxFixture::logLinesWith(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : logLines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

void GfxFixture::drainPool() { engine::ReleasePool::instance().drain(); }

void GfxFixture::destroyCaches() {
    // From user to used: animations hold frames. The drain comes last to let go of what is still
    // auto-released.
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    drainPool();
}

}  // namespace gfx_test
