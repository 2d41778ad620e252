/*
 * Checks the desktop side of message boxes, web addresses, child processes, language and the
 * writable folder. With the session switched off, or with no display, boxes and addresses go to
 * recorded lists instead of the screen, and the tests read those lists. Session switch,
 * recordings, language and file utility are global, so the fixture resets them around the tests.
 * The launcher test runs a real shell as its child to show how arguments arrive.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "JavaVm.h"
#include "engine/base/Language.h"
#include "engine/fs/FileUtility.h"
#include "engine/host/DesktopSession.h"
#include "engine/host/Device.h"
#include "engine/host/MessageBox.h"
#include "engine/host/ProcessLauncher.h"
#include "engine/host/UrlOpener.h"
#include "support/TempFolder.h"

using engine::ShownMessage;

namespace {

// Message boxes and addresses with no desktop to show them on: they are recorded.
class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Switched off first, so that a run on a machine with a display opens no windows or
        // browser.
        engine::DesktopSession::setEnabled(false);
        engine::clearRecordedMessages();
        engine::clearRecordedUrls();
    }
    void TearDown() override {
        engine::DesktopSession::setEnabled(false);
        engine::FileUtility::destroyInstance();
        engine::resetCurrentLanguage();
    }
};

TEST_F(DesktopServicesTest, MessageBoxWithoutDesktopIsRecordedAndLogged) {
    host_test::LogCapture log;
    engine::showMessageBox("Not enough coins", "");
    engine::showMessageBox("function not exist!", "doShake");
    EXPECT_EQ(engine::recordedMessages(),
              (std::vector<ShownMessage>{{"Not enough coins", ""}, {"function not exist!", "doShake"}}));
    // Each box leaves one log line besides its record.
    EXPECT_EQ(log.lines().size(), 2u);
    engine::clearRecordedMessages();
    EXPECT_TRUE(engine::recordedMessages().empty());
}

TEST_F(DesktopServicesTest, EnabledDesktopWithoutADisplayStillRecords) {
    const char* display = std::getenv("DISPLAY");
    // Copied into a string because the pointer from getenv may no longer hold the old value once
    // the environment changes.
    std::string savedDisplay = display ? display : "";
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string savedWayland = wayland ? wayland : "";
    unsetenv("WAYLAND_DISPLAY");

    engine::DesktopSession::setEnabled(true);
    // Being enabled is not enough: with neither display variable set, the session is not
    // interactive and calls fall back to recording.
    EXPECT_FALSE(engine::DesktopSession::isInteractive());
    engine::showMessageBox("saved", "");
    EXPECT_TRUE(engine::openUrl("https://example.com/"));
    EXPECT_EQ(engine::recordedMessages().size(), 1u);
    EXPECT_EQ(engine::recordedUrls(), std::vector<std::string>{"https://example.com/"});

    // Puts the environment back for tests that run later in the same process.
    if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

TEST_F(DesktopServicesTest, OnlyWebAndStoreAddressesWithoutControlCharactersOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme must match as a whole, in either case: HTTP and Market pass, httpx does not. A
    // space is accepted later in the address but not inside the scheme, and the line break refuses
    // an otherwise good address.
    const Case cases[] = {
        {"https://example.com/cake?a=1&b=2", true},
        {"market://details?id=cn.quillbay.cake", true},
        {"HTTP://EXAMPLE.COM/", true},
        {"Market://details?id=cn.quillbay.cake", true},
        {"mailto:someone@example.com", false},
        {"file:///etc/passwd", false},
        {"smb://server/share", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"javascript:alert(1)", false},
        {"httpx://example.com/", false},
        {"https://example.com/a b; $(reboot)", true},  // harmless: it travels as one argument
        {"--help", false},
        {"-https://x", false},
        {"/etc/passwd", false},
        {"example.com", false},
        {"", false},
        {"1http://x", false},
        {"ht tp://x", false},
        {"https://example.com/\nsecond line", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of 0 or 1 belongs to this address alone.
        engine::clearRecordedUrls();
        EXPECT_EQ(engine::isOpenableUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(engine::openUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(engine::recordedUrls().size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST_F(DesktopServicesTest, LauncherPassesEachArgumentAsItIsWithoutAShell) {
    testing_support::TempFolder folder;
    std::string out = folder.file("arguments.txt");
    // The program prints its arguments one per line; a shell would have run the `touch`.
    std::string hostile = "https://x/?q=1; touch " + folder.file("ran") + " $(id)";
    // After sh -c and the script, the next argument becomes $0, here the output file, and the rest
    // become the list the loop walks. So only the address and --second are printed, one line each.
    pid_t child = engine::ProcessLauncher::spawn(
        {"sh", "-c", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0\"", out, hostile, "--second"});
    ASSERT_GT(child, 0);
    // The file is complete only once the child has ended, so the wait comes before the read.
    int status = engine::ProcessLauncher::waitFor(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.read("arguments.txt"), hostile + "\n--second\n");
    EXPECT_TRUE(folder.read("ran").empty());
}

TEST_F(DesktopServicesTest, LauncherReportsAProgramThatIsNotThere) {
    host_test::LogCapture log;
    // A program that cannot be started gives -1 and an empty argument list gives false; the two
    // calls together log one line.
    EXPECT_EQ(engine::ProcessLauncher::spawn({"no-such-program-for-cakes"}), -1);
    EXPECT_FALSE(engine::ProcessLauncher::spawnDetached({}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(DesktopServicesTest, DeviceTellsTheLanguageAndTheWritableFolder) {
    engine::setCurrentLanguage(engine::Language::Chinese);
    EXPECT_EQ(engine::Device::language(), engine::Language::Chinese);
    EXPECT_EQ(engine::Device::languageCode(), "zh");

    testing_support::TempFolder folder;
    engine::FileUtility::getInstance()->setWritablePath(folder.file("save"));
    // The folder comes back with a slash at its end, so a file name can be appended directly.
    EXPECT_EQ(engine::Device::writablePath(), folder.file("save/"));
    // Goes to the same record as engine::openUrl, as the next check shows.
    EXPECT_TRUE(engine::Device::openUrl("https://example.com/"));
    EXPECT_EQ(engine::recordedUrls(), std::vector<std::string>{"https://example.com/"});
}

}  // namespace
