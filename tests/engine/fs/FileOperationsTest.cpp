/*
 * Checks the parts of the file utility that change the disk: choosing the writable folder,
 * writing, creating folders and removing files. Tests mostly act through absolute paths in the
 * temporary folder, then look again by relative name, which works because the fixture makes that
 * folder the resource root. Failed operations must return false and leave existing files and
 * folders alone.
 */
#include <string>
#include <vector>

#include "FileUtilityFixture.h"

namespace fs_test {
namespace {

using Bytes = std::vector<unsigned char>;

class FileOperationsTest : public FileUtilityFixture {};

// Where the writable folder comes from, one environment at a time.
struct WritableCase {
    std::string label;
    // Folders relative to the temporary folder; empty leaves the variable unset. A value starting
    // with '=' is used literally.
    std::string setting, dataDir, xdgDataHome, home;
    // Relative to the row's own folder, with the closing slash that getWritablePath must return.
    std::string expected;
};

TEST_F(FileOperationsTest, ChoosesTheWritableFolder) {
    // Rows take away the strongest source one by one, so each shows which comes next. The XDG and
    // home choices get a subfolder added, while the setting and CAKE_DATA_DIR are used as given.
    const std::vector<WritableCase> cases = {
        {"the setting first", "chosen", "data", "xdg", "home", "chosen/"},
        {"then CAKE_DATA_DIR", "", "data", "xdg", "home", "data/"},
        {"then XDG_DATA_HOME", "", "", "xdg", "home", "xdg/cakeshop/"},
        {"a relative XDG_DATA_HOME is ignored", "", "", "=relative", "home", "home/.local/share/cakeshop/"},
        {"then the home folder", "", "", "", "home", "home/.local/share/cakeshop/"},
        {"nested folders are made", "", "deep/er/data", "", "home", "deep/er/data/"},
    };
    for (const WritableCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for each row, so the real environment is back before the next row starts.
        EnvironmentOverride environment;
        // "data" becomes a path under a folder named after the row, and "=relative" becomes plain
        // "relative". Separate row folders keep a folder made by an earlier row from satisfying
        // the existence check of a later one.
        auto value = [&](const std::string& folder) {
            if (folder.empty()) return std::string();
            return folder[0] == '=' ? folder.substr(1) : temp.file(c.label + "/" + folder);
        };
        std::string dataDir = value(c.dataDir), xdg = value(c.xdgDataHome), home = value(c.home);
        // An empty value is turned into null so that the variable is cleared, not set to an empty
        // string.
        environment.set("CAKE_DATA_DIR", dataDir.empty() ? nullptr : dataDir.c_str());
        environment.set("XDG_DATA_HOME", xdg.empty() ? nullptr : xdg.c_str());
        environment.set("HOME", home.empty() ? nullptr : home.c_str());
        // A fresh instance keeps neither a setting nor a folder chosen in an earlier row. It comes
        // after the environment is ready, so the choice is made from this row's values.
        engine::FileUtility::destroyInstance();
        if (!c.setting.empty()) files()->setWritablePath(value(c.setting));

        std::string expected = temp.file(c.label + "/" + c.expected);
        EXPECT_EQ(files()->getWritablePath(), expected);
        // Nothing in the test makes this folder, so the file utility must have done it.
        EXPECT_TRUE(files()->isDirectoryExist(expected));
    }
}

TEST_F(FileOperationsTest, AnEmptySettingRestoresTheDefaultWritableFolder) {
    EnvironmentOverride environment;
    environment.set("CAKE_DATA_DIR", temp.file("data").c_str());
    files()->setWritablePath(temp.file("chosen"));
    EXPECT_EQ(files()->getWritablePath(), temp.file("chosen/"));
    files()->setWritablePath("");
    EXPECT_EQ(files()->getWritablePath(), temp.file("data/"));
}

TEST_F(FileOperationsTest, WritesAndReadsBackTextAndBytes) {
    // Zeros at the start, middle and end would shorten the data if a length were taken from a
    // terminator, and the newline would change under text translation.
    const Bytes bytes = {0, 1, 2, 0, 255, '\n', 0};
    ASSERT_TRUE(files()->writeDataToFile(bytes, temp.file("data.bin")));
    EXPECT_EQ(files()->getDataFromFile(temp.file("data.bin")), bytes);
    // The same file by relative name, found through the resource root.
    EXPECT_EQ(files()->getDataFromFile("data.bin"), bytes);

    const std::string text = "first line\nsecond line \xe4\xb8\xad\n";
    ASSERT_TRUE(files()->writeStringToFile(text, temp.file("text.txt")));
    EXPECT_EQ(files()->getStringFromFile("text.txt"), text);

    // Writing less than before must replace the whole file; otherwise the tail of the longer text
    // would follow "shorter".
    ASSERT_TRUE(files()->writeStringToFile("shorter", temp.file("text.txt")));
    EXPECT_EQ(files()->getStringFromFile("text.txt"), "shorter");

    ASSERT_TRUE(files()->writeStringToFile("", temp.file("empty.txt")));
    EXPECT_TRUE(files()->isFileExist("empty.txt"));
    EXPECT_EQ(files()->getStringFromFile("empty.txt"), "");

    // Each write goes through a file beside the target; none is left behind.
    EXPECT_EQ(temp.list(), (std::vector<std::string>{"data.bin", "empty.txt", "text.txt"}));
}

TEST_F(FileOperationsTest, AFailedWriteIsReportedAndMakesNothing) {
    temp.write("kept.txt", "kept");
    temp.makeFolder("a folder");
    // Three ways to fail: the parent folders are missing, the target is itself a folder, and a
    // plain file stands where a folder is needed. The first shows that a write does not create
    // parents, unlike createDirectory.
    const std::vector<std::string> targets = {temp.file("no/such/folder/file.txt"), temp.file("a folder"),
                                              temp.file("kept.txt/inside")};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        size_t before = logLines().size();
        EXPECT_FALSE(files()->writeStringToFile("text", target));
        EXPECT_EQ(logLines().size(), before + 1);
    }
    // No partial file, helper file or parent folder may remain after the failures.
    EXPECT_EQ(temp.list(), (std::vector<std::string>{"a folder", "kept.txt"}));
    EXPECT_EQ(temp.read("kept.txt"), "kept");
    EXPECT_TRUE(files()->isDirectoryExist(temp.file("a folder")));
}

TEST_F(FileOperationsTest, CreatesFoldersWithTheirParents) {
    EXPECT_FALSE(files()->isDirectoryExist(temp.file("x")));
    EXPECT_TRUE(files()->createDirectory(temp.file("x/y/z")));
    EXPECT_TRUE(files()->isDirectoryExist(temp.file("x/y/z")));
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(files()->createDirectory(temp.file("x/y/z")));

    // A relative folder is looked for in the search paths.
    EXPECT_TRUE(files()->isDirectoryExist("x/y"));
    EXPECT_FALSE(files()->isDirectoryExist("x/q"));
    // The path exists, but a folder is not a file.
    EXPECT_FALSE(files()->isFileExist("x/y"));

    temp.write("plain.txt", "file");
    // A plain file in the way is a failure, and it is not turned into a folder.
    EXPECT_FALSE(files()->createDirectory(temp.file("plain.txt")));
    EXPECT_FALSE(files()->isDirectoryExist(temp.file("plain.txt")));
}

TEST_F(FileOperationsTest, RemovesFilesButNotFolders) {
    temp.write("gone.txt", "bye");
    temp.makeFolder("stays");
    EXPECT_TRUE(files()->isFileExist("gone.txt"));
    EXPECT_TRUE(files()->removeFile(temp.file("gone.txt")));
    EXPECT_FALSE(files()->isFileExist("gone.txt"));
    // A second removal finds nothing and reports false.
    EXPECT_FALSE(files()->removeFile(temp.file("gone.txt")));
    EXPECT_FALSE(files()->removeFile(temp.file("stays")));
    EXPECT_TRUE(files()->isDirectoryExist(temp.file("stays")));
}

}  // namespace
}  // namespace fs_test
