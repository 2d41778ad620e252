/*
 * Checks how file reads pass through an installable decode routine, chosen by file extension and
 * given a parameter for that extension. Tests write files to the temporary folder, install either
 * a recorder or a working descrambler, and compare what the two read methods return. The routine
 * edits the buffer in place and reports a new length through its size pointer, and several tests
 * pin down the limits of that contract. The last test reads on a second thread while the settings
 * change.
 */
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FileUtilityFixture.h"

namespace fs_test {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A routine of the kind the game installs: a file ending in a 12-byte tag holds its content
// combined by exclusive-or with the low byte of the parameter; the tag is cut off.
const char scrambleTag[] = "CAKE-SCRAMBL";
// Counts the tag's letters without the literal's terminating zero, which is not stored in files.
constexpr long tagLength = 12;

// Data without the tag is left as it is. The length test must come first, or the comparison would
// start before the buffer for files under 12 bytes.
void restoreScrambled(const std::string&, unsigned char* bytes, long* size, int param) {
    if (*size < tagLength || std::memcmp(bytes + *size - tagLength, scrambleTag, tagLength) != 0) return;
    *size -= tagLength;
    for (long i = 0; i < *size; ++i) bytes[i] ^= static_cast<unsigned char>(param & 0xff);
}

// The inverse of restoreScrambled: exclusive-or with the same byte twice gives the original back,
// so one parameter serves both directions.
Bytes scrambled(const std::string& plain, int param) {
    Bytes bytes = bytesOf(plain);
    for (unsigned char& byte : bytes) byte ^= static_cast<unsigned char>(param & 0xff);
    bytes.insert(bytes.end(), scrambleTag, scrambleTag + tagLength);
    return bytes;
}

// One call of the routine as it saw it.
struct DecodeCall {
    std::string path;
    int param;
};

class DataDecodeTest : public FileUtilityFixture {
protected:
    // Installs a routine that records its calls and changes nothing.
    void installRecorder() {
        // The routine keeps a pointer to this fixture, so it must not outlive it; TearDown
        // destroys the file utility that holds it.
        files()->setDataDecodeFunction([this](const std::string& path, unsigned char*, long*, int param) {
            calls.push_back({path, param});
        });
    }
    std::vector<DecodeCall> calls;
};

struct ExtensionCase {
    std::string file;
    std::map<std::string, int> enabled;
    bool decoded;
    int param;
};

TEST_F(DataDecodeTest, DecodesExactlyTheEnabledExtensions) {
    // What counts is the text after the last dot of the last path component, compared with case
    // and without the dot. So "archive.tar.png" matches "png", while "pic.png.txt" and
    // "sheet.png/pic" do not.
    const std::vector<ExtensionCase> cases = {
        {"pic.png", {{"png", 7}}, true, 7},
        {"pic.jpg", {{"png", 7}, {"jpg", 9}}, true, 9},
        {"pic.png", {{"png", 7}, {"jpg", 9}}, true, 7},
        {"pic.PNG", {{"png", 7}}, false, 0},
        {"pic.Png", {{"png", 7}}, false, 0},
        {"pic.png", {{"PNG", 7}}, false, 0},
        {"PIC.PNG", {{"PNG", 3}}, true, 3},
        {"pic", {{"png", 7}}, false, 0},
        {"pic.png.txt", {{"png", 7}}, false, 0},
        {"archive.tar.png", {{"png", 7}}, true, 7},
        {"pic.png", {{".png", 7}}, false, 0},
        {"pic.png", {}, false, 0},
        {"pic.plist", {{"png", 7}}, false, 0},
        {"sheet.png/pic", {{"png", 7}}, false, 0},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.file + " with " + ::testing::PrintToString(c.enabled));
        // A new instance drops the extensions enabled by the previous row. The resource root and
        // the recorder go with it, so both are set again.
        engine::FileUtility::destroyInstance();
        files()->setResourceRoot(temp.path());
        installRecorder();
        for (const auto& [extension, param] : c.enabled) files()->enableDataDecode(extension, param);
        std::string path = temp.write(c.file, "content");
        calls.clear();

        EXPECT_EQ(files()->getDataFromFile(c.file), bytesOf("content"));
        EXPECT_EQ(files()->getStringFromFile(c.file), "content");

        // One call for each of the two reads above, so the second read must run the routine again.
        ASSERT_EQ(calls.size(), c.decoded ? 2u : 0u);
        for (const DecodeCall& call : calls) {
            // The routine gets the full path of the file found, not the relative name that was
            // asked for.
            EXPECT_EQ(call.path, path);
            EXPECT_EQ(call.param, c.param);
        }
        std::remove(path.c_str());
    }
}

TEST_F(DataDecodeTest, AnEnabledExtensionWithoutARoutineReadsPlainly) {
    files()->enableDataDecode("png", 7);
    temp.write("pic.png", scrambled("picture", 7));
    // The bytes come back still scrambled and with the tag on.
    EXPECT_EQ(files()->getDataFromFile("pic.png"), scrambled("picture", 7));
}

TEST_F(DataDecodeTest, AnEmptyRoutineSwitchesDecodingOff) {
    files()->setDataDecodeFunction(restoreScrambled);
    files()->enableDataDecode("png", 7);
    temp.write("pic.png", scrambled("picture", 7));
    EXPECT_EQ(files()->getStringFromFile("pic.png"), "picture");

    // The extension stays enabled here, so it is the lack of a routine alone that gives the stored
    // bytes.
    files()->setDataDecodeFunction(nullptr);
    EXPECT_EQ(files()->getDataFromFile("pic.png"), scrambled("picture", 7));
}

