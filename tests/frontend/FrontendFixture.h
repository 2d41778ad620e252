#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Language.h"
#include "engine/host/MessageBox.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/CStrinCfg.h"
#include "foundation/GameData.h"
#include "foundation/JavaHostFixture.h"
#include "promotion/CAdPopView.h"
#include "promotion/CHttpServer.h"
#include "promotion/CMyGamesManager.h"
#include "promotion/PromotionServerRoot.h"
#include "support/GameScreenFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/PictureFixtures.h"
#include "support/TempFolder.h"

namespace frontend_test {

// Sizes of the front end's pictures, so that expectations can be computed.
inline const engine::Size kCardSize{600, 300};
inline const engine::Size kButtonSize{100, 100};
inline const engine::Size kBuyButtonSize{200, 80};
inline const engine::Size kDialogButtonSize{120, 60};
inline const engine::Size kStartButtonSize{260, 90};
inline const engine::Size kKnobSize{60, 60};
inline const engine::Size kStatePictureSize{150, 60};
inline const engine::Size kChoiceArrowSize{80, 80};
inline const engine::Size kChoicePictureSize{240, 160};

// Design points of the home screen's controls on a 720 × 1280 window.
inline const engine::Point kMiddleCard{360, 500};
inline const engine::Point kBuyButton{360, 640 - 300};
inline const engine::Point kSettingsButton{360 - 268, 640 - 586};
inline const engine::Point kMiniGamesButton{360 + 151, 640 - 586};
inline const engine::Point kRateButton{360 + 271, 640 - 586};
// The buy dialog's buttons: its panel lies at (−20, 172) from the centre, the buttons at
// (−127, −416) and (165, −416) from the panel's centre.
inline const engine::Point kBuyDialogBuy{360 - 20 + 165, 640 + 172 - 416};
inline const engine::Point kBuyDialogClose{360 - 20 - 127, 640 + 172 - 416};
// The showcase's start button.
inline const engine::Point kShowcaseStart{360, 640 - 438};
// The cake-select scene's back button and choice pictures.
inline const engine::Point kSelectBack{360 - 310, 640 + 391};
inline const engine::Point kFreeChoice{360 + 20, 640 + 260};
inline const engine::Point kOrderChoice{360 + 60, 640 - 200};

// Writes the intro video into the folder with the ffmpeg tool: half a second of 64 × 36 pictures
// at 10 a second. False when the tool is missing or fails.
inline bool writeIntroVideo(const testing_support::TempFolder& folder) {
    if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) return false;
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=duration=0.5:size=64x36:rate=10 "
        "-pix_fmt yuv420p -movflags +faststart '" +
        folder.file("journey.mp4") + "'";
    return std::system(command.c_str()) == 0;
}

