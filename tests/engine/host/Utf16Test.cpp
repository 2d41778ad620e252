#include <gtest/gtest.h>

#include "engine/host/Utf16.h"

namespace {

struct Conversion {
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16Test, WellFormedTextConvertsBothWays) {
    const Conversion cases[] = {
        {"", u""},
        {"cake", u"cake"},
        {"\xC3\xA9", u"\u00E9"},
        {"蛋糕", u"\u86CB\u7CD5"},
        {"🎂", u"\xD83C\xDF82"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF, the last code point
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16Test, MalformedUtf8BecomesOneReplacementPerBadSequence) {
    const Conversion cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},            // a byte that starts nothing
        {"\x80", u"\uFFFD"},      // a stray continuation byte
        {"\xE8\x9B", u"\uFFFD"},  // a truncated sequence, as one
        {"\xE8\x9B"
         "x",
         u"\uFFFDx"},                                       // cut short by an ordinary character
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // an overlong slash: C0 never starts a sequence
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // an overlong form of three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate half
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const Conversion& c : cases) EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(Utf16Test, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(engine::utf16ToUtf8(u"a\xD83C"
                                  "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(1, u'\xDF82')), "\xEF\xBF\xBD");
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(1, u'\xD83C')), "\xEF\xBF\xBD");
}

}  // namespace
