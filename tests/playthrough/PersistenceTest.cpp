// The game killed with SIGKILL at random moments while it buys the birthday cake (in coins) or
// the princess cake (in jewels), or pays an order's reward, then started again on the same data
// folder: the restart must end cleanly (no moved-aside settings file, status 0), and coins,
// jewels and the unlocks must agree (the price spent if and only if the cake is unlocked, a
// reward's coins if and only if its jewel, and at most once). Five batches of ten kills, so
// ctest spreads them over its workers; the sanitized build runs them, each run being a few
// seconds of the real program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "PlayRun.h"
#include "support/TempFolder.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKillsPerBatch = 10;
constexpr int kBatches = 5;
constexpr int kStartCoins = 3000;
constexpr int kBirthdayPrice = 2500;
constexpr int kStartJewels = 100;
constexpr int kPrincessPrice = 100;

// A plain start on the data folder: the intro, the home screen, a dump of it.
PlayScript restartScript(const testing_support::TempFolder& folder) {
    PlayScript script;
    script.name = "restart";
    script.path = folder.write("restart.txt", "wait 150\ndump start.txt\nend\n");
    return script;
}

struct Balances {
    int coins;
    int jewels;
    bool birthdayUnlocked;
    bool princessUnlocked;
};

Balances balancesOf(const std::string& dataDir) {
    return {integerSetting(dataDir, "m_coinNum"), integerSetting(dataDir, "m_jewelNum"), boolSetting(dataDir, "cake_1"),
            boolSetting(dataDir, "cake_3")};
}

std::string describe(const Balances& b) {
    auto state = [](bool unlocked) { return unlocked ? "unlocked" : "locked"; };
    return "coins " + std::to_string(b.coins) + ", jewels " + std::to_string(b.jewels) + ", birthday cake " +
           state(b.birthdayUnlocked) + ", princess cake " + state(b.princessUnlocked);
}

// What a killed run may have left: each kind of run writes one thing, whole or not at all.
enum class RunKind { CoinPurchase, JewelPurchase, Reward };

RunKind kindOfAttempt(int attempt) {
    // Every other run is paid a reward; the runs between buy, in coins and in jewels by turns.
    if (attempt % 2 == 1) return RunKind::Reward;
    return attempt % 4 == 0 ? RunKind::CoinPurchase : RunKind::JewelPurchase;
}

class PersistenceTest : public ::testing::TestWithParam<int> {
protected:
    // How long an uninterrupted run of the script takes here, and (for the reward) what it pays.
    Clock::duration timeFullRun(const PlayScript& script, Balances* after = nullptr) {
        testing_support::TempFolder data;
        seedDataFolder(script, data.path());
        const auto start = Clock::now();
        const int status = run(script, folder.file("full-" + script.name), data.path());
        const auto took = Clock::now() - start;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << runLog(folder.file("full-" + script.name));
        if (after) *after = balancesOf(data.path());
        return took;
    }

    testing_support::TempFolder folder;
};

TEST_P(PersistenceTest, KilledDuringPurchasesAndRewardsTheBalancesAndUnlocksAgree) {
    const PlayScript purchase = loadScript("buy-birthday-cake");
    const PlayScript jewelPurchase = loadScript("buy-princess-cake");
    PlayScript reward = loadScript("result-reward");
    reward.givens = purchase.givens;
    const PlayScript restart = restartScript(folder);
    Balances rewarded{};
    // By run kind: the script and how long it runs uninterrupted.
    const std::map<RunKind, std::pair<const PlayScript*, Clock::duration>> runs = {
        {RunKind::CoinPurchase, {&purchase, timeFullRun(purchase)}},
        {RunKind::JewelPurchase, {&jewelPurchase, timeFullRun(jewelPurchase)}},
        {RunKind::Reward, {&reward, timeFullRun(reward, &rewarded)}},
    };
    const int rewardCoins = rewarded.coins - kStartCoins;
    ASSERT_GT(rewardCoins, 0);
    ASSERT_EQ(rewarded.jewels, 1);

    std::mt19937 random(static_cast<unsigned>(GetParam()));
    int kills = 0;
    for (int attempt = 0; kills < kKillsPerBatch && attempt < 4 * kKillsPerBatch; ++attempt) {
        // A purchase comes late in its run, the reward early in its own: the kill falls where
        // each one writes.
        const RunKind kind = kindOfAttempt(attempt);
        const bool buying = kind != RunKind::Reward;
        const PlayScript& script = *runs.at(kind).first;
        const Clock::duration length = runs.at(kind).second;
        std::uniform_real_distribution<double> share(buying ? 0.5 : 0.0, 1.0);
        const std::string data = folder.file("data-" + std::to_string(attempt));
        seedDataFolder(script, data);

        const pid_t child = startRun(script, folder.file("killed-" + std::to_string(attempt)), data);
        // A failed fork returns -1, and kill(-1) would signal every process the test may signal.
        ASSERT_GT(child, 0) << "the run could not be started";
        std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(length * share(random)));
        ::kill(child, SIGKILL);
        const int status = waitRun(child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;

        const std::string restartDir = folder.file("restart-" + std::to_string(attempt));
        const int restartStatus = run(restart, restartDir, data);
        ASSERT_TRUE(WIFEXITED(restartStatus) && WEXITSTATUS(restartStatus) == 0) << runLog(restartDir);
        EXPECT_EQ(runLog(restartDir).find("corrupt"), std::string::npos) << runLog(restartDir);

        const Balances b = balancesOf(data);
        SCOPED_TRACE(describe(b));
        switch (kind) {
            case RunKind::CoinPurchase:
                EXPECT_FALSE(b.princessUnlocked);
                EXPECT_EQ(b.jewels, 0);
                EXPECT_EQ(b.coins, kStartCoins - (b.birthdayUnlocked ? kBirthdayPrice : 0));
                break;
            case RunKind::JewelPurchase:
                EXPECT_FALSE(b.birthdayUnlocked);
                EXPECT_EQ(b.coins, kStartCoins);
                EXPECT_EQ(b.jewels, kStartJewels - (b.princessUnlocked ? kPrincessPrice : 0));
                break;
            case RunKind::Reward:
                EXPECT_FALSE(b.birthdayUnlocked || b.princessUnlocked);
                EXPECT_TRUE(b.jewels == 0 || b.jewels == 1);
                EXPECT_EQ(b.coins, kStartCoins + b.jewels * rewardCoins);
                break;
        }
    }
    EXPECT_EQ(kills, kKillsPerBatch);
}

INSTANTIATE_TEST_SUITE_P(Batches, PersistenceTest, ::testing::Range(1, kBatches + 1));

}  // namespace
}  // namespace playthrough
