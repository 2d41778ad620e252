/*
 * Runs tables of inputs through the string helpers that split, strip a character and format a
 * number. The functions depend on nothing but their arguments, so no fixture is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilib/Classes/gui/brxStringFunctions.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(brxStringFunctionsTest, SplitKeepsOnlyPiecesThatEndAtASeparator) {
    struct Case {
        std::string text;
        std::string separator;
        Pieces pieces;
    };
    // Text after the last separator is dropped, so "a,b,c" gives a and b. An empty piece between
    // separators is kept: "a,,b" gives a and an empty string. An empty separator yields no pieces
    // at all.
    const Case cases[] = {
        {"a,b,", ",", {"a", "b"}},
        {"a,b,c", ",", {"a", "b"}},
        {"a,,b", ",", {"a", ""}},
        {"a", ",", {}},
        {"", ",", {}},
        {",", ",", {""}},
        {"a;1,b;2,", ",", {"a;1", "b;2"}},
        {"a;1,b;2", ",", {"a;1"}},
        {"one--two--", "--", {"one", "two"}},
        {"a,b,", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitString(c.text, c.separator), c.pieces) << '"' << c.text << "\" at \"" << c.separator << '"';
}

TEST(brxStringFunctionsTest, RemoveCharDropsEveryOccurrence) {
    struct Case {
        std::string text;
        char c;
        std::string kept;
    };
    const Case cases[] = {
        {"a b c", ' ', "abc"}, {"aaa", 'a', ""}, {"abc", 'x', "abc"}, {"", 'a', ""}, {"1,2,,3", ',', "123"},
    };
    for (const Case& c : cases) EXPECT_EQ(brx_RemoveChar(c.text, c.c), c.kept) << c.text;
}

TEST(brxStringFunctionsTest, ToStrIsDecimal) {
    EXPECT_EQ(toStr(0), "0");
    EXPECT_EQ(toStr(-42), "-42");
    // The largest 32-bit signed value, where a narrower conversion would lose digits.
    EXPECT_EQ(toStr(2147483647), "2147483647");
}

}  // namespace
