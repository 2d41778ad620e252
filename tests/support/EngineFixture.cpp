/*
 * Gives each test a new director, a reset notification centre and a temporary data folder, and
 * turns touches and keys into queued input that a tick delivers. Points are given in design
 * coordinates and converted through the current view, so the screen has to be set before they are
 * used. SpyNode writes its lifecycle calls to a journal the test supplies.
 */
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/input/InputQueue.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/sched/Scheduler.h"

namespace testing_support {

using engine::Director;
using engine::Point;

void EngineFixture::SetUp() {
    char pattern[] = "/tmp/cake-test-data-XXXXXX";
    // mkdtemp fills in the X's in place, hence the writable array. If it fails, the folder name
    // stays empty and TearDown leaves the environment alone.
    if (const char* made = mkdtemp(pattern)) {
        writableFolder_ = std::string(made) + "/";
        setenv("CAKE_DATA_DIR", writableFolder_.c_str(), 1);
    }
    // The director goes before the drain, so objects its scenes leave in the pool are released
    // too. setScreen below then makes the new director.
    Director::destroyInstance();
    engine::ReleasePool::instance().drain();
    engine::NotificationCentre::getInstance().reset();
    setScreen({720, 1280}, {720, 1280});
}

void EngineFixture::TearDown() {
    Director::destroyInstance();
    engine::ReleasePool::instance().drain();
    engine::NotificationCentre::getInstance().reset();
    if (!writableFolder_.empty()) {
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(writableFolder_, ignored);
        unsetenv("CAKE_DATA_DIR");
    }
}

void EngineFixture::setScreen(engine::Size frame, engine::Size design, engine::ResolutionPolicy policy) {
    engine::View* view = director()->getView();
    view->setFrameSize(frame);
    view->setDesignResolutionSize(design.width, design.height, policy);
}

engine::Scene* EngineFixture::runScene() { return runScene(engine::Scene::create()); }

engine::Scene* EngineFixture::runScene(engine::Scene* scene) {
    if (director()->getRunningScene())
        director()->replaceScene(scene);
    else
        director()->runWithScene(scene);
    // A tick of 0 s lets the scene enter without moving time on.
    tick(0);
    return scene;
}

void EngineFixture::tick(float dt) { director()->tick(dt); }

void EngineFixture::ticks(int count, float dt) {
    for (int i = 0; i < count; ++i) tick(dt);
}

Point EngineFixture::toFrame(Point design) const { return director()->getView()->designToFrame(design); }

void EngineFixture::touchDown(Point design, int id) {
    director()->getInputQueue()->touchDown(id, toFrame(design));
    tick(0);
}

void EngineFixture::touchMove(Point design, int id) {
    director()->getInputQueue()->touchMove(id, toFrame(design));
    tick(0);
}

void EngineFixture::touchUp(Point design, int id) {
    director()->getInputQueue()->touchUp(id, toFrame(design));
    tick(0);
}

void EngineFixture::touchCancel(Point design, int id) {
    director()->getInputQueue()->touchCancel(id, toFrame(design));
    tick(0);
}

void EngineFixture::tap(Point design, int id) {
    touchDown(design, id);
    touchUp(design, id);
}

void EngineFixture::drag(Point from, Point to, int steps, int id) {
    touchDown(from, id);
    // With 4 steps from x 0 to x 100 the moves land on 25, 50, 75 and 100. The cast avoids integer
    // division, and 0 steps gives no moves.
    for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    touchUp(to, id);
}

void EngineFixture::pressKey(engine::KeyCode code) {
    // Press and release are queued together and share one tick, unlike tap(), which ticks after
    // each.
    director()->getInputQueue()->keyDown(code);
    director()->getInputQueue()->keyUp(code);
    tick(0);
}

// The node is autoreleased, so it needs a parent to outlive the next drain. The journal is
// borrowed and must outlive the node, since even the destructor writes to it; null records
// nothing.
SpyNode* SpyNode::create(const std::string& label, std::vector<std::string>* journal) {
    auto* node = new SpyNode(label, journal);
    node->init();
    node->autorelease();
    return node;
}

void SpyNode::note(const std::string& what) {
    if (journal_) journal_->push_back(label_ + "." + what);
}

void SpyNode::onEnter() {
    // Noted before the base call, so this entry precedes any that the call sets off in child
    // spies.
    note("enter");
    Node::onEnter();
}
void SpyNode::onExit() {
    note("exit");
    Node::onExit();
}
void SpyNode::onEnterTransitionDidFinish() {
    note("enterDone");
    Node::onEnterTransitionDidFinish();
}
void SpyNode::onExitTransitionDidStart() {
    note("exitStart");
    Node::onExitTransitionDidStart();
}
void SpyNode::cleanup() {
    note("cleanup");
    Node::cleanup();
}
void SpyNode::draw(engine::Renderer*, const engine::AffineTransform&) { note("draw"); }
SpyNode::~SpyNode() { note("destroyed"); }

}  // namespace testing_support
