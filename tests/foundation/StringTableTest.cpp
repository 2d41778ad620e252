/*
 * Tests the lookup of game texts by key in an XML table held by a singleton. The first
 * getLocalString call reads the file whose name was last set, and later calls use the loaded table
 * until it is deleted. So a test must write its file and set the name before its first lookup. A
 * key without a text is returned as the same pointer that was passed in, which the tests check by
 * comparing addresses.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/fs/FileUtility.h"
#include "foundation/CStrinCfg.h"
#include "support/TempFolder.h"

namespace {

// Each test writes its own string table into a temporary asset folder; the table is loaded at
// the test's first lookup and deleted after the test, as the application's end deletes it.
class StringTableTest : public ::testing::Test {
protected:
    // The file utility is rebuilt so that no state from an earlier test remains, and then pointed
    // at the temporary folder. The table's file name is static and outlives a test, so it is set
    // back here and again in TearDown.
    void SetUp() override {
        engine::FileUtility::destroyInstance();
        engine::FileUtility::getInstance()->setResourceRoot(folder.path());
        CStrinCfg::setStringFile("config/strMap.xml");
    }

    void TearDown() override {
        // Also works for a test that never looked anything up, since deleting null does nothing.
        // Without it the next test would still see this test's table.
        delete CSingleton<CStrinCfg>::m_this;
        CStrinCfg::setStringFile("config/strMap.xml");
        engine::FileUtility::destroyInstance();
    }

    void writeTable(const std::string& xml) { folder.write("config/strMap.xml", xml); }

    testing_support::TempFolder folder;
};

constexpr const char* goodTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<string>
    <item key="coinUnenough" value="Not enough coins!"/>
    <item key="saveTip" value="Saved."/>
</string>)";

TEST_F(StringTableTest, GivesTheTextOfAKeyAndTheKeyItselfWhenItIsMissing) {
    writeTable(goodTable);
    EXPECT_STREQ(getLocalString("coinUnenough"), "Not enough coins!");
    EXPECT_STREQ(getLocalString("saveTip"), "Saved.");
    const char* missing = "jewelUnenough";
    // Compares addresses, not text: no copy of the key is made, so the result lives only as long
    // as the key the caller passed.
    EXPECT_EQ(getLocalString(missing), missing);
}

TEST_F(StringTableTest, LoadsOnceAtTheFirstLookup) {
    // Setting the file name in SetUp does not load anything yet.
    EXPECT_EQ(CSingleton<CStrinCfg>::m_this, nullptr);
    writeTable(goodTable);
    getLocalString("saveTip");
    CStrinCfg* table = CSingleton<CStrinCfg>::m_this;
    ASSERT_NE(table, nullptr);
    const char* text = getLocalString("coinUnenough");
    // Neither a changed file nor a changed file name reaches the loaded table.
    writeTable("<string><item key=\"coinUnenough\" value=\"changed\"/></string>");
    CStrinCfg::setStringFile("config/other.xml");
    // The same address as before means that the table was neither read again nor moved.
    EXPECT_EQ(getLocalString("coinUnenough"), text);
    EXPECT_EQ(CSingleton<CStrinCfg>::m_this, table);
}

TEST_F(StringTableTest, ATableLoadedLaterUsesTheNewFileName) {
    folder.write("config/other.xml", "<string><item key=\"saveTip\" value=\"other\"/></string>");
    CStrinCfg::setStringFile("config/other.xml");
    EXPECT_STREQ(getLocalString("saveTip"), "other");
}

TEST_F(StringTableTest, DeletingTheTableClearsItsPointer) {
    writeTable(goodTable);
    getLocalString("saveTip");
    delete CSingleton<CStrinCfg>::m_this;
    // The cleared pointer is what allows a later lookup to load a new table, and what makes the
    // second delete in TearDown harmless.
    EXPECT_EQ(CSingleton<CStrinCfg>::m_this, nullptr);
}

// A file the table cannot use: every lookup gives its key back, and nothing crashes.
struct UnusableCase {
    const char* name;
    const char* contents;  // null: no file at all
};

TEST_F(StringTableTest, AnUnusableFileLeavesTheTableEmpty) {
    const UnusableCase cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not XML", "coinUnenough=Not enough coins!"},
        {"unclosed", "<string><item key=\"coinUnenough\" value=\"x\"/>"},
        {"broken attribute", "<string><item key=\"coinUnenough value=\"x\"/></string>"},
        {"no string element", "<strings><item key=\"coinUnenough\" value=\"x\"/></strings>"},
        {"no item in it", "<string><entry key=\"coinUnenough\" value=\"x\"/></string>"},
        {"item outside", "<root><string/><item key=\"coinUnenough\" value=\"x\"/></root>"},
    };
    for (const UnusableCase& c : cases) {
        // Without this the first case's empty table would answer for all the others, and their
        // files would never be read. The old file is removed too, so the case with null contents
        // really has none.
        delete CSingleton<CStrinCfg>::m_this;
        engine::FileUtility::getInstance()->removeFile(folder.file("config/strMap.xml"));
        if (c.contents) writeTable(c.contents);
        const char* key = "coinUnenough";
        EXPECT_EQ(getLocalString(key), key) << c.name;
    }
}

TEST_F(StringTableTest, EntriesWithoutAKeyOrAValueAreSkipped) {
    writeTable(R"(<string>
        <item value="no key"/>
        <item key="saveTip"/>
        <item key="" value="empty key"/>
        <item key="coinUnenough" value="coins"/>
        <item/>
        <item key="jewelUnenough" value=""/>
    </string>)");
    // An entry without a value counts as missing, so the key itself comes back.
    const char* saveTip = "saveTip";
    EXPECT_EQ(getLocalString(saveTip), saveTip);
    EXPECT_STREQ(getLocalString("coinUnenough"), "coins");
    // An empty value is a text like any other and does not fall back to the key. In the same way
    // an empty key is accepted; only an absent attribute causes the entry to be skipped.
    EXPECT_STREQ(getLocalString("jewelUnenough"), "");
    EXPECT_STREQ(getLocalString(""), "empty key");
}

TEST_F(StringTableTest, EveryElementFromTheFirstItemOnCountsWhateverItsName) {
    writeTable(R"(<string>
        <note key="before" value="not read"/>
        <item key="saveTip" value="saved"/>
        <other key="saveFaild" value="failed"/>
        <!-- a comment between entries -->
        <item key="saveTip" value="saved again"/>
    </string>
    <string><item key="coinUnenough" value="second table"/></string>)");
    // Once the first "item" is found, its following siblings are read under any element name, and
    // the comment between them does not end the reading.
    EXPECT_STREQ(getLocalString("saveFaild"), "failed");
    // A key that occurs again keeps its last text.
    EXPECT_STREQ(getLocalString("saveTip"), "saved again");
    const char* before = "before";
    // The "note" stands before the first "item" and is therefore passed over, although it has both
    // attributes.
    EXPECT_EQ(getLocalString(before), before);
    // Only the first "string" element is read.
    const char* coins = "coinUnenough";
    EXPECT_EQ(getLocalString(coins), coins);
}

TEST_F(StringTableTest, EntitiesAreReplacedAndWhitespaceKept) {
    writeTable(R"(<string><item key="k" value="  Tom &amp; Jerry&#10;&lt;3&gt;  "/></string>)");
    // The line break is written as a character reference because a plain one inside an attribute
    // may be turned into a space by XML rules. The spaces at both ends must survive.
    EXPECT_STREQ(getLocalString("k"), "  Tom & Jerry\n<3>  ");
}

TEST_F(StringTableTest, TheGamesTableHasATextForEveryKeyTheGameLooksUp) {
    // Switches from the temporary folder to the game's own assets. This works because no lookup
    // has been made yet in this test.
    engine::FileUtility::getInstance()->setResourceRoot(std::string(CAKE_SOURCE_DIR) + "/assets/");
    for (const char* key : {"saveTip", "saveFaild", "coinUnenough", "jewelUnenough"}) {
        // Copied into a string so that the next check compares the characters and not the
        // addresses.
        std::string text = getLocalString(key);
        EXPECT_NE(text, key);
        // One text serves both of the game's languages: Chinese, then the other on a new line.
        EXPECT_NE(text.find('\n'), std::string::npos) << key;
    }
}

}  // namespace
