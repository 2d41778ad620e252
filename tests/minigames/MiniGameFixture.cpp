/*
 * Prepares what the mini-game tests share: a folder of generated pictures and sounds, English as
 * the language, and a Java host whose calls are recorded. SetUp runs the base fixture first
 * because the folder and search paths are needed by all that follows, and it empties the record of
 * host calls last. The helpers then let a test tap nodes, report a banner, and read back which
 * effects and host calls came out of it. TearDown undoes the language before the base cleans up.
 */
#include "minigames/MiniGameFixture.h"

#include "engine/base/Language.h"
#include "engine/fs/FileUtility.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/CJavaHelper.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/CSingleton.h"
#include "foundation/JavaHostFixture.h"
#include "support/PictureFixtures.h"

namespace minigame_test {

namespace {

// The file names of the pictures that only need to exist, with a size of their own.
struct Picture {
    // The path from the test folder, with forward slashes; writeAssets splits it at the last one.
    const char* name;
    engine::Size size;
};

// Where a caption is listed in both languages, the widths differ by one pixel, such as 121 for the
// Chinese x_t_5 and 122 for the English one, so a test can tell which was loaded.
const Picture kPictures[] = {
    {"minigame/common/x_bg_2.png", kTopBarSize},       {"minigame/common/x_ic_1.png", {50, 50}},
    {"minigame/common/x_ic_26.png", {48, 48}},         {"minigame/common/x_bg_3.png", kBottomBarSize},
    {"minigame/common/x_bt_3.png", kBarButtonSize},    {"minigame/common/x_bt_4.png", kCloseButtonSize},
    {"minigame/chinese/x_t_3.png", {120, 40}},         {"minigame/chinese/x_t_5.png", {121, 40}},
    {"minigame/english/x_t_5.png", {122, 40}},         {"minigame/common/x_pic_1.png", kClockSize},
    {"minigame/common/x_t_1.png", kTopDigitsSize},     {"minigame/common/x_t_6.png", kClockDigitsSize},
    {"minigame/common/x_t_27.png", kPanelDigitsSize},  {"minigame/common/x_bg_8.png", kScorePanelSize},
    {"minigame/chinese/x_t_26.png", {160, 40}},        {"minigame/english/x_t_26.png", {161, 40}},
    {"minigame/common/x_bg_7.png", kPlayTipSize},      {"minigame/chinese/x_t_20.png", {130, 40}},
    {"minigame/english/x_t_20.png", {131, 40}},        {"minigame/common/yx_bg_2.png", kGameButtonSize},
    {"minigame/common/mf_bg_7.png", kInvitationSize},  {"minigame/common/wd_pic_2.png", {300, 200}},
    {"minigame/common/mf_bt_1.png", kCloseButtonSize}, {"minigame/common/mf_bt_3.png", kBarButtonSize},
    {"minigame/common/dj_t_23.png", {280, 50}},        {"minigame/common/dj_t_22.png", {110, 40}},
};

// The game pictures of the menu and the how-to-play dialog, by index.
const char* const kButtonPictures[] = {"x_pic_4", "x_pic_5", "x_pic_11", "x_pic_12"};
// This table and its neighbours run in parallel: the same index means the same game in all five,
// so a new game needs an entry in each and a higher loop bound in writeAssets.
const char* const kButtonTitles[] = {"x_t_12", "x_t_14", "x_t_31", "x_t_32"};
const char* const kTitles[] = {"x_t_16", "x_t_22", "x_t_33", "x_t_35"};
const char* const kDescriptions[] = {"x_t_18", "x_t_24", "x_t_34", "x_t_36"};
const char* const kTipPictures[] = {"x_pic_6", "x_pic_7", "x_pic_13", "x_pic_14"};

// Written with the four letters RIFF and no samples; the tests look at the recorded startEffect
// calls, not at playback.
const char* const kSounds[] = {"minigame/music/Common_countdown.wav", "minigame/music/Common_countdown_go.wav",
                               "minigame/music/counter.wav"};

}  // namespace

// For a strip of ten glyphs, 240 wide and 30 high, the cell is 24 by 30.
engine::Size cellOf(const engine::CharMapLabel* label) {
    const engine::CharMapGlyphs& cells = label->getCharMap();
    return {static_cast<float>(cells.getCellWidth()), static_cast<float>(cells.getCellHeight())};
}

void MiniGameFixture::SetUp() {
    GameScreenFixture::SetUp();
    engine::setCurrentLanguage(engine::Language::English);
    engine::FileUtility::getInstance()->setSearchPaths(
        {folder.path(), folder.path() + "minigame/", folder.path() + "minigame/common/"});
    writeAssets();
    java_host::startJavaVM();
    // Making the facade points the bridge at the host class; a test may have pointed it
    // elsewhere before.
    CPlatformDelegate::getInstance();
    // Must follow the getInstance call above, which sets the class path itself, so that the host
    // class named here is the one in force.
    ensureSingleton<CJavaHelper>()->setClassPath(java_host::hostClass);
    // The Java side keeps its state between tests in one process, so the throwing method and the
    // banner height are put back to their neutral values.
    java_host::setThrowingMethod("");
    java_host::setBannerHeight(0);
    // Drops the calls recorded up to now, so a test reads only those it causes itself.
    java_host::takeHostCalls();
}

void MiniGameFixture::TearDown() {
    java_host::takeHostCalls();
    engine::resetCurrentLanguage();
    GameScreenFixture::TearDown();
}

void MiniGameFixture::writeAssets() {
    using testing_support::writePng;
    const std::string root = folder.path();
    for (const Picture& picture : kPictures) {
        const std::string name = picture.name;
        // For minigame/common/x_ic_1.png the folder part is minigame/common/, with its slash kept,
        // and the file part is x_ic_1.png.
        const std::size_t slash = name.rfind('/');
        writePng(root + name.substr(0, slash + 1), name.substr(slash + 1), static_cast<int>(picture.size.width),
                 static_cast<int>(picture.size.height));
    }
    testing_support::writeJpeg(root + "minigame/common/", "minigameSelBg.jpg", 72, 128);
    for (int number = 0; number <= 3; ++number) {
        // Widths run from 100 for picture 0 to 130 for picture 3.
        const engine::Size size = countdownSize(number);
        writePng(root + "minigame/common/", "daojishi_" + std::to_string(number) + ".png", static_cast<int>(size.width),
                 static_cast<int>(size.height));
    }
    for (int index = 0; index < 4; ++index) {
        // Makes the width tell the game: button pictures are 150, 160, 170 and 180 wide, tip
        // pictures 250 to 280.
        const int extra = 10 * index;
        writePng(root + "minigame/common/", std::string(kButtonPictures[index]) + ".png", 150 + extra, 150);
        writePng(root + "minigame/common/", std::string(kTipPictures[index]) + ".png", 250 + extra, 160);
        for (bool chinese : {true, false}) {
            const std::string folderName = root + (chinese ? "minigame/chinese/" : "minigame/english/");
            // Game 2 gets 220 in Chinese and 320 in English. The three captions of a game share
            // this width and are told apart by height: 50, 45 and 80.
            const int width = static_cast<int>(titleWidth(index, chinese));
            writePng(folderName, std::string(kTitles[index]) + ".png", width, 50);
            writePng(folderName, std::string(kButtonTitles[index]) + ".png", width, 45);
            writePng(folderName, std::string(kDescriptions[index]) + ".png", width, 80);
        }
    }
    for (const char* sound : kSounds) folder.write(sound, "RIFF");
}

// Reading also empties the record, so a second call returns only what happened in between.
std::vector<std::string> MiniGameFixture::hostCalls() { return java_host::takeHostCalls(); }

int MiniGameFixture::countAdverts(const std::vector<std::string>& calls) {
    int adverts = 0;
    // The whole line must match, argument included; the same call with another argument is not
    // counted.
    for (const std::string& call : calls)
        if (call == "doShowFullAd true") ++adverts;
    return adverts;
}

std::vector<std::string> MiniGameFixture::startedEffects() const {
    std::vector<std::string> names;
    for (const engine::AudioCall& call : audio->callsOf("startEffect")) {
        const std::size_t slash = call.file.rfind('/');
        // Keeps the part after the last slash; a name without a slash is kept whole.
        names.push_back(slash == std::string::npos ? call.file : call.file.substr(slash + 1));
    }
    return names;
}

std::size_t MiniGameFixture::effectStarts(const std::string& name) const {
    std::size_t count = 0;
    for (const std::string& started : startedEffects())
        if (started == name) ++count;
    return count;
}

engine::Point MiniGameFixture::middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Half the content size is the middle in the node's own space; the conversion then takes the
    // node's place in the scene into account.
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void MiniGameFixture::tapNode(const engine::Node* node) { tap(middleOf(node)); }

void MiniGameFixture::showBanner(float hostPixels) {
    // The height is set before the banner is reported, so it is already there when the report is
    // handled.
    java_host::setBannerHeight(hostPixels);
    CPlatformDelegate::getInstance()->onBannerShow();
    tick(0);
    tick(0.11f);
}

}  // namespace minigame_test
