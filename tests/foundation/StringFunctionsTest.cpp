/*
 * Checks the text helpers for splitting, lower case and saving to a file. Splitting works inside
 * the caller's buffer and changes it, while the other two leave their input alone and are tested
 * with plain literals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/StringFunctions.h"
#include "support/TempFolder.h"

namespace {

using Tokens = std::vector<std::string>;

TEST(StringFunctionsTest, SplitSkipsEmptyTokensBetweenRunsOfDelimiters) {
    struct Case {
        std::string text;
        const char* delimiters;
        Tokens tokens;
    };
    const Case cases[] = {
        {"1,2,3", ",", {"1", "2", "3"}},
        {",,1,,2,", ",", {"1", "2"}},
        {"a b;c", " ;", {"a", "b", "c"}},
        {",,,", ",", {}},
        {"", ",", {}},
        {"whole", ",", {"whole"}},
        {"x", "", {"x"}},
    };
    for (const Case& c : cases) {
        // g_split needs text it may write to, so each case is copied and the table stays as it
        // was.
        std::string writable = c.text;
        EXPECT_EQ(g_split(writable.data(), c.delimiters), c.tokens) << '"' << c.text << '"';
    }
}

TEST(StringFunctionsTest, SplitWritesTerminatorsIntoTheText) {
    char text[] = "12_34_";
    EXPECT_EQ(g_split(text, "_"), (Tokens{"12", "34"}));
    // The length is given because the text now contains zero bytes. The escapes use three octal
    // digits so that the '3' after the first one is not taken as part of it.
    EXPECT_EQ(std::string(text, sizeof text - 1), std::string("12\00034\000", 6));
    EXPECT_TRUE(g_split(nullptr, ",").empty());
}

TEST(StringFunctionsTest, LowerCaseOnlyForAsciiCapitals) {
    EXPECT_EQ(getLowerStr("Hello WORLD 42!"), "hello world 42!");
    // The characters just outside A to Z and a to z, and bytes above 127, must stay unchanged.
    EXPECT_EQ(getLowerStr("\xC3\x84@[`{"), "\xC3\x84@[`{");
    EXPECT_EQ(getLowerStr(""), "");
}

TEST(StringFunctionsTest, SaveFileWritesTheTextAndANewline) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("note.txt");
    // The old contents are longer than the new, so leftovers would show.
    folder.write("note.txt", "old and longer contents");
    EXPECT_TRUE(g_saveFile(path, "line"));
    EXPECT_EQ(folder.read("note.txt"), "line\n");
    EXPECT_TRUE(g_saveFile(path, std::string("a\0b", 3)));
    EXPECT_EQ(folder.read("note.txt"), std::string("a\0b\n", 4));
}

TEST(StringFunctionsTest, SaveFileReportsAFileThatCannotBeOpened) {
    testing_support::TempFolder folder;
    EXPECT_FALSE(g_saveFile(folder.file("no/such/folder/note.txt"), "line"));
    EXPECT_FALSE(g_saveFile(folder.path(), "a folder is no file"));
}

}  // namespace
