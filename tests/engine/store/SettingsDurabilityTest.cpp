#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "SettingsFixture.h"

namespace store_test {
namespace {

using engine::SettingsStore;

class SettingsDurabilityTest : public SettingsFixture {};

TEST_F(SettingsDurabilityTest, AValueSetRightBeforeAKillIsThereAfterwards) {
    int status = runInChild([&]() {
        SettingsStore store(path());
        store.setIntegerForKey("m_coinNum", 1234);
        store.setBoolForKey("cake_2", true);
        store.setFloatForKey("bgValume", 0.25f);
        store.setDoubleForKey("ratio", 0.125);
        store.setStringForKey("preSaveImageFile", "/data/2024_3_5_9_7_3.png");
        // No destructor, no close, no exit handler: only what the setters committed survives.
        ::raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(quickCheck(path()), "ok");
    std::unique_ptr<SettingsStore> store = open();
    EXPECT_EQ(store->getIntegerForKey("m_coinNum"), 1234);
    EXPECT_TRUE(store->getBoolForKey("cake_2"));
    EXPECT_EQ(store->getFloatForKey("bgValume"), 0.25f);
    EXPECT_EQ(store->getDoubleForKey("ratio"), 0.125);
    EXPECT_EQ(store->getStringForKey("preSaveImageFile"), "/data/2024_3_5_9_7_3.png");
}

// The child keeps writing; the parent kills it as soon as it hears that a setter returned, so the
// kill lands while the next write is on its way. Nothing reported as set may be lost.
TEST_F(SettingsDurabilityTest, AKillDuringTheNextWriteLosesNothingThatWasReported) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        SettingsStore store(path());
        for (int count = 1; count < 100000; ++count) {
            store.setIntegerForKey("m_coinNum", count);
            if (::write(report[1], &count, sizeof count) != sizeof count) ::_exit(2);
        }
        ::_exit(1);
    }
    ::close(report[1]);
    int reported = 0;
    // The pipe read waits on the child alone and ends at its first report past the threshold.
    while (reported < 25) {
        int count = 0;
        ASSERT_EQ(::read(report[0], &count, sizeof count), static_cast<ssize_t>(sizeof count));
        reported = count;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(quickCheck(path()), "ok");
    EXPECT_GE(open()->getIntegerForKey("m_coinNum"), reported);
}

// A purchase writes its price and its unlock as one group: a kill inside the group keeps neither,
// a kill after it keeps both, and nothing is lost of what was written before.
TEST_F(SettingsDurabilityTest, AGroupReachesTheDiskWholeOrNotAtAll) {
    struct Case {
        const char* name;
        bool killInsideGroup;
    };
    for (const Case& c : {Case{"killed inside the group", true}, Case{"killed after the group", false}}) {
        SCOPED_TRACE(c.name);
        std::remove(path().c_str());
        std::remove((path() + "-journal").c_str());
        int status = runInChild([&]() {
            SettingsStore store(path());
            store.setIntegerForKey("m_coinNum", 200);
            {
                SettingsStore::Group purchase(store);
                store.setIntegerForKey("m_coinNum", 150);
                {
                    SettingsStore::Group inner(store);
                    store.setBoolForKey("cake_2", true);
                }
                // Reads inside the group see what it wrote.
                if (store.getIntegerForKey("m_coinNum") != 150 || !store.getBoolForKey("cake_2")) return 3;
                if (c.killInsideGroup) ::raise(SIGKILL);
            }
            ::raise(SIGKILL);
            return 1;
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;

        EXPECT_EQ(quickCheck(path()), "ok");
        std::unique_ptr<SettingsStore> store = open();
        EXPECT_EQ(store->getIntegerForKey("m_coinNum"), c.killInsideGroup ? 200 : 150);
        EXPECT_EQ(store->getBoolForKey("cake_2"), !c.killInsideGroup);
    }
}

}  // namespace
}  // namespace store_test
