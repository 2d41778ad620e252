/*
 * Checks how a name becomes a full path through a list of search folders under a resource root.
 * The fixture lays out a small temporary tree in which shared.txt lies under both a and b, so the
 * path found tells which folder won. Tests set the list or the root, then read back the normalised
 * list or resolve a name against it. The first folder holding the file wins, and a later change of
 * list or root has to replace earlier answers.
 */
#include <string>
#include <vector>

#include "FileUtilityFixture.h"

namespace fs_test {
namespace {

using engine::FileUtility;

class SearchPathTest : public FileUtilityFixture {
protected:
    void SetUp() override {
        FileUtilityFixture::SetUp();
        // shared.txt exists twice, only_root.txt and only_b.txt once each, so the order of the
        // list decides the first and leaving out a folder hides the others.
        temp.write("only_root.txt", "root");
        temp.write("a/shared.txt", "a");
        temp.write("a/sub/deep.txt", "deep");
        temp.write("b/shared.txt", "b");
        temp.write("b/only_b.txt", "only b");
        temp.makeFolder("a/folder");
    }
};

// The entries go to setSearchPaths as written: relative to the root, absolute, or empty for the
// root itself.
struct ResolutionCase {
    std::vector<std::string> searchPaths;
    std::string name;
    // The expected full path relative to the root; empty when nothing is found.
    std::string expected;
};

// With {"a", "b"}, only_b.txt misses in a and is found in b. The root is searched when "" lists it
// and not otherwise, a folder does not count as a file, and "./b" yields a path without the "./".
TEST_F(SearchPathTest, ResolvesThroughTheSearchPathsInOrder) {
    const std::vector<ResolutionCase> cases = {
        {{"a", "b"}, "shared.txt", "a/shared.txt"},
        {{"b", "a"}, "shared.txt", "b/shared.txt"},
        {{"a", "b"}, "only_b.txt", "b/only_b.txt"},
        {{"a", "b"}, "only_root.txt", ""},
        {{"", "a"}, "only_root.txt", "only_root.txt"},
        {{"a"}, "sub/deep.txt", "a/sub/deep.txt"},
        {{"a"}, "missing.txt", ""},
        {{"a"}, "folder", ""},
        {{"a/", "./b"}, "only_b.txt", "b/only_b.txt"},
        {{"nowhere", "b"}, "shared.txt", "b/shared.txt"},
        {{temp.file("b")}, "shared.txt", "b/shared.txt"},
        {{}, "only_root.txt", ""},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(c.name + " in " + ::testing::PrintToString(c.searchPaths));
        files()->setSearchPaths(c.searchPaths);
        // An empty expectation must stay empty, since that is what a failed lookup returns.
        std::string expected = c.expected.empty() ? std::string() : temp.file(c.expected);
        EXPECT_EQ(files()->fullPathForFilename(c.name), expected);
        EXPECT_EQ(files()->isFileExist(c.name), !c.expected.empty());
    }
}

TEST_F(SearchPathTest, AbsolutePathsAreUsedAsTheyAreWhenTheyExist) {
    files()->setSearchPaths({"b"});
    // The list holds b alone, yet a file under a is found: an absolute name bypasses the list.
    EXPECT_EQ(files()->fullPathForFilename(temp.file("a/shared.txt")), temp.file("a/shared.txt"));
    EXPECT_EQ(files()->fullPathForFilename(temp.file("a/missing.txt")), "");
    EXPECT_EQ(files()->fullPathForFilename(temp.file("a/folder")), "");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
}

TEST_F(SearchPathTest, StartsWithTheResourceRootAlone) {
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{temp.path()});
    EXPECT_EQ(files()->getResourceRoot(), temp.path());
    EXPECT_EQ(files()->fullPathForFilename("only_root.txt"), temp.file("only_root.txt"));
}

TEST_F(SearchPathTest, DefaultRootComesFromTheEnvironment) {
    EnvironmentOverride environment;
    std::string assets = temp.makeFolder("assets");
    environment.set("CAKE_ASSETS_DIR", temp.file("assets").c_str());
    // The default root is taken when the instance is created, so the old one has to go after the
    // variable is set.
    FileUtility::destroyInstance();
    EXPECT_EQ(files()->getResourceRoot(), assets);
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{assets});
}

