/*
 * Checks engine::decodeUtf8 against a table of byte strings and the code points each must give.
 * Every row runs as a separate parameterised test, so one bad row does not hide the others.
 * Malformed rows expect replacement characters in place of the broken bytes, with decoding carried
 * on after them.
 */
#include <gtest/gtest.h>

#include "engine/base/Utf8.h"

namespace {

struct Utf8Case {
    // Used as the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, DecodesOrReplacesEverySequence) {
    EXPECT_EQ(engine::decodeUtf8(GetParam().bytes), GetParam().expected);
}

constexpr char32_t bad = engine::replacementCharacter;

// A cut-off but so far valid sequence gives one replacement: E4 B8 at the end gives one for two
// bytes. Where the second byte is not allowed after the lead, every byte gives its own, so E0 80
// AF gives three. Literals are split before "a" because it would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
                         ::testing::Values(Utf8Case{"empty", "", {}}, Utf8Case{"ascii", "a1 ", {U'a', U'1', U' '}},
                                           Utf8Case{"twoBytes", "\xC3\xA9", {0xE9}},
                                           Utf8Case{"chinese", "\xE4\xB8\xAD\xE6\x96\x87", {0x4E2D, 0x6587}},
                                           Utf8Case{"fourBytes", "\xF0\x9F\x8E\x82", {0x1F382}},
                                           Utf8Case{"strayContinuation",
                                                    "\x80"
                                                    "a",
                                                    {bad, U'a'}},
                                           Utf8Case{"truncatedAtEnd", "a\xE4\xB8", {U'a', bad}},
                                           Utf8Case{"interruptedSequence",
                                                    "\xE4"
                                                    "a",
                                                    {bad, U'a'}},
                                           Utf8Case{"overlong", "\xE0\x80\xAF", {bad, bad, bad}},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
                                           Utf8Case{"aboveUnicode", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
                                           Utf8Case{"invalidLead", "\xFF", {bad}}),
                         [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