struct ScrambleCase {
    std::string label;
    Bytes stored;
    int param;
    Bytes expected;
};

TEST_F(DataDecodeTest, TheRoutineMayShortenTheData) {
    // The bare tag shrinks from 12 bytes to 0, and "short" has 5 bytes, too few to hold a tag.
    // Parameter 0x100 has a low byte of 0, so only the tag is cut off and the content is
    // unchanged.
    const std::vector<ScrambleCase> cases = {
        {"plain file", bytesOf("plain picture"), 0x5a, bytesOf("plain picture")},
        {"scrambled file", scrambled("picture bytes", 0x5a), 0x5a, bytesOf("picture bytes")},
        {"only the tag", bytesOf(scrambleTag), 0x5a, {}},
        {"shorter than the tag", bytesOf("short"), 0x5a, bytesOf("short")},
        {"zero low byte", scrambled("as is", 0x100), 0x100, bytesOf("as is")},
        {"empty file", {}, 0x5a, {}},
    };
    files()->setDataDecodeFunction(restoreScrambled);
    files()->enableDataDecode("jpg", 0);
    for (const ScrambleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Enabling an extension again must replace its parameter: the first row moves it from 0 to
        // 0x5a.
        files()->enableDataDecode("jpg", c.param);
        temp.write("pic.jpg", c.stored);
        EXPECT_EQ(files()->getDataFromFile("pic.jpg"), c.expected);
    }
}

TEST_F(DataDecodeTest, ASizeTheRoutineRaisesOrMakesNegativeIsClamped) {
    temp.write("grow.png", "four");
    temp.write("shrink.png", "four");
    files()->enableDataDecode("png", 0);
    // The file has 4 bytes. A reported 1004 must be cut back to 4, since no more was read, and -5
    // must count as 0.
    files()->setDataDecodeFunction([](const std::string& path, unsigned char*, long* size, int) {
        *size = path.find("grow") != std::string::npos ? *size + 1000 : -5;
    });
    EXPECT_EQ(files()->getDataFromFile("grow.png"), bytesOf("four"));
    EXPECT_EQ(files()->getDataFromFile("shrink.png"), Bytes{});
}

TEST_F(DataDecodeTest, ARoutineMayEndTheDataWithATerminator) {
    // The text form of the routine writes a zero just after the data it keeps; with nothing cut
    // off that byte lies just past the file's bytes, which the reader provides.
    temp.write("strings.xml", "<text/>");
    files()->enableDataDecode("xml", 0);
    // With 7 bytes of text the routine writes to index 7, so the buffer needs room for at least 8.
    files()->setDataDecodeFunction(
        [](const std::string&, unsigned char* bytes, long* size, int) { bytes[*size] = '\0'; });
    EXPECT_EQ(files()->getStringFromFile("strings.xml"), "<text/>");
}

TEST_F(DataDecodeTest, AMissingFileGivesNothingAndOneLogLine) {
    installRecorder();
    files()->enableDataDecode("png", 7);
    temp.makeFolder("folder.png");

    // The names cover a missing relative file, a folder with an enabled extension and a missing
    // absolute path. Each read must log one line that holds the name as it was passed in.
    for (const std::string& name : std::vector<std::string>{"missing.png", "folder.png", temp.file("missing.png")}) {
        SCOPED_TRACE(name);
        size_t before = logLines().size();
        EXPECT_TRUE(files()->getDataFromFile(name).empty());
        EXPECT_EQ(logLines().size(), before + 1);
        EXPECT_EQ(files()->getStringFromFile(name), "");
        EXPECT_EQ(logLines().size(), before + 2);
        EXPECT_NE(logLines().back().find(name), std::string::npos);
    }
    // The routine must not run when there is no file content to give it.
    EXPECT_TRUE(calls.empty());
}

TEST_F(DataDecodeTest, LoaderThreadReadsWhileTheMainThreadChangesTheTables) {
    temp.write("a/pic.png", scrambled("from a", 0x21));
    temp.write("b/pic.png", scrambled("from b", 0x21));
    files()->setSearchPaths({"a", "b"});
    files()->setDataDecodeFunction(restoreScrambled);
    files()->enableDataDecode("png", 0x21);

    // The loader only counts bad results, and the main thread checks the count after the join.
    std::atomic<int> unexpected{0};
    std::thread loader([&] {
        for (int i = 0; i < 300; ++i) {
            std::string text = files()->getStringFromFile("pic.png");
            // Both folders hold the file under the same parameter, so either text is right
            // whichever search order is in force. Anything else, such as an empty or still
            // scrambled string, means a read saw the settings half changed.
            if (text != "from a" && text != "from b") ++unexpected;
        }
    });
    for (int i = 0; i < 300; ++i) {
        // The order flips on each pass, while the decode settings are rewritten with equal values,
        // so decoding should work at every moment.
        files()->setSearchPaths(i % 2 ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"b", "a"});
        files()->addSearchPathInFront(i % 3 ? "a" : "b");
        files()->enableDataDecode("png", 0x21);
        files()->setDataDecodeFunction(restoreScrambled);
    }
    // The loader uses the counter and the file utility, so it must end before this test returns
    // and TearDown destroys the utility.
    loader.join();
    EXPECT_EQ(unexpected.load(), 0);
}

}  // namespace
}  // namespace fs_test