// Writes the front end's sheets, pictures, digit strips, click sound and string table into the
// folder.
inline void writeFrontendAssets(const testing_support::TempFolder& folder) {
    using testing_support::framesInRow;
    const std::string root = folder.path();
    testing_support::writeSheet(
        root + "img/homelayer/", "homelayer",
        framesInRow(
            {{"xuanze_1_2.png", {100, 600}},     {"xuanze_4_1.png", {160, 50}},      {"xuanze_4_3.png", {30, 30}},
             {"xuanze_4_2.png", {32, 32}},       {"xuanze_1_4.png", {600, 60}},      {"goumai_9_1.png", kBuyButtonSize},
             {"xuanze_1_6.png", {300, 120}},     {"xuanze_ui_5_1.png", {201, 40}},   {"xuanze_ui_5_2.png", {202, 40}},
             {"xuanze_ui_5_3.png", {203, 40}},   {"xuanze_ui_5_4.png", {204, 40}},   {"xuanze_ui_5_1_1.png", {211, 40}},
             {"xuanze_ui_5_2_1.png", {212, 40}}, {"xuanze_ui_5_3_1.png", {213, 40}}, {"xuanze_ui_5_4_1.png", {214, 40}},
             {"xuanze_3_1.png", {40, 40}},       {"xuanze_3_2.png", {40, 40}},       {"xuanze_3_3.png", {40, 40}},
             {"xuanze_3_4.png", {40, 40}},       {"xuanze_3_5.png", {40, 40}},       {"xuanze_ui_1.png", kCardSize},
             {"xuanze_ui_2.png", kCardSize},     {"xuanze_ui_3.png", kCardSize},     {"xuanze_ui_4.png", kCardSize},
             {"xuanze_1_7.png", {80, 80}},       {"xuanze_2_1.png", kButtonSize},    {"xuanze_2_2.png", kButtonSize},
             {"xuanze_2_3.png", kButtonSize}}));
    testing_support::writeJpeg(root + "img/homelayer/", "xuanze_1_1.jpg", 72, 128);
    testing_support::writePng(root + "img/homelayer/", "xuanze_1_3.png", 720, 200);
    // Ten digit cells from "0" each.
    testing_support::writePng(root + "fonts/", "home_font.png", 21 * 10, 24);
    testing_support::writePng(root + "fonts/", "goumai_9_2.png", 34 * 10, 37);
    testing_support::writePng(root + "fonts/", "goumai_6.png", 24 * 10, 30);

    testing_support::writeSheet(root + "img/dlgs/buydlg/", "buydlg",
                                framesInRow({{"goumai_2.png", kDialogButtonSize},
                                             {"goumai_2_1.png", kDialogButtonSize},
                                             {"goumai_3.png", kDialogButtonSize},
                                             {"goumai_3_1.png", kDialogButtonSize},
                                             {"goumai_4.png", {200, 120}},
                                             {"goumai_4_1.png", {200, 120}},
                                             {"goumai_5.png", {36, 36}},
                                             {"goumai_5_1.png", {34, 34}},
                                             {"goumai_lihe_1.png", {300, 300}},
                                             {"goumai_zhanshi_2.png", {300, 60}},
                                             {"goumai_zhanshi_4.png", kStartButtonSize},
                                             {"goumai_zhanshi_4_1.png", kStartButtonSize},
                                             {"goumai_zhanshi_6.png", {160, 40}},
                                             {"goumai_zhanshi_7.png", {170, 40}},
                                             {"goumai_zhanshi_8.png", {180, 40}}}));
    testing_support::writePng(root + "img/dlgs/buydlg/", "goumai_1.png", 500, 600);
    testing_support::writePng(root + "img/dlgs/buydlg/", "goumai_zhanshi_1.png", 560, 720);
    testing_support::writePng(root + "img/dlgs/buydlg/", "goumai_lihe_2.png", 320, 320);

    testing_support::writeSheet(root + "img/dlgs/settingdlg/", "settingdlg",
                                framesInRow({{"shezhi_1_1.png", {560, 800}},
                                             {"shezhi_1_2.png", kDialogButtonSize},
                                             {"shezhi_1_8_1.png", {200, 50}},
                                             {"shezhi_1_8_2.png", {210, 50}},
                                             {"shezhi_1_9.png", kKnobSize},
                                             {"shezhi_1_5.png", kStatePictureSize},
                                             {"shezhi_1_5_1.png", kStatePictureSize},
                                             {"shezhi_1_4_.png", kStatePictureSize},
                                             {"shezhi_1_4_1.png", kStatePictureSize},
                                             {"shezhi_1_6.png", {240, 80}},
                                             {"shezhi_1_6_1.png", {240, 80}},
                                             {"shezhi_1_7.png", {260, 90}},
                                             {"shezhi_1_7_1.png", {260, 90}}}));
    testing_support::writeJpeg(root + "img/dlgs/settingdlg/", "shezhi_1.jpg", 72, 128);

    testing_support::writeSheet(root + "img/", "papercupscene",
                                framesInRow({{"xuanchangjing_1.png", kButtonSize},
                                             {"changjing_5.png", {160, 50}},
                                             {"xuanze_4_3.png", {30, 30}},
                                             {"xuanze_4_2.png", {32, 32}},
                                             {"xuanchangjing_3.png", kChoiceArrowSize},
                                             {"xuanchangjing_6_1.png", {60, 30}},
                                             {"xuanchangjing_6_1_1.png", {61, 30}},
                                             {"xuanchangjing_5_1.png", {60, 30}},
                                             {"xuanchangjing_5_1_1.png", {61, 30}},
                                             {"xuanchangjing_2_1.png", kChoicePictureSize},
                                             {"xuanchangjing_2_2.png", kChoicePictureSize}}));
    testing_support::writePng(root + "img/", "xuanchangjing_2.png", 720, 1000);

    // The tap buttons' click.
    folder.write("audio/click_sub.wav", "RIFF");
    folder.write("config/strMap.xml",
                 "<string>\n"
                 "  <item key=\"coinUnenough\" value=\"Not enough coins!\"/>\n"
                 "  <item key=\"jewelUnenough\" value=\"Not enough jewels!\"/>\n"
                 "</string>\n");
}

