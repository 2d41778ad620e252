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
        "back\nmenu\nwait 12\nscreenshot shot.png\ndump tree.txt\nend\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->steps();
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].kind, Kind::Tap);
    EXPECT_EQ(steps[0].point, engine::Point(360, 640));
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[2].finger, 1);
    EXPECT_EQ(steps[2].point, engine::Point(30.5f, 40));
    EXPECT_EQ(steps[6].frames, 12);
    EXPECT_EQ(steps[7].file, "shot.png");
    EXPECT_EQ(steps[9].kind, Kind::End);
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
         "line 3: expected one of tap, press, move, release, back, menu, wait, screenshot, dump, end; got \"fly\""},
        {"dump\n", "line 1: expected \"dump FILE\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(RunOptionsTest, ReadsFlagsAndRejectsBadValues) {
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

    const std::vector<std::vector<const char*>> bad = {
        {"cakeshop", "--frames"}, {"cakeshop", "--frames", "ten"}, {"cakeshop", "--seed", "-1"}, {"cakeshop", "--fly"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(engine::RunOptions::parse(static_cast<int>(args.size()), args.data(), error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
