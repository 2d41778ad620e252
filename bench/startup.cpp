// Start-up of the desktop program as a whole process, on the generated asset pack: from the
// process's start to the end of its first frame (a run of one frame, exit included), and to the
// home screen after the intro (the intro's end logs a line, and the home screen replaces it in
// that frame). Headless (drawn off the screen, fixed steps) and in the window, which needs a
// display: run the window cases under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1400x1400x24" build/bench/bench/bench_startup
// Counters: the peak resident memory of the process (MB).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

// Starts the program with the arguments and a data folder of its own; waits for its exit or, when
// `untilLine` is given, for a line of its output holding it (then stops it).
Run runProgram(std::vector<std::string> arguments, const std::string& untilLine) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("cake-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    arguments.insert(arguments.begin(), {CAKESHOP_PROGRAM, "--data-dir", data.string()});
    int output[2];
    if (pipe(output) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], 1);
        dup2(output[1], 2);
        close(output[0]);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    Run run;
    FILE* lines = fdopen(output[0], "r");
    char line[4096];
    bool found = untilLine.empty();
    while (fgets(line, sizeof line, lines)) {
        if (!found && std::string(line).find(untilLine) != std::string::npos) {
            found = true;
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            kill(child, SIGTERM);
            break;
        }
    }
    fclose(lines);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (untilLine.empty()) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        found = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    run.ok = found;
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(data);
    return run;
}

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

void measure(benchmark::State& state, bool window, const std::string& untilLine) {
    if (window && !hasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    std::vector<std::string> arguments;
    if (!window) arguments.push_back("--headless");
    if (untilLine.empty()) arguments.insert(arguments.end(), {"--frames", "1"});
    double peak = 0;
    for (auto _ : state) {
        Run run = runProgram(arguments, untilLine);
        if (!run.ok) {
            state.SkipWithError("the program did not get there");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

// The intro's end: the home screen replaces it in this frame.
const char* const introOver = "videoPlayOverCallback";

void BM_FirstFrameHeadless(benchmark::State& state) { measure(state, false, ""); }
void BM_HomeScreenHeadless(benchmark::State& state) { measure(state, false, introOver); }
void BM_FirstFrameInWindow(benchmark::State& state) { measure(state, true, ""); }
void BM_HomeScreenInWindow(benchmark::State& state) { measure(state, true, introOver); }

BENCHMARK(BM_FirstFrameHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_HomeScreenHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_FirstFrameInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_HomeScreenInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
