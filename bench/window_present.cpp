// The window's present path: the main thread's CPU time and the wall time of one frame of the
// home screen (its carousel in the middle of a drag) in a 720 x 1280 window, drawn and swapped,
// through SDL's GL ES 2 context on GLX and on EGL. Needs a display: run it under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1400x1400x24" build/bench/bench/bench_window_present
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/platform/WindowView.h"
#include "support/BusyScreens.h"

namespace {

void presentFrames(benchmark::State& state, engine::WindowView::PresentPath path) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    // The game's own context attributes (the defaults).
    std::unique_ptr<engine::WindowView> window =
        engine::WindowView::openWith(path, "present", {720, 1280}, engine::ContextAttributes());
    if (!window) {
        state.SkipWithError("this present path does not work here");
        return;
    }
    {
        testing_support::GameOnPack game(CAKE_ASSET_PACK_DIR, std::move(window));
        if (!game.ready()) {
            state.SkipWithError("no GL context");
            return;
        }
        testing_support::FrameDrive drive = testing_support::homeCarouselMidDrag(game);
        int frame = 0;
        for (auto _ : state) {
            SDL_PumpEvents();
            drive(frame++);
            game.frame();
        }
    }
    SDL_Quit();
}

void BM_PresentThroughGlx(benchmark::State& state) { presentFrames(state, engine::WindowView::PresentPath::Glx); }
void BM_PresentThroughEgl(benchmark::State& state) { presentFrames(state, engine::WindowView::PresentPath::Egl); }

BENCHMARK(BM_PresentThroughGlx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PresentThroughEgl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
