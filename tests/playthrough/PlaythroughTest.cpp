// Replays every script of tests/playthrough/scripts through the real desktop program, headless,
// on the generated asset pack, with seed 7 and a data folder of its own holding the script's
// given settings. A run must end with status 0 (so with no missing asset), every screenshot must
// show something, each screenshot must differ from the one before it (every script takes one
// per screen it reaches), and the data folder must hold what the script expects (PlayRun.h lists
// what a script can ask). A script marked so is run twice more: the same script and seed must
// write the same tree dumps and the same pixels. Screenshots, dumps and
// logs stay in the build folder (tests/playthrough-runs/NAME).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <set>

#include "PlayRun.h"
#include "support/ScriptNames.h"
#include "support/TempFolder.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;

// Two screenshots of different screens, or of one screen before and after a step placed
// something on it, differ in more than this share of their pixels; a blinking hint or a
// counter's digit alone stays below it.
constexpr double kNewScreenShare = 0.005;

// Runs the script on a fresh data folder seeded with its givens; fails the test on a bad exit.
void runFresh(const PlayScript& script, const std::string& workDir, const std::string& dataDir) {
    fs::remove_all(workDir);
    seedDataFolder(script, dataDir);
    const int status = run(script, workDir, dataDir);
    ASSERT_TRUE(WIFEXITED(status)) << script.name << " ended by signal " << WTERMSIG(status) << "\n" << runLog(workDir);
    ASSERT_EQ(WEXITSTATUS(status), 0) << script.name << "\n" << runLog(workDir);
}

class PlaythroughTest : public ::testing::TestWithParam<std::string> {};

// A file written twice holds only its last screen, and the screen check would compare the wrong
// pair: every screenshot and dump of a script has a name of its own.
void expectNamesOfTheirOwn(const PlayScript& script) {
    std::set<std::string> names;
    for (const std::vector<std::string>* files : {&script.screenshots, &script.dumps})
        for (const std::string& file : *files) EXPECT_TRUE(names.insert(file).second) << file << " is written twice";
}

TEST_P(PlaythroughTest, PlaysThroughShowingEachScreenAndKeepsWhatItExpects) {
    const PlayScript script = loadScript(GetParam());
    expectNamesOfTheirOwn(script);
    const std::string output = (fs::path(CAKE_PLAY_OUTPUT) / script.name).string();
    testing_support::TempFolder data;
    ASSERT_NO_FATAL_FAILURE(runFresh(script, output, data.path()));

    std::vector<std::string> shots = script.screenshots;
    if (script.quits) {
        ASSERT_FALSE(shots.empty()) << "a script that quits names a last screenshot it never reaches";
        EXPECT_FALSE(fs::exists(fs::path(output) / shots.back())) << "the game did not end before " << shots.back();
        shots.pop_back();
    }
    Picture previous;
    std::string previousName;
    for (const std::string& shot : shots) {
        const Picture picture = readPicture((fs::path(output) / shot).string());
        ASSERT_FALSE(picture.rgba.empty()) << shot << " was not written";
        EXPECT_TRUE(showsSomething(picture)) << shot << " is blank";
        if (!previousName.empty()) {
            EXPECT_GT(differingShare(previous, picture), kNewScreenShare)
                << shot << " shows the same screen as " << previousName;
        }
        previous = picture;
        previousName = shot;
    }
    for (const auto& [dump, type] : script.shows) {
        const std::string tree = readFile((fs::path(output) / dump).string());
        EXPECT_EQ(tree.substr(0, tree.find(' ')), type) << dump;
    }
    for (const auto& [dump, type] : script.contains) {
        const std::string tree = readFile((fs::path(output) / dump).string());
        EXPECT_TRUE(tree.find(type + " ") != std::string::npos) << dump << " holds no " << type;
    }
    for (const std::string& extension : script.savedExtensions)
        EXPECT_FALSE(filesWithExtension(data.path(), extension).empty()) << "no " << extension << " file was saved";
    for (const auto& [key, value] : script.expects)
        EXPECT_EQ(settingOf(data.path(), key, value), value) << "setting " << key;
}

TEST_P(PlaythroughTest, TheSameScriptAndSeedReplayIdentically) {
    const PlayScript script = loadScript(GetParam());
    if (!script.replayedTwice) GTEST_SKIP() << "replayed once only";
    testing_support::TempFolder first, second;
    ASSERT_NO_FATAL_FAILURE(runFresh(script, first.file("run"), first.file("data")));
    ASSERT_NO_FATAL_FAILURE(runFresh(script, second.file("run"), second.file("data")));
    for (const std::string& dump : script.dumps)
        EXPECT_EQ(readFile(first.file("run/" + dump)), readFile(second.file("run/" + dump))) << dump;
    for (const std::string& shot : script.screenshots) {
        const Picture a = readPicture(first.file("run/" + shot));
        const Picture b = readPicture(second.file("run/" + shot));
        ASSERT_FALSE(a.rgba.empty()) << shot;
        EXPECT_EQ(differingShare(a, b), 0.0) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlaythroughTest, ::testing::ValuesIn(scriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testing_support::testNameOf(info.param);
                         });

}  // namespace
}  // namespace playthrough
