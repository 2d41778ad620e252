/*
 * Brings the engine's process-wide state to a known start before a UI test and clears it again
 * afterwards. Setup runs the base fixture, drops the shared caches, rebuilds the file utility
 * around the temporary folder and only then starts the scene, so later loads are looked up in that
 * folder. The log sink fills `logLines`, which `logLinesWith` searches.
 */
#include "UiFixture.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ReleasePool.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontCache.h"
#include "support/PictureFixtures.h"

namespace ui_test {

void UiFixture::SetUp() {
    EngineFixture::SetUp();
    destroyCaches();
    engine::FileUtility::destroyInstance();
    engine::FileUtility::getInstance()->setSearchPaths({folder()});
    engine::seedSharedRandom(1234);
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    scene = runScene();
}

void UiFixture::TearDown() {
    destroyCaches();
    EngineFixture::TearDown();
    engine::FileUtility::destroyInstance();
    // The sink installed by `SetUp` holds `this`, so it has to be replaced before the fixture
    // object is destroyed. Done last, it still captures what the steps above log.
    engine::setLogSink({});
}

std::string UiFixture::writePicture(const std::string& name, int width, int height) const {
    testing_support::writePng(folder(), name, width, height);
    return name;
}

std::string UiFixture::writeText(const std::string& name, const std::string& text) const {
    temp_.write(name, text);
    return name;
}

void UiFixture::addBackstop() {
    engine::Node* backstop = engine::Node::create();
    backstop->setContentSize(director()->getWinSize());
    // The order of -1000 keeps the node behind siblings added with the default order.
    scene->addChild(backstop, -1000);
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        ++backstopTouches;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, backstop);
}

std::vector<std::string> UiFixture::logLinesWith(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : logLines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

void UiFixture::destroyCaches() {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    // Drained after the caches, so objects that land in the pool while the caches are torn down
    // are released too.
    engine::ReleasePool::instance().drain();
}

}  // namespace ui_test
