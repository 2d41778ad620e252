/*
 * Checks how a View turns a frame size in pixels, a requested design size and a policy into a
 * final design size, scales and a viewport. The tests then use that result to convert points both
 * ways, and change the frame afterwards to see the policy applied again. Each test sets the design
 * resolution before it reads anything derived from it.
 */
#include <gtest/gtest.h>

#include "engine/scene/View.h"

using engine::Point;
using engine::ResolutionPolicy;
using engine::Size;
using engine::View;

namespace {

TEST(ViewTest, ResolutionPoliciesOverSeveralScreens) {
    struct Case {
        const char* what;
        Size frame;
        ResolutionPolicy policy;
        Size design;  // after the policy
        float scaleX, scaleY;
        engine::Rect viewport;
    };
    // The taller phone has scale 2340 / 1280 = 1.828, so its width becomes 1080 / 1.828 = 590.8
    // units. The desktop window has 512 / 1280 = 0.4 and 384 / 0.4 = 960. Show-all takes the
    // smaller of 1440 / 720 = 2 and 1280 / 1280 = 1, and centres the 720 pixels at (1440 - 720) /
    // 2 = 360.
    const Case cases[] = {
        {"fixed height, same aspect", {720, 1280}, ResolutionPolicy::FixedHeight, {720, 1280}, 1, 1, {0, 0, 720, 1280}},
        {"fixed height, taller phone",
         {1080, 2340},
         ResolutionPolicy::FixedHeight,
         {1080 / (2340 / 1280.f), 1280},
         2340 / 1280.f,
         2340 / 1280.f,
         {0, 0, 1080, 2340}},
        {"fixed height, desktop window",
         {384, 512},
         ResolutionPolicy::FixedHeight,
         {960, 1280},
         0.4f,
         0.4f,
         {0, 0, 384, 512}},
        {"show all, wide frame letterboxes",
         {1440, 1280},
         ResolutionPolicy::ShowAll,
         {720, 1280},
         1,
         1,
         {360, 0, 720, 1280}},
        {"exact fit stretches", {360, 1280}, ResolutionPolicy::ExactFit, {720, 1280}, 0.5f, 1, {0, 0, 360, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View view("t", c.frame);
        view.setDesignResolutionSize(720, 1280, c.policy);
        EXPECT_NEAR(view.getDesignResolutionSize().width, c.design.width, 1e-2f);
        EXPECT_NEAR(view.getDesignResolutionSize().height, c.design.height, 1e-2f);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
        EXPECT_NEAR(view.getViewport().origin.x, c.viewport.origin.x, 1e-2f);
        EXPECT_NEAR(view.getViewport().size.width, c.viewport.size.width, 1e-2f);
        EXPECT_EQ(view.getVisibleSize(), view.getDesignResolutionSize());
    }
}

TEST(ViewTest, FramePixelsAndDesignPointsConvertBothWays) {
    View view("t", {1440, 1280});
    view.setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    // The top-left pixel of the centred viewport is the design's top-left corner.
    Point design = view.frameToDesign({360, 0});
    // Frame y grows downwards and design y upwards, so frame y 0 becomes design y 1280.
    EXPECT_EQ(design, Point(0, 1280));
    // The bottom-right design corner: x is 360 + 720 * 1 = 1080, y is 1280 - 0.
    EXPECT_EQ(view.designToFrame({720, 0}), Point(1080, 1280));
    Point p{123, 456};
    EXPECT_TRUE(view.frameToDesign(view.designToFrame(p)).near(p));
}

TEST(ViewTest, ChangingTheFrameReappliesThePolicy) {
    View view("t", {720, 1280});
    view.setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedHeight);
    // The height still fixes the scale at 1, so the design width must grow from 720 to 1280.
    view.setFrameSize({1280, 1280});
    EXPECT_EQ(view.getDesignResolutionSize(), Size(1280, 1280));
}

}  // namespace
