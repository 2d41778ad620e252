/*
 * Sets up the director for off-screen drawing and reads single pixels back from its view. `start`
 * must have succeeded before `screenPixel` has a view to read.
 */
#include "support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/OffscreenView.h"
#include "engine/scene/Director.h"

namespace testing_support {

std::unique_ptr<engine::GlRenderer> OffscreenGl::start(const std::string& name, engine::Size pixels,
                                                       engine::Size design) {
    std::unique_ptr<engine::OffscreenView> view = engine::OffscreenView::create(name, pixels);
    if (!view) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    director->setView(std::move(view));
    director->getView()->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    auto renderer = std::make_unique<engine::GlRenderer>();
    // The director gets a plain pointer while the caller owns the renderer, so it must be unset
    // there before the renderer is destroyed.
    director->setRenderer(renderer.get());
    return renderer;
}

engine::Colour4 OffscreenGl::screenPixel(int x, int y) {
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    EXPECT_TRUE(engine::Director::getInstance()->getView()->readPixels(rgba, width, height));
    // Rows are stored top first, so y is flipped: in a 5 by 4 picture, (2, 0) is at (3 * 5 + 2) *
    // 4 = 68.
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace testing_support
