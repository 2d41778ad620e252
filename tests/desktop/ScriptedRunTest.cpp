// Replays every script of tests/desktop/scripts through the real desktop program, headless, on
// the generated asset pack, with a fixed seed and a data folder of its own. A run fails on a
// non-zero exit, and so on any missing-asset log line (--fail-on-missing-asset); its promotion
// requests go to a closed loopback port, and a request to the real server fails it. A script may
// name a gallery screen to start on with a line "# open: NAME". Screenshots and logs stay in
// the build folder (tests/desktop-runs/).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/OfflinePromotion.h"
#include "support/ScriptNames.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> scriptNames() { return testing_support::namesFromList(CAKE_RUN_SCRIPT_NAMES); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The gallery screen a script asks for in a line "# open: NAME"; empty for the plain launch.
std::string screenOf(const std::string& script) {
    std::istringstream lines(script);
    const std::string marker = "# open:";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(marker, 0) == 0) {
            std::string name = line.substr(marker.size());
            name.erase(0, name.find_first_not_of(' '));
            return name.substr(0, name.find_last_not_of(" \r") + 1);
        }
    return {};
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

class ScriptedRunTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptedRunTest, RunsToItsEndWithoutAMissingAssetOrAnOutsideRequest) {
    const fs::path script = fs::path(CAKE_RUN_SCRIPTS) / (GetParam() + ".txt");
    const fs::path output = fs::path(CAKE_RUN_OUTPUT) / GetParam();
    fs::remove_all(output);
    fs::create_directories(output);
    testing_support::TempFolder data;
    const std::string screen = screenOf(readFile(script));
    std::string command = "cd " + quoted(output.string()) + " && " + quoted(CAKESHOP_PROGRAM) +
                          " --headless --seed 7 --fail-on-missing-asset --data-dir " + quoted(data.path()) +
                          " --script " + quoted(script.string());
    if (!screen.empty()) command += " --open " + quoted(screen);
    command += " > run.log 2>&1";
    testing_support::keepPromotionOffline();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    const std::string log = readFile(output / "run.log");
    EXPECT_EQ(WEXITSTATUS(status), 0) << command << "\n" << log;
    // A test run sends its promotion requests to a closed loopback port, never to the real server.
    EXPECT_EQ(log.find(promotion_root::kDefaultPromotionServerRoot), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedRunTest, ::testing::ValuesIn(scriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testing_support::testNameOf(info.param);
                         });

}  // namespace
