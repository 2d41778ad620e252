/*
 * Tests the two parsers that stand between a user's text and a run: InputScript for the steps of a
 * script, RunOptions for the command line. Both return something that tests false on bad input and
 * describe the problem in the error string passed in. The tests pin exact wording for script
 * errors, the limits of number options, and the way an offending word is quoted.
 */
#include <gtest/gtest.h>

#include "engine/platform/InputScript.h"
#include "engine/platform/RunOptions.h"

using engine::InputScript;
using Kind = engine::InputScript::Step::Kind;

namespace {

TEST(InputScriptTest, ParsesEveryStepAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto script = InputScript::parse(
        "# a comment\n"
        "tap 360 640\n"
        "\n"
        "press 1 10 20\nmove 1 30.5 40\nrelease 1 30.5 40\n"
        "back\nmenu\nwait 12\nscreenshot shot.png\ndump tree.txt\nstats stats.txt\nend\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->steps();
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[0].kind, Kind::Tap);
    EXPECT_EQ(steps[0].point, engine::Point(360, 640));
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[2].finger, 1);
    // A float holds 30.5 exactly, so comparing for equality works here.
    EXPECT_EQ(steps[2].point, engine::Point(30.5f, 40));
    EXPECT_EQ(steps[6].frames, 12);
    EXPECT_EQ(steps[7].file, "shot.png");
    EXPECT_EQ(steps[9].kind, Kind::Stats);
    EXPECT_EQ(steps[9].file, "stats.txt");
    EXPECT_EQ(steps[10].kind, Kind::End);
}

