// The game's budgets that are counts and bytes, on the generated asset pack and off-screen GL:
// the draw calls of the busiest screens, the texture memory left after a screen has closed, and
// the peak resident memory of a scripted run of the desktop program. (Times are measured by the
// benchmarks under bench/, never here.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GameData.h"
#include "kit/BuyTipDlg.h"
#include "kit/CameraDlg.h"
#include "kit/LearnDlg.h"
#include "support/BusyScreens.h"
#include "support/OfflinePromotion.h"
#include "support/ScriptNames.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameOnPack;

// --- Draw calls ------------------------------------------------------------------------------

struct DrawBudget {
    const char* screen;
    // The most draw calls a frame of the screen may take on the pack as it is laid out.
    std::size_t maxDrawCalls;
};

const DrawBudget kDrawBudgets[] = {
    {"home_carousel_mid_drag", 10}, {"cake_select", 8},         {"paper_cup_last_step", 32}, {"birthday_last_step", 24},
    {"wedding_last_step", 16},      {"princess_last_step", 24}, {"mini_game_in_play", 28},
};

class ScreenDrawCallsTest : public ::testing::TestWithParam<DrawBudget> {};

// Each draw call is one the draw order needs (a change of texture or program), and the screen
// stays within the draw calls its sheets allow.
TEST_P(ScreenDrawCallsTest, NeedsNoDrawCallBeyondItsTextureChanges) {
    GameOnPack game;
    if (!game.ready()) GTEST_SKIP() << "no off-screen GL context";
    testing_support::FrameDrive drive;
    for (const testing_support::BusyScreen& screen : testing_support::busyScreens())
        if (std::string(screen.name) == GetParam().screen) drive = screen.open(game);
    ASSERT_TRUE(drive);
    for (int frame = 0; frame < 10; ++frame) {
        drive(frame);
        const testing_support::FrameFigures figures = game.frame();
        EXPECT_GT(figures.drawCalls, 0u);
        EXPECT_EQ(figures.drawCalls, figures.materialChanges) << "frame " << frame;
        EXPECT_LE(figures.drawCalls, GetParam().maxDrawCalls) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenDrawCallsTest, ::testing::ValuesIn(kDrawBudgets),
                         [](const ::testing::TestParamInfo<DrawBudget>& info) { return info.param.screen; });

// --- Texture memory after a screen ---------------------------------------------------------------

struct ClosingScreen {
    const char* name;
    // The sheets the texture cache keeps for the screen's next visit (and for the screens that
    // share them), at most.
    std::size_t maxKeptMegabytes;
    // Whether the screen frees pictures of its own when it closes (a tray, a dialog's panel, the
    // paper-cup run's sheets), so a further visit loads them again.
    bool freesOnClose;
    // Opens the screen on the running scene; returns what closes it.
    std::function<std::function<void()>(GameOnPack&)> open;
};

// A dialog at its z on the running scene; closing removes it.
std::function<void()> openDialog(GameOnPack& game, engine::Node* dialog, int z) {
    game.director()->getRunningScene()->addChild(dialog, z);
    return [dialog] { dialog->removeFromParent(); };
}

const ClosingScreen kClosingScreens[] = {
    {"buy_dialog", 10, true,
     [](GameOnPack& game) {
         return openDialog(game, BuyTipDlg::create(GameData::getInstance()->getCakeUnLock(1), 1),
                           BuyTipDlg::dialogZOrder);
     }},
    {"showcase_dialog", 10, true, [](GameOnPack& game) { return openDialog(game, LearnDlg::create(1), 200); }},
    {"photo_dialog", 6, true,
     [](GameOnPack& game) {
         engine::Node* cake = engine::Node::create();
         cake->addChild(createSp("img/cake/zhibei_4_1_1.png"));
         game.director()->getRunningScene()->addChild(cake, 25);
         // The dialog may take the cake into its own tree; it is kept until the dialog closed.
         engine::Retained<engine::Node> kept(cake);
         std::function<void()> close = openDialog(game, CameraDlg::create(cake), 200);
         return [kept, close] {
             close();
             kept->removeFromParent();
         };
     }},
    {"paper_cup_station", 22, true,
     [](GameOnPack& game) {
         testing_support::paperCupLastStep(game);
         return [&game] { game.show(engine::Scene::create(), 0.5f); };
     }},
    {"birthday_station", 32, true,
     [](GameOnPack& game) {
         testing_support::birthdayLastStep(game);
         return [&game] { game.show(engine::Scene::create(), 0.5f); };
     }},
    {"wedding_station", 17, false,
     [](GameOnPack& game) {
         testing_support::weddingLastStep(game);
         return [&game] { game.show(engine::Scene::create(), 0.5f); };
     }},
    {"princess_station", 32, false,
     [](GameOnPack& game) {
         testing_support::princessLastStep(game);
         return [&game] { game.show(engine::Scene::create(), 0.5f); };
     }},
    {"mini_game", 14, false,
     [](GameOnPack& game) {
         testing_support::miniGameInPlay(game);
         return [&game] { game.show(engine::Scene::create(), 0.5f); };
     }},
};

class ScreenTextureMemoryTest : public ::testing::TestWithParam<ClosingScreen> {};

// A first visit leaves no more than the sheets the texture cache keeps; every further visit
// loads again what the screen freed when it closed (where it frees any), and leaves the GL's
// texture memory at the level it found.
TEST_P(ScreenTextureMemoryTest, IsBackToItsLevelOnceTheScreenHasClosed) {
    GameOnPack game;
    if (!game.ready()) GTEST_SKIP() << "no off-screen GL context";
    game.show(engine::Scene::create(), 0.2f);
    auto visit = [&game] {
        std::function<void()> close = GetParam().open(game);
        game.advance(1.0f);
        const std::size_t open = game.textureBytes();
        close();
        game.advance(0.5f);
        return open;
    };
    const std::size_t first = game.textureBytes();
    visit();
    const std::size_t kept = game.textureBytes() - first;
    EXPECT_LE(kept, GetParam().maxKeptMegabytes * 1024 * 1024) << "kept " << kept << " bytes";
    const std::size_t before = game.textureBytes();
    const std::size_t whileOpen = visit();
    if (GetParam().freesOnClose) {
        EXPECT_GT(whileOpen, before);
    }
    EXPECT_EQ(game.textureBytes(), before) << "open: " << whileOpen << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTextureMemoryTest, ::testing::ValuesIn(kClosingScreens),
                         [](const ::testing::TestParamInfo<ClosingScreen>& info) { return info.param.name; });

// --- Peak resident memory of a scripted run ----------------------------------------------------

// The desktop program's peak resident memory while it replays the script headless, in bytes;
// 0 when it could not run or failed.
long peakResidentBytesOf(const std::string& script, const std::string& dataFolder) {
    const pid_t child = fork();
    if (child == 0) {
        // AddressSanitizer holds freed memory back in quarantine; without it the run frees as
        // the plain program does.
        std::string options = "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0";
        putenv(options.data());
        testing_support::keepPromotionOffline();
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(CAKESHOP_PROGRAM, CAKESHOP_PROGRAM, "--headless", "--seed", "7", "--data-dir", dataFolder.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return usage.ru_maxrss * 1024L;
}

bool builtWithAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The scripts that walk a road through the game (road-*.txt), as the build found them.
std::vector<std::string> roadScripts() {
    std::vector<std::string> names;
    for (const std::string& name : testing_support::namesFromList(CAKE_RUN_SCRIPT_NAMES))
        if (name.rfind("road-", 0) == 0) names.push_back(name);
    return names;
}

class PeakMemoryTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PeakMemoryTest, AScriptedRoadThroughTheGameStaysWithinItsBudget) {
    testing_support::TempFolder data;
    const long peak = peakResidentBytesOf(std::string(CAKE_RUN_SCRIPTS) + "/" + GetParam() + ".txt", data.path());
    ASSERT_GT(peak, 0) << "the run failed";
    // 200 MB for the program as it ships. The sanitized build's redzones and shadow memory add
    // about a third to the same run (190 MB plain, 254 MB sanitized without quarantine).
    const long megabyte = 1024L * 1024L;
    const long budget = builtWithAddressSanitizer() ? 280 * megabyte : 200 * megabyte;
    EXPECT_LE(peak, budget) << "peak " << peak / megabyte << " MB";
}

INSTANTIATE_TEST_SUITE_P(Roads, PeakMemoryTest, ::testing::ValuesIn(roadScripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testing_support::testNameOf(info.param);
                         });

}  // namespace
