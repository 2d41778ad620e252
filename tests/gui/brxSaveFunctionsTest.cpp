/*
 * Saves pictures of a node and checks the file, the remembered path, the end action, the album
 * request to the Java host and the message shown. SetUp writes the text table, redirects the
 * writable folder and attaches the host before creating the node; TearDown undoes this so that
 * nothing leaks into later tests. The host calls, the recorded messages and the settings entry for
 * the last picture are shared state, which the tests read and clear between saves. An empty file
 * name makes the save choose a name from the local time, which timeOfName turns back into seconds
 * for comparison.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/gfx/Image.h"
#include "engine/host/JniAccess.h"
#include "engine/host/MessageBox.h"
#include "engine/store/SettingsStore.h"
#include "foundation/CJavaHelper.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/CStrinCfg.h"
#include "foundation/JavaHostFixture.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxSaveFunctions.h"

namespace {

using engine::ShownMessage;

constexpr const char* savedText = "Saved to the album.";
constexpr const char* failedText = "Could not save.";

// Saving draws headless here (a transparent picture of the node's size, written at once), with
// a temporary writable folder, a string table of this test's texts, and the platform facade
// talking to the stand-in host class in a real Java VM. The VM is handed to the engine only for
// these tests, so the other tests of this program see no host, as before.
class brxSaveFunctionsTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        folder.write("config/strMap.xml", std::string("<string><item key=\"saveTip\" value=\"") + savedText +
                                              "\"/><item key=\"saveFaild\" value=\"" + failedText + "\"/></string>");
        // The string table is discarded after its file is written, so that texts loaded earlier
        // cannot answer for the ones used here.
        delete CSingleton<CStrinCfg>::m_this;
        writable = folder.makeFolder("writable");
        engine::FileUtility::getInstance()->setWritablePath(writable);
        attachHost();
        engine::clearRecordedMessages();
        node = engine::Node::create();
        // The fractions are deliberate: the picture has whole pixels, and these sides tell cutting
        // off from rounding up.
        node->setContentSize({30.7f, 20.2f});
    }

    void TearDown() override {
        detachHost();
        engine::clearRecordedMessages();
        delete CSingleton<CStrinCfg>::m_this;
        FunctionsFixture::TearDown();
    }

    // Can run once per test although a process holds one Java VM. On later runs the engine's
    // pointer has been cleared by detachHost, so the pointer kept in theVM is handed back; on the
    // first run it is taken from the engine instead.
    void attachHost() {
        java_host::startJavaVM();
        if (!engine::jni::getJavaVM()) engine::jni::setJavaVM(theVM());
        theVM() = engine::jni::getJavaVM();
        ASSERT_NE(theVM(), nullptr);
        CPlatformDelegate::getInstance();
        // The old class path is read before it is replaced, since detachHost has to restore it.
        previousClassPath = ensureSingleton<CJavaHelper>()->getClassPath();
        useHostClass(java_host::hostClass);
        // Taking the calls also empties the record, so each test starts with none.
        java_host::takeHostCalls();
    }
    // The order matters: the environment and the class path are dealt with while the engine still
    // has its VM, and the pointer is cleared last. Without a VM, as after a failed attach, there
    // is nothing to undo.
    void detachHost() {
        if (!engine::jni::getJavaVM()) return;
        java_host::takeHostCalls();
        JNIEnv* env = engine::jni::currentEnv();
        ASSERT_NE(env, nullptr);
        // A Java exception left pending by the code under test would disturb later JNI calls, so
        // it counts as a failure here.
        EXPECT_FALSE(env->ExceptionCheck());
        useHostClass(previousClassPath);
        engine::jni::setJavaVM(nullptr);
    }
    static JavaVM*& theVM() {
        // Static because the test framework makes a new fixture object for each test, while the VM
        // outlives them all.
        static JavaVM* vm = nullptr;
        return vm;
    }
    static void useHostClass(const std::string& classPath) { ensureSingleton<CJavaHelper>()->setClassPath(classPath); }

    // An end action that counts its runs and notes what had happened by the first.
    engine::CallFunction* countingDone() {
        // The action captures the fixture, so it must not run after its test has ended.
        return engine::CallFunction::create([this] {
            // The snapshot is taken on the first run alone. It also drains the host calls, so
            // whatever a test takes afterwards was made after the end action.
            if (doneRuns++ == 0) {
                hostCallsWhenDone = java_host::takeHostCalls();
                messagesWhenDone = engine::recordedMessages();
            }
        });
    }
    // Reads the settings entry in which a save records the full path of its picture;
    // rememberPicture writes the same entry to stage an earlier save.
    static std::string lastPicture() {
        return engine::SettingsStore::getInstance()->getStringForKey("preSaveImageFile");
    }
    static void rememberPicture(const std::string& path) {
        engine::SettingsStore::getInstance()->setStringForKey("preSaveImageFile", path);
    }
    // Lists the writable folder by its fixed name, so it still looks there when a test points the
    // engine elsewhere. Subfolders are listed too.
    std::vector<std::string> picturesOnDisk() const { return folder.list("writable"); }

    // Tests append file names straight to this path, so it has to end in a slash.
    std::string writable;
    std::string previousClassPath;
    engine::Node* node = nullptr;
    int doneRuns = 0;
    std::vector<std::string> hostCallsWhenDone;
    std::vector<ShownMessage> messagesWhenDone;
};

// The local time a picture name stands for, as seconds since the epoch; -1 for another name.
std::time_t timeOfName(const std::string& name) {
    std::tm when{};
    char rest[8] = {};
    // All seven fields must be read, the last being the text after the seconds, limited to seven
    // characters to fit the buffer with its terminator. For "2024_3_5_9_7_3.png" the numbers are
    // 2024, 3, 5, 9, 7 and 3, and the rest is ".png".
    if (std::sscanf(name.c_str(), "%d_%d_%d_%d_%d_%d%7s", &when.tm_year, &when.tm_mon, &when.tm_mday, &when.tm_hour,
                    &when.tm_min, &when.tm_sec, rest) != 7 ||
        std::string(rest) != ".png")
        return -1;
    // The C time structure counts years from 1900 and months from 0, so 2024 becomes 124 and March
    // becomes 2.
    when.tm_year -= 1900;
    when.tm_mon -= 1;
    // A negative flag lets mktime work out whether daylight saving applies; a fixed value could
    // shift the result by an hour.
    when.tm_isdst = -1;
    return std::mktime(&when);
}

TEST(brxPictureFileName, IsTheLocalTimeInFigures) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* name;
    };
    // The figures carry no leading zeros: the third of March's minutes and seconds style, 9:07:03
    // on 5 March, becomes 9_7_3, and midnight becomes 0_0_0.
    const Case cases[] = {
        {2024, 3, 5, 9, 7, 3, "2024_3_5_9_7_3.png"},
        {2025, 1, 31, 0, 0, 0, "2025_1_31_0_0_0.png"},
        {2023, 12, 1, 23, 59, 59, "2023_12_1_23_59_59.png"},
    };
    for (const Case& c : cases) {
        std::tm when{};
        when.tm_year = c.year - 1900;
        when.tm_mon = c.month - 1;
        when.tm_mday = c.day;
        when.tm_hour = c.hour;
        when.tm_min = c.minute;
        when.tm_sec = c.second;
        EXPECT_EQ(brx_PictureFileName(when), c.name);
    }
}

TEST_F(brxSaveFunctionsTest, SavesAPictureOfTheNodesSizeNamedAfterTheLocalTime) {
    // The clock is read on both sides of the save, so the name must fall between the two even if a
    // second passes meanwhile.
    const std::time_t before = std::time(nullptr);
    brx_SaveToFile(node, countingDone(), "", false, false);
    const std::time_t after = std::time(nullptr);

    EXPECT_EQ(doneRuns, 1);
    const std::vector<std::string> pictures = picturesOnDisk();
    ASSERT_EQ(pictures.size(), 1u);
    const std::time_t named = timeOfName(pictures[0]);
    // A name in another form yields -1 and fails here as well.
    EXPECT_GE(named, before) << pictures[0];
    EXPECT_LE(named, after) << pictures[0];
    EXPECT_EQ(lastPicture(), writable + pictures[0]);

    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(lastPicture()));
    EXPECT_EQ(picture.getFileType(), engine::Image::FileType::Png);
    // The sides are cut to whole pixels: 30.7 gives 30, not 31, and 20.2 gives 20.
    EXPECT_EQ(picture.getWidth(), 30);
    EXPECT_EQ(picture.getHeight(), 20);
    EXPECT_TRUE(picture.hasAlpha());
}

TEST_F(brxSaveFunctionsTest, EachSaveDeletesThePreviousPicture) {
    const std::string older = folder.write("writable/old.png", "an older picture");
    // The settings entry, not the folder's contents, tells a save which picture is the previous
    // one.
    rememberPicture(older);
    brx_SaveToFile(node, nullptr, "first.png", false, false);
    EXPECT_EQ(picturesOnDisk(), std::vector<std::string>{"first.png"});
    EXPECT_EQ(lastPicture(), writable + "first.png");

    brx_SaveToFile(node, nullptr, "second.png", false, false);
    EXPECT_EQ(picturesOnDisk(), std::vector<std::string>{"second.png"});
    EXPECT_EQ(lastPicture(), writable + "second.png");

    // A picture saved again under its own name replaces itself.
    brx_SaveToFile(node, nullptr, "second.png", false, false);
    EXPECT_EQ(picturesOnDisk(), std::vector<std::string>{"second.png"});

    // A remembered picture that is gone already does not stop the next save.
    rememberPicture(writable + "gone.png");
    brx_SaveToFile(node, nullptr, "", false, false);
    // Two files remain because the entry named gone.png, so nothing pointed at second.png any more
    // and it stays beside the new picture.
    EXPECT_EQ(picturesOnDisk().size(), 2u);
}

TEST_F(brxSaveFunctionsTest, AlbumCopyAndMessageFollowTheTwoFlags) {
    struct Case {
        bool copyToAlbum, showTip;
        bool asksHost;
        std::vector<ShownMessage> messages;
    };
    // The host is asked whenever the copy flag is set. The message needs both flags, so asking for
    // the tip without a copy shows nothing.
    const Case cases[] = {
        {true, true, true, {{savedText, ""}}},
        {true, false, true, {}},
        {false, true, false, {}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "copy " << c.copyToAlbum << ", tip " << c.showTip);
        brx_SaveToFile(node, nullptr, "cake.png", c.copyToAlbum, c.showTip);
        // The host receives the full path followed by the bare file name.
        const std::vector<std::string> expectedCalls =
            c.asksHost ? std::vector<std::string>{"copyToPhoto " + writable + "cake.png cake.png"}
                       : std::vector<std::string>{};
        EXPECT_EQ(java_host::takeHostCalls(), expectedCalls);
        EXPECT_EQ(engine::recordedMessages(), c.messages);
        EXPECT_EQ(lastPicture(), writable + "cake.png");
        // Reading the messages does not empty them, unlike taking the host calls, so they are
        // cleared before the next case.
        engine::clearRecordedMessages();
    }
}

TEST_F(brxSaveFunctionsTest, AlbumCopyTheHostRefusesIsReportedAsFailed) {
    // Replaces the class SetUp chose with one for which the copy request fails; detachHost
    // restores the earlier path either way.
    useHostClass(java_host::emptyHostClass);
    brx_SaveToFile(node, nullptr, "cake.png", true, true);
    EXPECT_EQ(engine::recordedMessages(), (std::vector<ShownMessage>{{failedText, ""}}));
    // The picture itself was written all the same.
    EXPECT_EQ(lastPicture(), writable + "cake.png");
    EXPECT_EQ(picturesOnDisk(), std::vector<std::string>{"cake.png"});
}

TEST_F(brxSaveFunctionsTest, EndActionRunsBeforeTheAlbumCopyAndTheMessage) {
    brx_SaveToFile(node, countingDone(), "cake.png", true, true);
    EXPECT_EQ(doneRuns, 1);
    EXPECT_TRUE(hostCallsWhenDone.empty());
    EXPECT_TRUE(messagesWhenDone.empty());
    // The end action already drained the calls made before it, so the one found here came later.
    EXPECT_EQ(java_host::takeHostCalls().size(), 1u);
    EXPECT_EQ(engine::recordedMessages().size(), 1u);
}

// Regression: a picture that could not be written was recorded as the last picture and offered
// to the host for the album.
TEST_F(brxSaveFunctionsTest, PictureThatCannotBeWrittenKeepsTheLastPathAndTellsTheFailure) {
    brx_SaveToFile(node, nullptr, "good.png", false, false);
    ASSERT_EQ(lastPicture(), writable + "good.png");
    // A folder below a regular file can never be made.
    folder.write("blocker", "a file, not a folder");
    // From here on a save aims below the regular file, while picturesOnDisk still lists the
    // original folder.
    engine::FileUtility::getInstance()->setWritablePath(folder.file("blocker/pictures"));

    brx_SaveToFile(node, countingDone(), "bad.png", true, true);
    // The end action runs on a failed save too, so callers waiting for it are not left hanging.
    EXPECT_EQ(doneRuns, 1);
    // The entry keeps naming good.png although that file has been deleted by this time.
    EXPECT_EQ(lastPicture(), writable + "good.png");
    EXPECT_TRUE(java_host::takeHostCalls().empty());
    EXPECT_EQ(engine::recordedMessages(), (std::vector<ShownMessage>{{failedText, ""}}));
    // The previous picture went before the write was tried, as every save deletes it first.
    EXPECT_TRUE(picturesOnDisk().empty());
}

TEST_F(brxSaveFunctionsTest, NodeWithoutAPictureEndsAsAFailedSave) {
    rememberPicture(folder.write("writable/kept.png", "the last picture"));
    engine::Node* empty = engine::Node::create();
    // A width of 0.5 is cut to 0 pixels, which leaves no picture to make whatever the height is.
    empty->setContentSize({0.5f, 40});
    // The cast gives both list entries the same type; a bare nullptr would keep the list type from
    // being deduced.
    for (engine::Node* unsaveable : {empty, static_cast<engine::Node*>(nullptr)}) {
        brx_SaveToFile(unsaveable, countingDone(), "", true, true);
        EXPECT_EQ(engine::recordedMessages(), (std::vector<ShownMessage>{{failedText, ""}}));
        engine::clearRecordedMessages();
    }
    EXPECT_EQ(doneRuns, 2);
    EXPECT_EQ(lastPicture(), writable + "kept.png");
    // Here the previous picture survives, in contrast to a failed write: the node is found
    // unusable before anything is deleted.
    EXPECT_EQ(picturesOnDisk(), std::vector<std::string>{"kept.png"});
    EXPECT_TRUE(java_host::takeHostCalls().empty());
}

TEST_F(brxSaveFunctionsTest, FolderFormJoinsTheFolderAndTheNameAsTheyAre) {
    // The folder text is a plain prefix: "album_" and "cake.png" join to "album_cake.png" with no
    // slash put between them.
    brx_SaveToFile(node, "cake.png", false, false, "album_");
    EXPECT_EQ(lastPicture(), writable + "album_cake.png");

    folder.makeFolder("writable/shots");
    // The slash has to be part of the folder argument, and the empty name again yields one made
    // from the time.
    brx_SaveToFile(node, "", true, false, "shots/");
    const std::vector<std::string> shots = folder.list("writable/shots");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(timeOfName(shots[0]), -1) << shots[0];
    EXPECT_EQ(lastPicture(), writable + "shots/" + shots[0]);
    // The second part of the request is the name without its folder.
    EXPECT_EQ(java_host::takeHostCalls(),
              std::vector<std::string>{"copyToPhoto " + writable + "shots/" + shots[0] + " " + shots[0]});
    // The earlier picture was the previous one.
    EXPECT_EQ(picturesOnDisk(), std::vector<std::string>{"shots"});
}

}  // namespace
