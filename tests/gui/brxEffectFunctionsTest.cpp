/*
 * Checks the full-screen flash and the function that adds a particle system to a node. A flash is
 * a white layer in the running scene that starts opaque, loses a fixed step of opacity on each
 * tick, then leaves the scene and runs an optional end action. The tests advance the game by ticks
 * and read the layer's opacity after each one. The particle tests cover the placing of the system
 * and the null result when the parent or the description is missing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ParticleSystem.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxEffectFunctions.h"

namespace {

using engine::CallFunction;
using engine::Node;

class brxFlashTest : public testing_support::FunctionsFixture {
protected:
    // The flash layer: the scene's child at z-order 9999, or null when no flash shows.
    Node* flashLayer() const {
        // The layer is recognised by its z-order alone, so a test must not add another child at
        // 9999.
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (Node* child : scene->getChildren())
            if (child->getLocalZOrder() == 9999) return child;
        return nullptr;
    }
    CallFunction* countingAction(int* count) {
        // The action keeps the bare pointer, so the counter has to outlive the flash.
        return CallFunction::create([count] { ++*count; });
    }
    // Ticks until the flash has gone (at most `limit` frames); the opacities seen after each tick.
    std::vector<int> opacitiesUntilGone(int limit = 300) {
        std::vector<int> seen;
        // The limit stops the loop if a flash never ends. It must stay above 254, the number of
        // ticks the slowest flash takes.
        for (int frame = 0; frame < limit && flashLayer(); ++frame) {
            // Looked up before the tick, because the tick that ends the flash also takes the layer
            // out of the scene, yet its last opacity belongs in the list.
            Node* layer = flashLayer();
            tick();
            seen.push_back(layer->getOpacity());
        }
        return seen;
    }
};

TEST_F(brxFlashTest, StepOf15FadesIn16FramesAndRunsTheEndActionOnce) {
    runScene();
    int ended = 0;
    brx_DoFlash(15, countingAction(&ended));
    Node* layer = flashLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(dynamic_cast<engine::ColourLayer*>(layer)->getFillColour(), engine::Colour4(255, 255, 255, 255));

    std::vector<int> expected;
    // From 255 - 15 = 240 down to 15 there are 16 values; 0 is never seen because the layer has
    // gone by then.
    for (int opacity = 240; opacity >= 15; opacity -= 15) expected.push_back(opacity);
    EXPECT_EQ(opacitiesUntilGone(), expected);
    EXPECT_EQ(expected.size(), 16u);
    EXPECT_EQ(ended, 1);
    // Further ticks show that the end action is not repeated.
    ticks(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(brxFlashTest, EndActionRunsWhenTheLayerHasLeftTheScene) {
    runScene();
    bool layerGoneAtEnd = false;
    // With a step of 100 the flash is over after its first tick, at opacity 155. The action looks
    // for the layer itself, since a check after the ticks could not tell which came first.
    brx_DoFlash(100, CallFunction::create([&] { layerGoneAtEnd = flashLayer() == nullptr; }));
    ticks(2);
    EXPECT_TRUE(layerGoneAtEnd);
}

TEST_F(brxFlashTest, SecondFlashReplacesTheFirstWithoutRunningItsEnd) {
    runScene();
    int firstEnded = 0;
    int secondEnded = 0;
    brx_DoFlash(15, countingAction(&firstEnded));
    ticks(3);
    brx_DoFlash(50, countingAction(&secondEnded));
    // Three ticks have brought the first flash to 210, so 255 can only be the new layer.
    EXPECT_EQ(flashLayer()->getOpacity(), 255);
    // The layer leaves at 55, the first value below twice the step, so the remaining 5 is not
    // shown.
    EXPECT_EQ(opacitiesUntilGone(), (std::vector<int>{205, 155, 105, 55}));
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(secondEnded, 1);
}

TEST_F(brxFlashTest, EndActionMayStartTheNextFlash) {
    runScene();
    int secondEnded = 0;
    // The first flash ends within the next tick and starts another from its own end action. The
    // new layer must survive that tick and still be fully opaque after it.
    brx_DoFlash(100, CallFunction::create([&] { brx_DoFlash(100, countingAction(&secondEnded)); }));
    tick();
    ASSERT_NE(flashLayer(), nullptr);
    EXPECT_EQ(flashLayer()->getOpacity(), 255);
    ticks(3);
    EXPECT_EQ(flashLayer(), nullptr);
    EXPECT_EQ(secondEnded, 1);
}

TEST_F(brxFlashTest, StepBelowOneStillEnds) {
    runScene();
    // Both steps act as 1, giving 254 down to 1. Taken as they are, 0 would never fade and -5
    // would go the wrong way.
    for (int step : {0, -5}) {
        int ended = 0;
        brx_DoFlash(step, countingAction(&ended));
        const std::vector<int> seen = opacitiesUntilGone();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), 254) << step;
        EXPECT_EQ(seen.back(), 1) << step;
        EXPECT_EQ(ended, 1) << step;
    }
}

TEST_F(brxFlashTest, WithoutARunningSceneNothingShowsAndTheEndWaits) {
    int ended = 0;
    brx_DoFlash(15, countingAction(&ended));
    runScene();
    // More than the 16 ticks this flash would need. A flash asked for without a scene is not made
    // up for when one starts, and its end action does not run.
    ticks(20);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(flashLayer(), nullptr);
}

TEST_F(brxFlashTest, NullEndActionIsAllowed) {
    runScene();
    brx_DoFlash(60, nullptr);
    EXPECT_EQ(opacitiesUntilGone(), (std::vector<int>{195, 135, 75}));
}

// A steady emitter as a designer tool writes one.
const char* const sparks =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
    "<key>maxParticles</key><real>8</real><key>duration</key><real>-1</real>"
    "<key>emitterType</key><real>0</real><key>particleLifespan</key><real>1</real>"
    "<key>startParticleSize</key><real>4</real><key>textureFileName</key><string>spark.png</string>\n"
    "</dict></plist>\n";

class brxParticleTest : public testing_support::FunctionsFixture {};

TEST_F(brxParticleTest, AddsTheSystemPlacedAndScaledOnTop) {
    folder.write("sparks.plist", sparks);
    picture("spark.png", 8, 8);
    Node* parent = Node::create();
    engine::ParticleSystem* system = add_particle("sparks.plist", parent, engine::Point(30, 40), 2.5f);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getParent(), parent);
    // One above the flash layer's 9999.
    EXPECT_EQ(system->getLocalZOrder(), 10000);
    EXPECT_EQ(system->getPosition(), engine::Point(30, 40));
    EXPECT_EQ(system->getScale(), 2.5f);
}

TEST_F(brxParticleTest, NullWithoutAParentOrADescription) {
    folder.write("sparks.plist", sparks);
    Node* parent = Node::create();
    // The description exists here, so the null result is due to the parent alone; the next line
    // has a parent but no file.
    EXPECT_EQ(add_particle("sparks.plist", nullptr, engine::Point(), 1), nullptr);
    EXPECT_EQ(add_particle("none.plist", parent, engine::Point(), 1), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
