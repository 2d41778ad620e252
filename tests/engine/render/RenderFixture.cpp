/*
 * Builds and takes down the GL surroundings of a render test and turns what was drawn into values
 * a test can compare. SetUp starts from fresh caches, gives the director an off-screen view and
 * then a renderer working in that view's context; TearDown runs in the order that frees GL objects
 * before the context goes. Pixel checks read the view back into an Image, and test textures are
 * made from bytes in memory, so their content is known exactly.
 */
#include "RenderFixture.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/text/FontCache.h"

namespace render_test {

using engine::Colour4;

void RenderFixture::SetUp() {
    EngineFixture::SetUp();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    engine::FileUtility::destroyInstance();
    // The temporary folder is listed ahead of the assets, so files written by a test are found by
    // relative name while the fonts stay reachable.
    engine::FileUtility::getInstance()->setSearchPaths({folder.path(), std::string(CAKE_SOURCE_DIR) + "/assets/"});
    engine::FileUtility::getInstance()->setWritablePath(folder.path());
    // The sink holds a pointer to this fixture, so TearDown has to replace it before the fixture
    // is destroyed.
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    std::unique_ptr<engine::OffscreenView> made = engine::OffscreenView::create("test", {side, side});
    // A failure leaves SetUp here and gtest skips the test body, but TearDown still runs, with
    // renderer_ null.
    ASSERT_TRUE(made) << "no off-screen GL context: EGL on Mesa's surfaceless platform is needed";
    // The director becomes the owner on the next line; this plain pointer is good for as long as
    // the director keeps the view.
    view_ = made.get();
    director()->setView(std::move(made));
    setScreen({side, side}, {side, side});
    renderer_ = std::make_unique<engine::GlRenderer>();
    director()->setRenderer(renderer_.get());
}

void RenderFixture::TearDown() {
    // Textures and programs go while their context is still there, the renderer before the view.
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    if (engine::Director::existingInstance() && director()->getRunningScene()) {
        director()->end();
        tick(0);
    }
    engine::ReleasePool::instance().drain();
    removeRenderer();
    EngineFixture::TearDown();
    engine::FileUtility::destroyInstance();
    engine::setLogSink({});
}

void RenderFixture::removeRenderer() {
    if (engine::Director::existingInstance()) director()->setRenderer(nullptr);
    // Comes after the director has let go of the renderer. From here on renderer() would
    // dereference null.
    renderer_.reset();
}

// The image's rows run from the top, so y is turned over: y 0 reads row 63. Each call reads the
// whole view back.
Colour4 RenderFixture::pixel(int x, int y) const { return screen().getPixel(x, side - 1 - y); }

engine::Image RenderFixture::screen() const {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    engine::Image picture;
    // If the read fails, the caller gets an empty Image.
    if (view_->readPixels(rgba, width, height)) picture.initWithRgbaData(std::move(rgba), width, height, false);
    return picture;
}

engine::Texture* RenderFixture::solidTexture(int width, int height, Colour4 colour) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    engine::Image picture;
    picture.initWithRgbaData(std::move(pixels), width, height, false);
    return engine::Texture::createWithImage(std::move(picture));
}

engine::Texture* RenderFixture::quadrantTexture(int size) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows count from the top: for size 16, x 8 to 15 is right and y 8 to 15 is bottom.
            bool right = x >= size / 2, bottom = y >= size / 2;
            Colour4 c = !bottom ? (right ? Colour4(0, 255, 0, 255) : Colour4(255, 0, 0, 255))
                                : (right ? Colour4(255, 255, 255, 255) : Colour4(0, 0, 255, 255));
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    engine::Image picture;
    picture.initWithRgbaData(std::move(pixels), size, size, false);
    return engine::Texture::createWithImage(std::move(picture));
}

void RenderFixture::drainPool() { engine::ReleasePool::instance().drain(); }

std::vector<std::string> RenderFixture::logLinesWith(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : logLines) {
        // A plain, case-sensitive substring match; an empty part matches every line.
        if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}

bool near(const Colour4& a, const Colour4& b, int tolerance) {
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}  // namespace render_test
