// Two hundred paper-cup orders in a row in one run of the real program, each ended by the
// result dialog's next-cake button: the node count, the texture memory and the peak memory
// must stay flat from the 20th cake on, and every cake must have reached its result (one
// jewel each). The cake's steps are those of scripts/paper-cup-order.txt. The run draws
// nothing (no EGL display is offered to it): growth is what is measured, not pixels, and
// 600,000 frames through the software rasteriser under the sanitizers would take most of an
// hour; the sanitized build's allocator keeps freed memory in quarantine, which the limit on
// the peak memory allows for.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "PlayRun.h"
#include "support/TempFolder.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;

constexpr int kCakes = 200;
constexpr int kSettledCake = 20;
// How far the figures may rise above the 20th cake's: nodes and textures not at all beyond a
// few nodes of a dialog caught mid-animation, the peak memory by 32 MB.
constexpr long kNodeSlack = 8;
constexpr long kTextureKbSlack = 0;
constexpr long kPeakRssKbSlack = 32 * 1024;
// The result dialog's next-cake button.
constexpr const char* kNextCake = "tap 655 167";

// The steps of a script between two lines (the first included, the last not), without its
// screenshots and dumps.
std::string stepsBetween(const std::string& script, const std::string& from, const std::string& to) {
    std::istringstream lines(script);
    std::string steps;
    bool inside = from.empty();
    for (std::string line; std::getline(lines, line);) {
        if (line == from) inside = true;
        if (!to.empty() && line == to) break;
        if (!inside || line.rfind("screenshot", 0) == 0 || line.rfind("dump", 0) == 0 || line.rfind('#', 0) == 0)
            continue;
        steps += line + "\n";
    }
    return steps;
}

std::map<std::string, long> readStats(const std::string& path) {
    std::map<std::string, long> stats;
    std::ifstream in(path);
    std::string name;
    long value = 0;
    while (in >> name >> value) stats[name] = value;
    return stats;
}

TEST(SoakTest, TwoHundredCakesInARowStayFlatFromTheTwentiethOn) {
    const PlayScript order = loadScript("paper-cup-order");
    const std::string text = readFile(order.path);
    testing_support::TempFolder folder;
    std::string script = stepsBetween(text, "", "screenshot kitchen.png");
    const std::string cake = stepsBetween(text, "screenshot kitchen.png", "screenshot result.png");
    for (int i = 1; i <= kCakes; ++i)
        script += cake + "stats cake-" + std::to_string(i) + ".txt\n" + kNextCake + "\nwait 90\n";
    script += "end\n";
    PlayScript soak;
    soak.name = "soak";
    soak.path = folder.write("soak.txt", script);

    const std::string output = (fs::path(CAKE_PLAY_OUTPUT) / "soak").string();
    fs::remove_all(output);
    // The child finds no EGL vendor, so it runs without GL.
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", folder.file("no-vendor.json").c_str(), 1);
    const int status = run(soak, output, folder.file("data"));
    unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << runLog(output);
    EXPECT_EQ(integerSetting(folder.file("data"), "m_jewelNum"), kCakes) << "a cake did not reach its result";

    const std::map<std::string, long> settled =
        readStats((fs::path(output) / ("cake-" + std::to_string(kSettledCake) + ".txt")).string());
    ASSERT_GT(settled.at("nodes"), 0);
    for (int i = kSettledCake + 1; i <= kCakes; ++i) {
        const std::map<std::string, long> now =
            readStats((fs::path(output) / ("cake-" + std::to_string(i) + ".txt")).string());
        ASSERT_EQ(now.size(), settled.size()) << "cake " << i;
        EXPECT_LE(now.at("nodes"), settled.at("nodes") + kNodeSlack) << "cake " << i;
        EXPECT_LE(now.at("texture_kb"), settled.at("texture_kb") + kTextureKbSlack) << "cake " << i;
        EXPECT_LE(now.at("peak_rss_kb"), settled.at("peak_rss_kb") + kPeakRssKbSlack) << "cake " << i;
    }
}

}  // namespace
}  // namespace playthrough
