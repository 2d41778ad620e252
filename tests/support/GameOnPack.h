#pragma once

// The game launched as the desktop program launches it, drawing off the screen on the generated
// asset pack, for the benchmarks of its screens and the tests that hold their draw calls and
// texture memory to limits. Header-only, so that the benchmark programs (which do not link the
// test support) share it.
//
// One instance at a time: it owns the application object, the director's off-screen view and a
// renderer, and a data folder of its own that it removes at the end.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "cakes/CakeClassifyLayer.h"
#include "cakes/CakeLayer.h"
#include "engine/base/ReleasePool.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationShell.h"
#include "engine/platform/ApplicationStart.h"
#include "engine/platform/WindowView.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/SelProp.h"
#include "support/OfflinePromotion.h"

namespace testing_support {

// The figures of one drawn frame.
struct FrameFigures {
    std::size_t drawCalls = 0;
    // The fewest draw calls the frame's draw order allows: one per change of texture or program.
    std::size_t materialChanges = 0;
};

class GameOnPack {
public:
    // One frame of the game's 60 a second.
    static constexpr float frameSeconds = 1.0f / 60;

    // Launches the game on the pack in the folder (the build's pack by default), drawing off the
    // screen or into the view given (a window).
    explicit GameOnPack(const std::string& pack = CAKE_ASSET_PACK_DIR, std::unique_ptr<engine::View> view = nullptr) {
        dataFolder_ =
            std::filesystem::temp_directory_path() /
            ("cake-pack-run-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(runSerial()++));
        std::filesystem::create_directories(dataFolder_);
        setenv("CAKE_DATA_DIR", dataFolder_.c_str(), 1);
        keepPromotionOffline();
        engine::FileUtility::destroyInstance();
        engine::FileUtility::getInstance()->setResourceRoot(pack);
        GameData::destroyInstance();
        engine::Director::destroyInstance();
        engine::setPlatformMode(engine::PlatformMode::Offscreen);
        engine::Application* app = engine::startApplication(nullptr, nullptr);
        if (!app) return;
        shell_ = std::make_unique<engine::ApplicationShell>(*app);
        // As the desktop program does: one context for the whole run.
        shell_->setFreesFilePixelsAfterUpload(true);
        if (!shell_->launch(std::move(view))) return;
        renderer_ = dynamic_cast<engine::GlRenderer*>(director()->getRenderer());
        if (renderer_) director()->tick(0);
    }

    ~GameOnPack() {
        engine::Director* director = engine::Director::getInstance();
        director->end();
        director->tick(0);
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::ReleasePool::instance().drain();
        if (shell_) shell_->removeRenderer();
        shell_.reset();
        if (director->getView()) director->getView()->close();
        engine::endApplication();
        GameData::destroyInstance();
        engine::FileUtility::destroyInstance();
        engine::setPlatformMode(engine::PlatformMode::Headless);
        unsetenv("CAKE_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }

    GameOnPack(const GameOnPack&) = delete;
    GameOnPack& operator=(const GameOnPack&) = delete;

    // False when no off-screen GL context could be made.
    bool ready() const { return renderer_ != nullptr; }
    engine::GlRenderer& renderer() { return *renderer_; }
    engine::Director* director() const { return engine::Director::getInstance(); }

    // Puts the scene in place of the running one and lets it settle for the seconds.
    void show(engine::Scene* scene, float settleSeconds = 1.0f) {
        director()->replaceScene(scene);
        advance(settleSeconds);
    }
    // One frame: update, visit, draw submission and the GL commands, finished.
    FrameFigures frame(float dt = frameSeconds) {
        director()->tick(dt);
        director()->getView()->swapBuffers();
        return {renderer_->getDrawCallCount(), renderer_->getMaterialChangeCount()};
    }
    void advance(float seconds) {
        for (float done = 0; done < seconds; done += frameSeconds) frame();
    }

    // The finger at a design point.
    void touchDown(engine::Point at) { director()->getInputQueue()->touchDown(0, toFrame(at)); }
    void touchMove(engine::Point at) { director()->getInputQueue()->touchMove(0, toFrame(at)); }
    void touchUp(engine::Point at) { director()->getInputQueue()->touchUp(0, toFrame(at)); }

    // The GPU memory of the textures alive, in bytes.
    std::size_t textureBytes() const { return renderer_->getTextureUploader().getTextureBytes(); }

private:
    static int& runSerial() {
        static int serial = 0;
        return serial;
    }
    engine::Point toFrame(engine::Point design) const { return director()->getView()->designToFrame(design); }

    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::ApplicationShell> shell_;
    engine::GlRenderer* renderer_ = nullptr;
};

// Hands the controller's batter station a bowl full of tinted batter, as the station builds it
// at its end (the bowl, its shadow, the batter and the bowl's inside), so the decorating
// station takes over at its pour step.
inline void handOverBatterBowl(CakeLayer* controller) {
    engine::Node* bowlNode = engine::Node::create();
    for (const char* name : {"dishSp", "shadowSp"}) {
        engine::Sprite* picture = createSp("#changjing_2.png");
        picture->setName(name);
        bowlNode->addChild(picture);
    }
    bowlNode->setPosition(135, 15);
    SelProp* bowlProp = SelProp::create("#changjing_3_1.png");
    bowlProp->setPosition(vec2Creater(135, 26));
    bowlProp->setOrginPos(bowlProp->getPosition());
    bowlProp->setNeedRemoveSelf(false);
    bowlProp->setBindedNode(bowlNode->getChildByName("shadowSp"));
    ShaderSprite* batter = ShaderSprite::create("#zhibei_1_2_6.png", Shader_ColorOverlay);
    batter->setName("niunaiSp");
    batter->setBlendColor4F({0.9f, 0.45f, 0.55f, 0.6f});
    bowlProp->addChild(batter, -1);
    bowlProp->addChild(createSp("#changjing_3_2.png"), -2);
    controller->addChild(bowlNode);
    controller->addChild(bowlProp, 20);
    controller->toPaperCup(bowlNode, bowlProp);
}

}  // namespace testing_support