// A promotion server of the test's own on 127.0.0.1, which the settings point the game at (the
// intro's end asks for recommended games: never of a server outside the machine), and the
// promotion manager made as the launch makes it. `start` once the settings store is the test's.
struct PromotionStandIn {
    void start() {
        unsetenv(promotion_root::kPromotionServerRootVariable);
        engine::SettingsStore::getInstance()->setStringForKey(promotion_root::kPromotionServerRootKey, server.url(""));
        CAdPopView::setEnableShowEvent(false);
        // The manager asks the host for the installed apps; that call is not the test's.
        ensureSingleton<CMyGamesManager>()->setFilterString("Crumbleton");
        java_host::takeHostCalls();
    }
    // Deletes the manager and its request wrapper, as the application's end does.
    void end() {
        if (CMyGamesManager* manager = CMyGamesManager::m_this) manager->release();
        CMyGamesManager::m_this = nullptr;
        if (CHttpServer* wrapper = CHttpServer::m_this) wrapper->release();
        CHttpServer::m_this = nullptr;
        CAdPopView::setEnableShowEvent(false);
    }

    testing_support::LoopbackHttpServer server;
};

// The game's screen fixture with the front end's sheets, pictures, digit strips and string
// table in its search folder, no notification observers left from earlier tests, the device in
// English, a real Java VM running the stand-in host class, so that what the screens ask of
// the host can be read back, and a promotion server of the test's own on 127.0.0.1.
class FrontendFixture : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        engine::NotificationCentre::getInstance().reset();
        engine::setCurrentLanguage(engine::Language::English);
        resetStringTable();
        engine::clearRecordedMessages();
        writeFrontendAssets(folder);
        java_host::connectToStandInHost();
        promotion.start();
    }

    void TearDown() override {
        java_host::takeHostCalls();
        promotion.end();
        GameScreenFixture::TearDown();
        engine::NotificationCentre::getInstance().reset();
        resetStringTable();
        engine::clearRecordedMessages();
    }

    // The host calls since the last look, one a line: the method and its arguments.
    static std::vector<std::string> hostCalls() { return java_host::takeHostCalls(); }

    // The running scene as a given kind; null when it is another one.
    template <typename T>
    T* runningAs() const {
        return dynamic_cast<T*>(director()->getRunningScene());
    }

    // True when a line equal to the text was logged during the test.
    bool logged(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line == text) return true;
        return false;
    }

    // Forgets the game data held in memory, as a new start of the game does; the settings file stays.
    static void restartGameData() { GameData::destroyInstance(); }

    static void resetStringTable() { delete CStrinCfg::m_this; }

    PromotionStandIn promotion;
};

}  // namespace frontend_test
