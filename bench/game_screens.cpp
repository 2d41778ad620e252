// CPU time and draw calls per frame of the game's busiest screens on the generated asset pack,
// drawn off the screen: the home screen's carousel in the middle of a drag, the cake-select
// scene, each decorating station at its last step with a tray open and 30 toppings on the cake,
// and a mini-game in full play. The CPU time is the main thread's for the update, the visit, the draw submission and
// the GL calls of one frame (Mesa rasterises on threads of its own, which the wall time includes). Counters: draw calls
// per frame, and the changes of texture or program the frame's draw order needs.
#include <benchmark/benchmark.h>

#include "support/BusyScreens.h"

namespace {

void drawScreen(benchmark::State& state, testing_support::FrameDrive (*open)(testing_support::GameOnPack&)) {
    testing_support::GameOnPack game;
    if (!game.ready()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    testing_support::FrameDrive drive = open(game);
    testing_support::FrameFigures figures;
    int frame = 0;
    for (auto _ : state) {
        drive(frame++);
        figures = game.frame();
    }
    state.counters["draw_calls"] = static_cast<double>(figures.drawCalls);
    state.counters["material_changes"] = static_cast<double>(figures.materialChanges);
    state.counters["texture_MB"] = static_cast<double>(game.textureBytes()) / (1024.0 * 1024.0);
}

void BM_HomeCarouselMidDrag(benchmark::State& state) { drawScreen(state, &testing_support::homeCarouselMidDrag); }
void BM_CakeSelect(benchmark::State& state) { drawScreen(state, &testing_support::cakeSelectScene); }
void BM_PaperCupLastStep(benchmark::State& state) { drawScreen(state, &testing_support::paperCupLastStep); }
void BM_BirthdayLastStep(benchmark::State& state) { drawScreen(state, &testing_support::birthdayLastStep); }
void BM_WeddingLastStep(benchmark::State& state) { drawScreen(state, &testing_support::weddingLastStep); }
void BM_PrincessLastStep(benchmark::State& state) { drawScreen(state, &testing_support::princessLastStep); }
void BM_MiniGameInPlay(benchmark::State& state) { drawScreen(state, &testing_support::miniGameInPlay); }

BENCHMARK(BM_HomeCarouselMidDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CakeSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaperCupLastStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BirthdayLastStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeddingLastStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrincessLastStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiniGameInPlay)->Unit(benchmark::kMillisecond);

}  // namespace
