#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SettingsFixture.h"

namespace store_test {
namespace {

using engine::SettingsStore;

class SettingsRecoveryTest : public SettingsFixture {
protected:
    // The bytes of a sound settings file holding `count` keys, at the test's path.
    std::string soundFile(int count) {
        {
            SettingsStore filler(path());
            for (int i = 0; i < count; ++i)
                filler.setStringForKey("key " + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        }
        return temp.read("settings.sqlite");
    }

    // The page size written in a database header (bytes 16 and 17, big-endian).
    static size_t pageSize(const std::string& database) {
        return static_cast<unsigned char>(database[16]) * 256 + static_cast<unsigned char>(database[17]);
    }

    // The files a damaged settings file was moved to (companions left out).
    std::vector<std::string> movedAside() const {
        std::vector<std::string> names;
        for (const std::string& name : temp.list()) {
            bool aside = name.rfind("settings.sqlite.corrupt-", 0) == 0;
            bool companion = name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0;
            if (aside && !companion) names.push_back(name);
        }
        return names;
    }

    // A fresh store on the test's file must be empty, sound, and keep what it is given.
    void expectFreshWorkingStore(SettingsStore& store) {
        EXPECT_TRUE(store.isBackedByFile());
        EXPECT_EQ(store.getStringForKey("key 0", "none"), "none");
        store.setIntegerForKey("after", 5);
        EXPECT_EQ(open()->getIntegerForKey("after"), 5);
        EXPECT_EQ(quickCheck(path()), "ok");
    }
};

// A damaged file and how it is made.
struct DamageCase {
    std::string label;
    std::function<std::string(const std::string& sound, size_t pageSize)> damage;
};

TEST_F(SettingsRecoveryTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<DamageCase> cases = {
        {"text, not a database", [](const std::string&, size_t) { return std::string("coins=200\nsound=on\n"); }},
        {"zeros", [](const std::string& sound, size_t) { return std::string(sound.size(), '\0'); }},
        {"header overwritten",
         [](const std::string& sound, size_t) { return std::string("garbage garbage!") + sound.substr(16); }},
        {"table page overwritten",
         [](const std::string& sound, size_t page) {
             std::string damaged = sound;
             std::fill(damaged.begin() + page, damaged.begin() + 2 * page, '\xee');
             return damaged;
         }},
        {"cut short", [](const std::string& sound, size_t page) { return sound.substr(0, 2 * page + page / 2); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string sound = soundFile(60);
        ASSERT_GT(sound.size(), 4 * pageSize(sound));
        std::string damaged = c.damage(sound, pageSize(sound));
        temp.write("settings.sqlite", damaged);
        size_t linesBefore = logLinesWith("moved aside");

        std::unique_ptr<SettingsStore> store = open();

        EXPECT_EQ(logLinesWith("moved aside"), linesBefore + 1);
        std::vector<std::string> aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(temp.read(aside[0]), damaged);
        expectFreshWorkingStore(*store);
        store.reset();
        std::remove(temp.file(aside[0]).c_str());
        std::remove(path().c_str());
    }
}

TEST_F(SettingsRecoveryTest, ADatabaseOfAnotherShapeIsMovedAside) {
    execute(path(), "CREATE TABLE settings (a, b); INSERT INTO settings VALUES (1, 2)");
    std::string original = temp.read("settings.sqlite");
    std::unique_ptr<SettingsStore> store = open();
    ASSERT_EQ(movedAside().size(), 1u);
    EXPECT_EQ(temp.read(movedAside()[0]), original);
    expectFreshWorkingStore(*store);
}

TEST_F(SettingsRecoveryTest, AsideFilesAreNeverOverwritten) {
    // Two damaged files within the same second still get a name each.
    temp.write("settings.sqlite", "first damaged file");
    open();
    temp.write("settings.sqlite", "second damaged file");
    open();
    temp.write("settings.sqlite", "third damaged file");
    open();
    std::vector<std::string> contents;
    for (const std::string& name : movedAside()) contents.push_back(temp.read(name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file", "third damaged file"}));
}

// A journal beside the damaged file belongs to it: SQLite would delete it next to the new, empty
// file, so it goes aside with the file it belongs to.
TEST_F(SettingsRecoveryTest, ALeftoverJournalTravelsWithTheDamagedFile) {
    execute(path(), "CREATE TABLE settings (a, b)");
    // A journal whose first byte is zero is not replayed, so SQLite leaves it where it is.
    const std::string journal("\0journal of the damaged file", 28);
    temp.write("settings.sqlite-journal", journal);
    std::unique_ptr<SettingsStore> store = open();
    ASSERT_EQ(movedAside().size(), 1u);
    EXPECT_EQ(temp.read(movedAside()[0] + "-journal"), journal);
    expectFreshWorkingStore(*store);
    EXPECT_EQ(temp.read("settings.sqlite-journal"), "");
}

TEST_F(SettingsRecoveryTest, AnEmptyFileIsASoundEmptyStore) {
    temp.write("settings.sqlite", "");
    std::unique_ptr<SettingsStore> store = open();
    EXPECT_TRUE(movedAside().empty());
    EXPECT_TRUE(logLines().empty());
    expectFreshWorkingStore(*store);
}

TEST_F(SettingsRecoveryTest, AReadOnlyStoreLeavesADamagedFileWhereItIs) {
    temp.write("settings.sqlite", "not a database");
    std::unique_ptr<SettingsStore> store = open(SettingsStore::Access::ReadOnly);
    EXPECT_FALSE(store->isBackedByFile());
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(temp.read("settings.sqlite"), "not a database");
    EXPECT_EQ(logLines().size(), 1u);
}

// The read-only case is made real for any user, root included, by opening the file read-only
// through SQLite itself: every write then fails inside SQLite as it would in a read-only folder.
TEST_F(SettingsRecoveryTest, AFailedWriteHoldsInMemoryLogsOnceAndLeavesTheFile) {
    {
        SettingsStore writer(path());
        writer.setIntegerForKey("m_coinNum", 200);
        writer.setBoolForKey("cake_1", false);
    }
    const std::string before = temp.read("settings.sqlite");

    std::unique_ptr<SettingsStore> store = open(SettingsStore::Access::ReadOnly);
    ASSERT_TRUE(store->isBackedByFile());
    EXPECT_EQ(store->getIntegerForKey("m_coinNum"), 200);
    store->setIntegerForKey("m_coinNum", 150);
    store->setBoolForKey("cake_1", true);
    store->setStringForKey("preSaveImageFile", "/photos/1.png");
    store->deleteValueForKey("m_coinNum");
    store->setIntegerForKey("m_coinNum", 120);

    EXPECT_EQ(store->getIntegerForKey("m_coinNum"), 120);
    EXPECT_TRUE(store->getBoolForKey("cake_1"));
    EXPECT_EQ(store->getStringForKey("preSaveImageFile"), "/photos/1.png");
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLinesWith("cannot save"), 1u);
    store.reset();

    EXPECT_EQ(temp.read("settings.sqlite"), before);
    EXPECT_EQ(temp.list(), std::vector<std::string>{"settings.sqlite"});
    std::unique_ptr<SettingsStore> reopened = open();
    EXPECT_EQ(reopened->getIntegerForKey("m_coinNum"), 200);
    EXPECT_FALSE(reopened->getBoolForKey("cake_1", false));
    EXPECT_EQ(reopened->getStringForKey("preSaveImageFile", "none"), "none");
}

TEST_F(SettingsRecoveryTest, AFolderInPlaceOfTheFileIsLeftAloneAndTheStoreLivesInMemory) {
    temp.makeFolder("settings.sqlite");
    temp.write("settings.sqlite/keep.txt", "keep");
    std::unique_ptr<SettingsStore> store = open();
    EXPECT_FALSE(store->isBackedByFile());
    store->setIntegerForKey("m_coinNum", 75);
    store->setIntegerForKey("m_jewelNum", 2);
    EXPECT_EQ(store->getIntegerForKey("m_coinNum"), 75);
    EXPECT_EQ(store->getIntegerForKey("m_jewelNum"), 2);
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_EQ(temp.list(), std::vector<std::string>{"settings.sqlite"});
    EXPECT_EQ(temp.read("settings.sqlite/keep.txt"), "keep");
}

// A full disk, made real for root as well by a file-size limit in a child process: SQLite's
// write fails with the system's own error, and the file must come through unchanged.
TEST_F(SettingsRecoveryTest, AFullDiskKeepsTheValueInMemoryAndTheFileAsItWas) {
    soundFile(3);
    const std::string before = temp.read("settings.sqlite");
    const std::string big(256 * 1024, 'z');

    int status = runInChild([&]() {
        SettingsStore store(path());
        if (!store.isBackedByFile()) return 10;
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{static_cast<rlim_t>(before.size()), static_cast<rlim_t>(before.size())};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        store.setStringForKey("photo", big);
        store.setStringForKey("photo", big + big);
        if (store.getStringForKey("photo") != big + big) return 12;
        if (store.getStringForKey("key 1").size() != 200) return 13;
        return logLinesWith("cannot save") == 1 ? 0 : 14;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(temp.read("settings.sqlite"), before);
    EXPECT_EQ(quickCheck(path()), "ok");
    std::unique_ptr<SettingsStore> store = open();
    EXPECT_EQ(store->getStringForKey("photo", "none"), "none");
    EXPECT_EQ(store->getStringForKey("key 2").size(), 200u);
}

// Writes that keep failing log one line for the whole run of failures; a write that succeeds
// ends the run, and the next failure starts a new one with a line of its own.
TEST_F(SettingsRecoveryTest, EachRunOfFailedWritesLogsOneLine) {
    soundFile(3);
    const std::string before = temp.read("settings.sqlite");
    const std::string big(256 * 1024, 'z');

    int status = runInChild([&]() {
        SettingsStore store(path());
        if (!store.isBackedByFile()) return 10;
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{static_cast<rlim_t>(before.size()), static_cast<rlim_t>(before.size())};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        for (int i = 0; i < 5; ++i) store.setStringForKey("photo", big);
        if (logLinesWith("cannot save") != 1) return 12;
        // Same size as before: it fits under the limit, and it succeeds.
        store.setStringForKey("key 1", std::string(200, 'q'));
        if (logLinesWith("cannot save") != 1) return 13;
        for (int i = 0; i < 5; ++i) store.setStringForKey("photo", big + big);
        return logLinesWith("cannot save") == 2 ? 0 : 14;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(open()->getStringForKey("key 1"), std::string(200, 'q'));
}

}  // namespace
}  // namespace store_test
