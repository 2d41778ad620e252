/*
 * Checks what the settings store returns and what it leaves in its file when nothing goes wrong.
 * Most tests write through an open store, read the values back, and read them again from a store
 * reopened on the same file, so that a value held in memory cannot hide one that was saved
 * wrongly. Some look at the raw rows or change them through a separate SQLite connection. The last
 * test covers the shared instance and how its file is chosen.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "engine/fs/FileUtility.h"

namespace store_test {
namespace {

using engine::SettingsStore;

class SettingsStoreTest : public SettingsFixture {
protected:
    // Checks a reading in the open store and again in a store reopened on the same file.
    void expectBothNowAndAfterReopening(const std::function<void(const SettingsStore&)>& check) {
        {
            SCOPED_TRACE("in the session");
            check(*store);
        }
        // The old store is closed before the new one opens, so the second check sees what the file
        // holds and not what the first store had in memory.
        store.reset();
        store = open();
        SCOPED_TRACE("after reopening");
        check(*store);
    }

    void SetUp() override {
        // The base class goes first so that its log sink already catches what the store logs while
        // opening.
        SettingsFixture::SetUp();
        store = open();
        // A store that fell back to memory would still pass checks made within the session, so the
        // test stops here if there is no file behind it.
        ASSERT_TRUE(store->isBackedByFile());
    }

    // Destroyed before the base class's temporary folder, so the store closes its file while the
    // folder still exists.
    std::unique_ptr<SettingsStore> store;
};

// Compares floating values bit for bit in spirit: NaN equals NaN, and the sign of zero counts.
template <typename Real>
void expectSameReal(Real actual, Real expected) {
    // NaN compares unequal to everything, itself included, so it needs a check of its own.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
        return;
    }
    EXPECT_EQ(actual, expected);
    // 0.0 == -0.0 holds, so the comparison above cannot tell the two zeros apart; the sign bit
    // can.
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << actual;
}

TEST_F(SettingsStoreTest, EachTypeRoundTrips) {
    using FloatLimits = std::numeric_limits<float>;
    using DoubleLimits = std::numeric_limits<double>;
    const std::vector<bool> bools = {true, false};
    const std::vector<int> ints = {0, 1, -1, 200, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // These cover the places where a float is easily changed: both zeros, a fraction with no exact
    // binary form, the ends of the range, the smallest subnormal, the infinities and NaN. SQLite
    // turns a bound NaN into NULL, so NaN has to survive that as well.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       1.5f,
                                       0.1f,
                                       FloatLimits::min(),
                                       FloatLimits::max(),
                                       FloatLimits::lowest(),
                                       FloatLimits::denorm_min(),
                                       FloatLimits::infinity(),
                                       -FloatLimits::infinity(),
                                       FloatLimits::quiet_NaN()};
    const std::vector<double> doubles = {0.0,
                                         -0.0,
                                         0.1,
                                         3.141592653589793,
                                         DoubleLimits::min(),
                                         DoubleLimits::max(),
                                         DoubleLimits::denorm_min(),
                                         DoubleLimits::infinity(),
                                         -DoubleLimits::infinity(),
                                         DoubleLimits::quiet_NaN()};
    // The long string is larger than SQLite's largest page of 65536 bytes, so it cannot fit in one
    // page of the file.
    const std::vector<std::string> strings = {"", "plain", std::string(100000, 'x')};

    // Builds names such as "float_2", so values of different types never share a key.
    auto key = [](const char* type, size_t index) { return std::string(type) + "_" + std::to_string(index); };
    for (size_t i = 0; i < bools.size(); ++i) store->setBoolForKey(key("bool", i), bools[i]);
    for (size_t i = 0; i < ints.size(); ++i) store->setIntegerForKey(key("int", i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store->setFloatForKey(key("float", i), floats[i]);
    for (size_t i = 0; i < doubles.size(); ++i) store->setDoubleForKey(key("double", i), doubles[i]);
    for (size_t i = 0; i < strings.size(); ++i) store->setStringForKey(key("string", i), strings[i]);

    expectBothNowAndAfterReopening([&](const SettingsStore& s) {
        // The defaults passed here and below differ from the expected values, so a key that was
        // lost shows up as a failure. For a stored true, the default is false.
        for (size_t i = 0; i < bools.size(); ++i) EXPECT_EQ(s.getBoolForKey(key("bool", i), !bools[i]), bools[i]);
        for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(s.getIntegerForKey(key("int", i), 42), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) expectSameReal(s.getFloatForKey(key("float", i), 42.0f), floats[i]);
        for (size_t i = 0; i < doubles.size(); ++i)
            expectSameReal(s.getDoubleForKey(key("double", i), 42.0), doubles[i]);
        for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(s.getStringForKey(key("string", i), "?"), strings[i]);
    });
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefaults) {
    EXPECT_TRUE(store->getBoolForKey("missing", true));
    // Without a default argument, a missing key reads as false, 0 or an empty string, depending on
    // the getter.
    EXPECT_FALSE(store->getBoolForKey("missing"));
    EXPECT_EQ(store->getIntegerForKey("m_coinNum", 200), 200);
    EXPECT_EQ(store->getIntegerForKey("missing"), 0);
    EXPECT_EQ(store->getFloatForKey("missing", 0.5f), 0.5f);
    EXPECT_EQ(store->getDoubleForKey("missing", 2.5), 2.5);
    EXPECT_EQ(store->getStringForKey("missing", "fallback"), "fallback");
    EXPECT_EQ(store->getStringForKey("missing"), "");
}

TEST_F(SettingsStoreTest, HostileKeysAndValuesRoundTripUnchanged) {
    // The two texts with a zero byte are built with an explicit length, since a plain literal
    // would end at that byte: "nul", the zero and "inside" make 10 bytes.
    const std::vector<std::string> hostile = {
        "",
        "it's",
        "\"double\" quoted",
        "'); DROP TABLE settings; --",
        "100%",
        "%s%n%d%%",
        "line\nbreak\r\nand\ttab",
        "\xe8\x9b\x8b\xe7\xb3\x95 cake",
        "\xf0\x9f\x8e\x82",
        std::string("nul\0inside", 10),
        std::string("\0", 1),
        "\xff\xfe not UTF-8 \xc0",
        "?1 ?2 :name @at $dollar",
        std::string(5000, '\''),
    };
    // Every hostile text is a key holding a value of another hostile text, and a value itself.
    for (size_t i = 0; i < hostile.size(); ++i) {
        // Keys and values are paired from opposite ends of the list: the first key, the empty one,
        // holds the 5000 quotes, and the last key holds the empty text. With 14 entries, no text
        // is paired with itself.
        store->setStringForKey(hostile[i], hostile[hostile.size() - 1 - i]);
        // The prefix keeps these keys apart from the string keys, so both kinds can be stored
        // together.
        store->setIntegerForKey("count " + hostile[i], static_cast<int>(i));
    }
    expectBothNowAndAfterReopening([&](const SettingsStore& s) {
        for (size_t i = 0; i < hostile.size(); ++i) {
            SCOPED_TRACE(::testing::PrintToString(hostile[i]));
            EXPECT_EQ(s.getStringForKey(hostile[i], "?"), hostile[hostile.size() - 1 - i]);
            EXPECT_EQ(s.getIntegerForKey("count " + hostile[i], -1), static_cast<int>(i));
        }
    });
    // 14 texts give 28 rows. Keys cut at a zero byte would leave fewer, as the empty key and the
    // key of one zero byte would then become the same.
    EXPECT_EQ(rawRows(path()).size(), 2 * hostile.size());
}

// One write under one type and its readings under every type.
struct CrossTypeCase {
    std::string label;
    std::function<void(SettingsStore&)> write;
    // The expected answers of the five getters, given the defaults that the test passes.
    bool asBool;
    int asInteger;
    float asFloat;
    double asDouble;
    std::string asString;
};

TEST_F(SettingsStoreTest, ReadingUnderAnotherTypeFollowsOneRule) {
    // Defaults: true, -7, -7.5f, -7.25, "default". A reading equal to the default means "none".
    const float big = 3.0e9f;
    // Any number other than zero reads as true, so 0.25 is true although its integer reading is 0.
    // Integer readings drop the fraction towards zero, -2.75 to -2, and stop at the limits of int,
    // so 3.0e9 gives 2147483647. A double too large for float becomes an infinity of the same
    // sign. Strings and numbers never convert into each other, so even "12" read as an integer
    // gives the default.
    const std::vector<CrossTypeCase> cases = {
        {"bool true", [](SettingsStore& s) { s.setBoolForKey("k", true); }, true, 1, 1.0f, 1.0, "default"},
        {"bool false", [](SettingsStore& s) { s.setBoolForKey("k", false); }, false, 0, 0.0f, 0.0, "default"},
        {"int 5", [](SettingsStore& s) { s.setIntegerForKey("k", 5); }, true, 5, 5.0f, 5.0, "default"},
        {"int 0", [](SettingsStore& s) { s.setIntegerForKey("k", 0); }, false, 0, 0.0f, 0.0, "default"},
        {"int -3", [](SettingsStore& s) { s.setIntegerForKey("k", -3); }, true, -3, -3.0f, -3.0, "default"},
        {"float 2.75", [](SettingsStore& s) { s.setFloatForKey("k", 2.75f); }, true, 2, 2.75f, 2.75, "default"},
        {"float -2.75", [](SettingsStore& s) { s.setFloatForKey("k", -2.75f); }, true, -2, -2.75f, -2.75, "default"},
        {"float 0.25", [](SettingsStore& s) { s.setFloatForKey("k", 0.25f); }, true, 0, 0.25f, 0.25, "default"},
        {"float 0", [](SettingsStore& s) { s.setFloatForKey("k", 0.0f); }, false, 0, 0.0f, 0.0, "default"},
        {"float beyond int", [=](SettingsStore& s) { s.setFloatForKey("k", big); }, true,
         std::numeric_limits<int>::max(), big, static_cast<double>(big), "default"},
        {"double 1e300", [](SettingsStore& s) { s.setDoubleForKey("k", 1e300); }, true, std::numeric_limits<int>::max(),
         std::numeric_limits<float>::infinity(), 1e300, "default"},
        {"double -1e300", [](SettingsStore& s) { s.setDoubleForKey("k", -1e300); }, true,
         std::numeric_limits<int>::min(), -std::numeric_limits<float>::infinity(), -1e300, "default"},
        {"double NaN", [](SettingsStore& s) { s.setDoubleForKey("k", std::nan("")); }, true, -7, std::nanf(""),
         std::nan(""), "default"},
        {"string number", [](SettingsStore& s) { s.setStringForKey("k", "12"); }, true, -7, -7.5f, -7.25, "12"},
        {"string true", [](SettingsStore& s) { s.setStringForKey("k", "true"); }, true, -7, -7.5f, -7.25, "true"},
        {"string empty", [](SettingsStore& s) { s.setStringForKey("k", ""); }, true, -7, -7.5f, -7.25, ""},
    };
    for (const CrossTypeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases write to the same key, so each write must also replace the type left by the
        // case before it.
        c.write(*store);
        expectBothNowAndAfterReopening([&](const SettingsStore& s) {
            EXPECT_EQ(s.getBoolForKey("k", true), c.asBool);
            EXPECT_EQ(s.getIntegerForKey("k", -7), c.asInteger);
            // The float and double readings go through expectSameReal because the NaN case expects
            // NaN back, which EXPECT_EQ would reject.
            expectSameReal(s.getFloatForKey("k", -7.5f), c.asFloat);
            expectSameReal(s.getDoubleForKey("k", -7.25), c.asDouble);
            EXPECT_EQ(s.getStringForKey("k", "default"), c.asString);
        });
    }
    // NaN has no bool reading: the default comes back whichever it is.
    store->setDoubleForKey("nan", std::nan(""));
    EXPECT_TRUE(store->getBoolForKey("nan", true));
    EXPECT_FALSE(store->getBoolForKey("nan", false));
}

struct TypedRowCase {
    std::string label;
    std::function<void(SettingsStore&)> write;
    // The number expected in the row's type column. Bool and int are both stored as "integer", and
    // float and double both as "real", so this number is what tells them apart.
    int type;
    std::string storage;
};

TEST_F(SettingsStoreTest, KeepsOneTypedRowPerKey) {
    // One key goes through all five types and back to bool, so a write that added a row or kept
    // the old type would be noticed.
    const std::vector<TypedRowCase> cases = {
        {"bool", [](SettingsStore& s) { s.setBoolForKey("key", true); }, 1, "integer"},
        {"int", [](SettingsStore& s) { s.setIntegerForKey("key", 9); }, 2, "integer"},
        {"float", [](SettingsStore& s) { s.setFloatForKey("key", 1.5f); }, 3, "real"},
        {"double", [](SettingsStore& s) { s.setDoubleForKey("key", 1.5); }, 4, "real"},
        {"string", [](SettingsStore& s) { s.setStringForKey("key", "text"); }, 5, "blob"},
        {"bool again", [](SettingsStore& s) { s.setBoolForKey("key", false); }, 1, "integer"},
    };
    for (const TypedRowCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.write(*store);
        // Read through a second connection while the store is still open, so the write must
        // already be committed.
        std::vector<RawRow> rows = rawRows(path());
        // Stops the test before rows[0] is used on an empty result.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].key, "key");
        EXPECT_EQ(rows[0].type, c.type);
        EXPECT_EQ(rows[0].storage, c.storage);
    }
}

TEST_F(SettingsStoreTest, DeletedKeysGiveTheDefault) {
    store->setIntegerForKey("coins", 300);
    store->setStringForKey("name", "baker");
    store->deleteValueForKey("coins");
    // Deleting a key that was never set must pass quietly; the empty log at the end confirms it.
    store->deleteValueForKey("never set");
    store->flush();
    expectBothNowAndAfterReopening([](const SettingsStore& s) {
        EXPECT_EQ(s.getIntegerForKey("coins", 200), 200);
        EXPECT_EQ(s.getStringForKey("name"), "baker");
    });
    // The row itself must be gone from the file, not merely hidden from the getters.
    ASSERT_EQ(rawRows(path()).size(), 1u);
    EXPECT_EQ(rawRows(path())[0].key, "name");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SettingsStoreTest, ReadsComeFromWhatWasLoadedAtOpen) {
    store->setIntegerForKey("coins", 100);
    // Changes the value behind the open store's back. That store must go on answering 100, while
    // one opened afterwards reads 999. The row's type column is left alone, so the new value still
    // reads as an integer.
    execute(path(), "UPDATE settings SET value = 999 WHERE key = 'coins'");
    EXPECT_EQ(store->getIntegerForKey("coins"), 100);
    EXPECT_EQ(open()->getIntegerForKey("coins"), 999);
}

TEST_F(SettingsStoreTest, EverySetterIsOnDiskWhenItReturns) {
    // A second connection sees each value at once: nothing waits in a buffer or an open transaction.
    store->setIntegerForKey("m_coinNum", 180);
    EXPECT_EQ(open()->getIntegerForKey("m_coinNum"), 180);
    store->setBoolForKey("cake_1", true);
    EXPECT_TRUE(open()->getBoolForKey("cake_1"));
    // The store is still open here, yet no journal or other companion file may remain beside the
    // settings file.
    EXPECT_EQ(temp.list(), std::vector<std::string>{"settings.sqlite"});
    EXPECT_EQ(quickCheck(path()), "ok");
}

TEST_F(SettingsStoreTest, RowsOfAnUnknownTypeAreSkipped) {
    store->setIntegerForKey("known", 1);
    execute(path(), "INSERT INTO settings (key, type, value) VALUES ('future', 99, x'00')");
    // Rows are loaded when a store opens, so it takes a new store to meet the row just inserted.
    store = open();
    EXPECT_EQ(store->getIntegerForKey("known"), 1);
    // A skipped row behaves like a missing key, so the default comes back, and the rows around it
    // still load.
    EXPECT_EQ(store->getIntegerForKey("future", -1), -1);
    EXPECT_EQ(logLinesWith("unknown type"), 1u);
}

class SettingsSingletonTest : public SettingsFixture {
protected:
    // The shared store and file utility outlive a single test, so they are reset here to keep
    // later tests from inheriting paths into this test's temporary folder. The base class goes
    // last, which leaves the log sink in place during the reset.
    void TearDown() override {
        SettingsStore::setInstanceFile("");
        engine::FileUtility::destroyInstance();
        SettingsFixture::TearDown();
    }
};

TEST_F(SettingsSingletonTest, LivesInTheWritableFolderUnlessToldOtherwise) {
    engine::FileUtility::destroyInstance();
    // Set before the shared store is first requested, because the store's path is expected to lie
    // in this folder.
    engine::FileUtility::getInstance()->setWritablePath(temp.file("data"));
    SettingsStore::setInstanceFile("");
    EXPECT_EQ(SettingsStore::getInstance()->getFilePath(), temp.file("data/settings.sqlite"));
    SettingsStore::getInstance()->setIntegerForKey("m_jewelNum", 3);
    // Drops the instance that holds the value in memory, so the 3 read next must come from the
    // file.
    SettingsStore::destroyInstance();
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("m_jewelNum"), 3);
    EXPECT_EQ(rawRows(temp.file("data/settings.sqlite")).size(), 1u);

    // Naming another file must take effect although an instance is already in use: the next
    // getInstance() has the new path, and the 0 shows that nothing was carried over from the old
    // file.
    SettingsStore::setInstanceFile(temp.file("other.sqlite"));
    EXPECT_EQ(SettingsStore::getInstance()->getFilePath(), temp.file("other.sqlite"));
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("m_jewelNum"), 0);
}

}  // namespace
}  // namespace store_test
