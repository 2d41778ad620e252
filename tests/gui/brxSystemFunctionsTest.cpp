/*
 * Checks the language test, the search path order and the local time reading. Language and search
 * paths are global state of the engine, which the tests set before calling the function under
 * test.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"

namespace {

using engine::Language;

class brxSystemFunctionsTest : public testing_support::FunctionsFixture {};

TEST_F(brxSystemFunctionsTest, ChineseOnlyForTheChineseLanguage) {
    struct Case {
        Language language;
        bool chinese;
    };
    const Case cases[] = {
        {Language::Chinese, true}, {Language::English, false},    {Language::Japanese, false},
        {Language::Korean, false}, {Language::Vietnamese, false},
    };
    for (const Case& c : cases) {
        engine::setCurrentLanguage(c.language);
        EXPECT_EQ(isChinese(), c.chinese) << engine::languageCode(c.language);
    }
}

TEST_F(brxSystemFunctionsTest, FirstSearchPathGoesInFrontOfTheOthersInOrder) {
    engine::FileUtility* files = engine::FileUtility::getInstance();
    const std::string early = folder.makeFolder("early");
    const std::string late = folder.makeFolder("late");
    // The list starts with two entries, so the check shows that the new path is put before them
    // and that neither is replaced or reordered.
    files->setSearchPaths({folder.path(), late});
    brx_SetFirstSearchPath(early);
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{early, folder.path(), late}));

    folder.write("early/pic.png", "e");
    folder.write("pic.png", "root");
    // The same file name exists in two folders, and the one searched first wins.
    EXPECT_EQ(files->fullPathForFilename("pic.png"), early + "pic.png");
}

TEST_F(brxSystemFunctionsTest, TimeInfoIsTheLocalTimeOfNow) {
    const std::time_t before = std::time(nullptr);
    std::tm info = brx_GetTimeInfo();
    const std::time_t after = std::time(nullptr);
    // mktime may adjust the structure it is given, so it works on the local copy; the result must
    // lie between the two clock readings.
    const std::time_t read = std::mktime(&info);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
}

}  // namespace