TEST(InputScriptTest, AMalformedStepNamesItsLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tap 1\n", "line 1: expected \"tap X Y\""},
        {"wait 1\nwait -3\n", "line 2: expected \"wait N (frames, 0 or more)\""},
        {"press x 1 2\n", "line 1: expected \"press ID X Y\""},
        {"back now\n", "line 1: expected \"back\""},
        {"\n\nfly 1 2\n",
         "line 3: expected one of tap, press, move, release, back, menu, wait, screenshot, dump, stats, end; got "
         "\"fly\""},
        {"dump\n", "line 1: expected \"dump FILE\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(RunOptionsTest, ReadsFlagsAndRejectsBadValues) {
    // The first entry is the program's name, as in argv, and is not read as an option. With it,
    // one bare flag and five options with values, the count is 12.
    const char* good[] = {"cakeshop",     "--headless", "--frames",   "120",    "--seed",   "7",
                          "--screenshot", "s.png",      "--data-dir", "/tmp/d", "--script", "a.txt"};
    std::string error;
    auto options = engine::RunOptions::parse(12, good, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->screenshot, "s.png");
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->script, "a.txt");

    // The numbers sit just outside their ranges: 2147483648 is one more than the largest int, and
    // 4294967296 one more than the largest 32-bit unsigned value. The twenty-digit number does not
    // fit in 64 bits either, so it must be refused and not wrapped or clamped.
    const std::vector<std::vector<const char*>> bad = {{"cakeshop", "--frames"},
                                                       {"cakeshop", "--frames", "ten"},
                                                       {"cakeshop", "--frames", "2147483648"},
                                                       {"cakeshop", "--frames", "-1"},
                                                       {"cakeshop", "--frames", "99999999999999999999"},
                                                       {"cakeshop", "--seed", "-1"},
                                                       {"cakeshop", "--seed", "4294967296"},
                                                       {"cakeshop", "--fly"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(engine::RunOptions::parse(static_cast<int>(args.size()), args.data(), error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(RunOptionsTest, FailingOnAMissingAssetIsAFlagOffByDefault) {
    std::string error;
    const char* plain[] = {"cakeshop", "--headless"};
    auto options = engine::RunOptions::parse(2, plain, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->failOnMissingAsset);
    // The flag stands right before another option; frames coming out as 3 shows that it takes no
    // value and does not swallow the next word.
    const char* strict[] = {"cakeshop", "--fail-on-missing-asset", "--frames", "3"};
    options = engine::RunOptions::parse(4, strict, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->failOnMissingAsset);
    EXPECT_EQ(options->frames, 3);
    EXPECT_NE(std::string(engine::RunOptions::usage()).find("--fail-on-missing-asset"), std::string::npos);
}

TEST(RunOptionsTest, TheLargestFrameCountIsTheLargestInt) {
    // This is the accepted side of the limit: one more, 2147483648, is refused in the test of bad
    // values.
    const char* args[] = {"cakeshop", "--frames", "2147483647"};
    std::string error;
    auto options = engine::RunOptions::parse(3, args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->frames, 2147483647);
}

TEST(RunOptionsTest, HelpAsksForTheUsageWhereverItStands) {
    // The third case puts an unknown option after --help, which would be an error without it;
    // asking for help must still succeed.
    const std::vector<std::vector<const char*>> cases = {
        {"cakeshop", "--help"}, {"cakeshop", "-h"}, {"cakeshop", "--headless", "--help", "--fly"}};
    for (const auto& args : cases) {
        std::string error;
        auto options = engine::RunOptions::parse(static_cast<int>(args.size()), args.data(), error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->help);
    }
    EXPECT_NE(std::string(engine::RunOptions::usage()).find("--help"), std::string::npos);
}

TEST(RunOptionsTest, AnUnknownOptionIsNamedAsSuchNotAsMissingAValue) {
    const char* args[] = {"cakeshop", "--fly"};
    std::string error;
    EXPECT_FALSE(engine::RunOptions::parse(2, args, error));
    // Calling rfind with position 0 can match only at the start, so the message has to begin with
    // these words. The option is last on the line, where a check for its value made first would
    // complain of a missing one.
    EXPECT_EQ(error.rfind("unknown option \"--fly\"", 0), 0u) << error;
}

// An error quotes the offending word, but a word from outside can be huge or hold bytes that a
// terminal takes for commands: it is cut short and what is not printable is escaped.
TEST(RunOptionsTest, ErrorsQuoteTheWordCutShortAndEscaped) {
    const std::string longWord(5000, 'x');
    // The bytes are a 9, an escape, printable text, a bell, a newline and 0xFF. The leading 9 also
    // shows that --seed does not accept a word merely because it starts with a digit.
    const std::string binary = "9\x1b]0;owned\x07\n\xff";
    struct Case {
        std::vector<const char*> args;
        std::string quoted;
    };
    // Each unprintable byte becomes \x and two uppercase hex digits, so the newline turns into
    // \x0A. A quote and a backslash are escaped too, as \x22 and \x5C, so neither can be mistaken
    // for the closing quote or for an escape. The long word keeps quotedLengthLimit characters and
    // ends in three dots.
    const Case cases[] = {
        {{"cakeshop", "--frames", longWord.c_str()}, "\"" + std::string(engine::quotedLengthLimit, 'x') + "...\""},
        {{"cakeshop", "--seed", binary.c_str()}, "\"9\\x1B]0;owned\\x07\\x0A\\xFF\""},
        {{"cakeshop", binary.c_str()}, "\"9\\x1B]0;owned\\x07\\x0A\\xFF\""},
        {{"cakeshop", "--frames", "a\"b\\c"}, "\"a\\x22b\\x5Cc\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::RunOptions::parse(static_cast<int>(c.args.size()), c.args.data(), error));
        SCOPED_TRACE(error);
        EXPECT_NE(error.find(c.quoted), std::string::npos);
        EXPECT_LT(error.size(), 300u);
        // Reading the bytes as unsigned keeps 0xFF from turning negative where char is signed. The
        // range allows 0x20 to 0x7E, which also rules out a newline, so the message stays on one
        // line.
        for (unsigned char byte : error) EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << static_cast<int>(byte);
    }
}

}  // namespace
