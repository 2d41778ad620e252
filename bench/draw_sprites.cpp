// Draw calls and CPU time per frame for 2,000 sprites on the off-screen GL context: from one
// sprite sheet, from four sheets in four runs, and from four sheets taking turns sprite by sprite.
// The CPU time is the main thread's: the visit, the batching and the GL calls of a whole tick
// (Mesa rasterises on threads of its own, which the wall time includes). The queue benchmarks
// time the engine's own share alone: the visit and the batching into the command queue.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int spriteCount = 2000;
constexpr int sheetSide = 256;
constexpr int frameSide = 32;

// How the sprites pick their sheet.
enum class Arrangement { OneSheet, FourSheetsInRuns, FourSheetsTakingTurns };

engine::Texture* makeSheet(std::uint8_t shade) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(sheetSide) * sheetSide * 4, shade);
    engine::Image picture;
    picture.initWithRgbaData(std::move(pixels), sheetSide, sheetSide, false);
    return engine::Texture::createWithImage(std::move(picture));
}

int sheetOf(int index, Arrangement arrangement) {
    switch (arrangement) {
        case Arrangement::OneSheet:
            return 0;
        case Arrangement::FourSheetsInRuns:
            return index * 4 / spriteCount;
        case Arrangement::FourSheetsTakingTurns:
            return index % 4;
    }
    return 0;
}

// A director drawing a scene of sprites into an off-screen view of the game's window size.
class SpriteScene {
public:
    explicit SpriteScene(Arrangement arrangement) {
        engine::Director::destroyInstance();
        std::unique_ptr<engine::OffscreenView> view = engine::OffscreenView::create("bench", {384, 512});
        if (!view) return;
        engine::Director* director = engine::Director::getInstance();
        director->setView(std::move(view));
        director->getView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
        renderer_ = std::make_unique<engine::GlRenderer>();
        director->setRenderer(renderer_.get());
        for (int i = 0; i < 4; ++i) sheets_.emplace_back(makeSheet(static_cast<std::uint8_t>(60 * (i + 1))));
        engine::Scene* scene = engine::Scene::create();
        const int perRow = sheetSide / frameSide;
        for (int i = 0; i < spriteCount; ++i) {
            // Each sprite shows one of the sheet's 64 frames.
            engine::Rect frame(static_cast<float>(i % perRow * frameSide),
                               static_cast<float>(i / perRow % perRow * frameSide), frameSide, frameSide);
            engine::Sprite* sprite = engine::Sprite::createWithTexture(
                sheets_[static_cast<std::size_t>(sheetOf(i, arrangement))].get(), frame, false);
            sprite->setPosition(static_cast<float>(i * 37 % 720), static_cast<float>(i * 53 % 1280));
            sprite->setRotation(static_cast<float>(i % 360));
            scene->addChild(sprite);
        }
        director->runWithScene(scene);
        director->tick(0);
    }
    ~SpriteScene() {
        engine::Director* director = engine::Director::getInstance();
        director->end();
        director->tick(0);
        director->setRenderer(nullptr);
        sheets_.clear();
        engine::ReleasePool::instance().drain();
        renderer_.reset();
        engine::Director::destroyInstance();
    }
    bool ready() const { return renderer_ != nullptr; }
    engine::GlRenderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::vector<engine::Retained<engine::Texture>> sheets_;
};

void drawSprites(benchmark::State& state, Arrangement arrangement) {
    SpriteScene scene(arrangement);
    if (!scene.ready()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->tick(1.0f / 60);
        // Each frame is finished before the next, as a swap would wait for it.
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(scene.renderer().getDrawCallCount());
    state.counters["sprites"] = spriteCount;
}

// The engine's own share of a frame: the visit that fills the queue with batched quads, without
// running the GL commands (Mesa's software vertex stage makes most of the rest).
void queueSprites(benchmark::State& state, Arrangement arrangement) {
    SpriteScene scene(arrangement);
    if (!scene.ready()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    std::size_t commands = 0;
    for (auto _ : state) {
        scene.renderer().beginFrame();
        running->visit(&scene.renderer(), engine::AffineTransform::identity());
        state.PauseTiming();
        commands = scene.renderer().getQueuedCommandCount();
        scene.renderer().endFrame();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = static_cast<double>(scene.renderer().getDrawCallCount());
    state.counters["commands"] = static_cast<double>(commands);
}

void BM_DrawSpritesOneSheet(benchmark::State& state) { drawSprites(state, Arrangement::OneSheet); }
void BM_DrawSpritesFourSheetsInRuns(benchmark::State& state) { drawSprites(state, Arrangement::FourSheetsInRuns); }
void BM_DrawSpritesFourSheetsTakingTurns(benchmark::State& state) {
    drawSprites(state, Arrangement::FourSheetsTakingTurns);
}

void BM_QueueSpritesOneSheet(benchmark::State& state) { queueSprites(state, Arrangement::OneSheet); }
void BM_QueueSpritesFourSheetsInRuns(benchmark::State& state) { queueSprites(state, Arrangement::FourSheetsInRuns); }
void BM_QueueSpritesFourSheetsTakingTurns(benchmark::State& state) {
    queueSprites(state, Arrangement::FourSheetsTakingTurns);
}

BENCHMARK(BM_DrawSpritesOneSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSpritesFourSheetsInRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSpritesFourSheetsTakingTurns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueSpritesOneSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueSpritesFourSheetsInRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueSpritesFourSheetsTakingTurns)->Unit(benchmark::kMillisecond);

}  // namespace
