#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// A fresh director per test with a chosen frame size and design resolution, stepped time, a
// temporary writable folder (CAKE_DATA_DIR, removed afterwards, so no test writes into the
// user's own data), and touches and keys sent through the same input queue the desktop feeds.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frame size in pixels and design resolution; the default is 720 × 1280 on both, show-all.
    void setScreen(engine::Size frame, engine::Size design,
                   engine::ResolutionPolicy policy = engine::ResolutionPolicy::ShowAll);
    // A new running scene (ticked once so it has entered).
    engine::Scene* runScene();
    engine::Scene* runScene(engine::Scene* scene);

    // One tick of dt seconds; several ticks of dt each.
    void tick(float dt = 1.0f / 60);
    void ticks(int count, float dt = 1.0f / 60);

    // Touches at design points, each followed by a tick of 0 s so they reach the listeners.
    void touchDown(engine::Point design, int id = 0);
    void touchMove(engine::Point design, int id = 0);
    void touchUp(engine::Point design, int id = 0);
    void touchCancel(engine::Point design, int id = 0);
    // Down and up at one point.
    void tap(engine::Point design, int id = 0);
    // Down at `from`, `steps` moves to `to`, up at `to`.
    void drag(engine::Point from, engine::Point to, int steps = 4, int id = 0);
    // A key press and release (the back and menu keys act on release).
    void pressKey(engine::KeyCode code);

    engine::Director* director() const { return engine::Director::getInstance(); }

    // The temporary writable folder of this test, ending in '/'.
    const std::string& writableFolder() const { return writableFolder_; }

private:
    engine::Point toFrame(engine::Point design) const;
    std::string writableFolder_;
};

// A node that records what happens to it, in order, in a shared journal.
class SpyNode : public engine::Node {
public:
    static SpyNode* create(const std::string& label, std::vector<std::string>* journal);
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override;
    ~SpyNode() override;

private:
    SpyNode(std::string label, std::vector<std::string>* journal) : label_(std::move(label)), journal_(journal) {}
    void note(const std::string& what);
    std::string label_;
    std::vector<std::string>* journal_;
};

}  // namespace testing_support