TEST_F(SearchPathTest, RelativeSearchPathsLieUnderTheRoot) {
    // "b/../a/sub" collapses to a/sub/, and folders come back with a trailing slash whether or not
    // they were given one.
    files()->setSearchPaths({"a", "b/", temp.file("b/../a/sub")});
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{temp.file("a/"), temp.file("b/"), temp.file("a/sub/")}));

    std::string otherRoot = temp.makeFolder("elsewhere");
    temp.write("elsewhere/a/shared.txt", "elsewhere");
    files()->setResourceRoot(otherRoot);
    // The entry "a" stays relative, so it moves under the new root along with it.
    EXPECT_EQ(files()->getSearchPaths()[0], otherRoot + "a/");
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "elsewhere");
}

TEST_F(SearchPathTest, PathsThatMeetUnderOneRootPartAgainUnderAnother) {
    std::string other = temp.makeFolder("other");
    // With other as the root, both entries name one folder and the list shows it once. Both are
    // back under the first root, so duplicates must be dropped from the resolved list while the
    // entries as given are kept.
    files()->setSearchPaths({"", other});
    files()->setResourceRoot(other);
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{other});
    files()->setResourceRoot(temp.path());
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{temp.path(), other}));
}

TEST_F(SearchPathTest, AppendAndFrontIgnoreDuplicates) {
    files()->setSearchPaths({"a", "a/", "./a", "b"});
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{temp.file("a/"), temp.file("b/")}));

    files()->addSearchPath("b");
    files()->addSearchPath("a/");
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{temp.file("a/"), temp.file("b/")}));

    files()->addSearchPath("c");
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{temp.file("a/"), temp.file("b/"), temp.file("c/")}));

    // In front means first: a path already present moves there rather than staying behind.
    files()->addSearchPathInFront("c");
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{temp.file("c/"), temp.file("a/"), temp.file("b/")}));

    files()->addSearchPathInFront("d");
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{temp.file("d/"), temp.file("c/"), temp.file("a/"), temp.file("b/")}));
}

TEST_F(SearchPathTest, AppendKeepsTheDefaultsFirst) {
    // No list is set beforehand, so the default root stays at the front and these line up behind
    // it.
    for (const char* folder : {"minigame", "minigame/common", "minigame/BirdFly"}) files()->addSearchPath(folder);
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{temp.path(), temp.file("minigame/"), temp.file("minigame/common/"),
                                        temp.file("minigame/BirdFly/")}));
}

TEST_F(SearchPathTest, SettingTheListFromItsOwnCopyPutsAPathFirst) {
    files()->setSearchPaths({"a", "b"});
    std::vector<std::string> paths = files()->getSearchPaths();
    // The list is now "b" followed by the absolute a/ and b/. Entries are compared once resolved
    // and the first one wins, so the later b/ drops out.
    paths.insert(paths.begin(), "b");
    files()->setSearchPaths(paths);
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{temp.file("b/"), temp.file("a/")}));
}

TEST_F(SearchPathTest, ChangingTheSearchPathsForgetsEarlierResolutions) {
    files()->setSearchPaths({"a", "b"});
    // This lookup gives the utility an answer it could remember; the changes below must each make
    // it search again.
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), temp.file("a/shared.txt"));

    files()->setSearchPaths({"b"});
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), temp.file("b/shared.txt"));

    files()->addSearchPathInFront("a");
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), temp.file("a/shared.txt"));

    EXPECT_EQ(files()->fullPathForFilename("sub/deep.txt"), temp.file("a/sub/deep.txt"));
    temp.write("elsewhere/a/sub/deep.txt", "elsewhere");
    // The list is a, b by now, both relative, so the same name has to resolve under the new root's
    // own a folder.
    files()->setResourceRoot(temp.file("elsewhere"));
    EXPECT_EQ(files()->fullPathForFilename("sub/deep.txt"), temp.file("elsewhere/a/sub/deep.txt"));
}

TEST_F(SearchPathTest, AFileRemovedAfterItWasFoundIsNoLongerReported) {
    files()->setSearchPaths({"a", "b"});
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), temp.file("a/shared.txt"));
    // The file goes while its path may still be remembered, so the next lookup must fall through
    // to b instead of repeating the old answer.
    ASSERT_TRUE(files()->removeFile(temp.file("a/shared.txt")));
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), temp.file("b/shared.txt"));
    ASSERT_TRUE(files()->removeFile(temp.file("b/shared.txt")));
    EXPECT_FALSE(files()->isFileExist("shared.txt"));
}

TEST_F(SearchPathTest, AMissingSearchPathStaysInTheList) {
    // A folder need not exist to be listed. The default root stays ahead of it, so files there are
    // found as before.
    files()->addSearchPath("nowhere");
    EXPECT_EQ(files()->getSearchPaths().back(), temp.file("nowhere/"));
    EXPECT_EQ(files()->fullPathForFilename("only_root.txt"), temp.file("only_root.txt"));
}

}  // namespace
}  // namespace fs_test
