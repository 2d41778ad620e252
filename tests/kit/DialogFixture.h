#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/JavaHostFixture.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/KitFixture.h"

namespace dialog_test {

// Sizes of the dialogs' pictures, so that expectations can be computed.
inline const engine::Size kFinishButtonSize{160, 80};
inline const engine::Size kCameraButtonSize{150, 70};
inline const engine::Size kStartButtonSize{260, 90};
inline const engine::Size kArrowSize{60, 80};
inline const engine::Size kPhotoBtnSize{120, 120};
inline const engine::Size kToppingSize{50, 50};

// A cake as the stations build it: a node of the content size with its centre marker at
// `centre`, added to `holder` (a station or a test node) when one is given.
inline engine::Node* makeCake(engine::Node* holder, engine::Point centre, engine::Size size = {200, 160}) {
    engine::Node* cake = engine::Node::create();
    cake->setContentSize(size);
    engine::Node* marker = engine::Node::create();
    marker->setPosition(centre);
    cake->addChild(marker, 0, std::string(cakeCenterMarkerName));
    if (holder) holder->addChild(cake);
    return cake;
}

// The world position of a cake's centre marker.
inline engine::Point markerWorld(engine::Node* cake) {
    engine::Node* marker = cake->getChildByName(cakeCenterMarkerName);
    return cake->convertToWorldSpace(marker->getPosition());
}

// The kit's fixture with the result, photo and showcase dialogs' sheets, pictures, fonts and
// sounds, the station base's frames, a writable folder of the test's own, and a real Java VM
// running the stand-in host class, so that what the game asks of the host can be read back.
class DialogFixture : public kit_test::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        writable = folder.makeFolder("writable");
        engine::FileUtility::getInstance()->setWritablePath(writable);
        writeDialogAssets();
        java_host::connectToStandInHost();
    }

    void TearDown() override {
        java_host::takeHostCalls();
        KitFixture::TearDown();
    }

    // The host calls since the last look, one a line: the method and its arguments.
    static std::vector<std::string> hostCalls() { return java_host::takeHostCalls(); }
    // How many of those calls were full-screen advert requests.
    static int countAdverts(const std::vector<std::string>& calls) {
        int adverts = 0;
        for (const std::string& call : calls)
            if (call == "doShowFullAd true") ++adverts;
        return adverts;
    }

    // The names of the files in the writable folder.
    std::vector<std::string> writtenFiles() const { return folder.list("writable"); }

    std::string writable;

private:
    void writeDialogAssets() {
        using testing_support::framesInRow;
        testing_support::writeSheet(folder.path() + "img/dlgs/finishdlg/", "finishdlg",
                                    framesInRow({{"tanchuang_wancheng_1_8.png", {400, 80}},
                                                 {"tanchuang_wancheng_1_8_1.png", {410, 80}},
                                                 {"tanchuang_wancheng_1_3.png", {560, 40}},
                                                 {"tanchuang_wancheng_1_4.png", {40, 40}},
                                                 {"tanchuang_wancheng_1_2.png", {540, 30}},
                                                 {"tanchuang_wancheng_1_6.png", {300, 50}},
                                                 {"tanchuang_wancheng_1_6_1.png", {310, 50}},
                                                 {"tanchuang_wancheng_1_1.png", {260, 260}},
                                                 {"tanchuang_wancheng_1_5.png", {500, 60}},
                                                 {"tanchuang_wancheng_1_5_1.png", {510, 60}},
                                                 {"tanchuang_wancheng_1_7_1.png", {40, 40}},
                                                 {"tanchuang_wancheng_1_7_2.png", {40, 40}},
                                                 {"tanchuang_wancheng_1_10.png", kFinishButtonSize},
                                                 {"tanchuang_wancheng_1_10_1.png", kFinishButtonSize},
                                                 {"tanchuang_wancheng_1_9.png", kFinishButtonSize},
                                                 {"tanchuang_wancheng_1_9_1.png", kFinishButtonSize}}));
        testing_support::writeJpeg(folder.path() + "img/dlgs/finishdlg/", "tanchuang_wancheng_1.jpg", 64, 64);
        // Eleven cells each, "0" to "9" and ":".
        testing_support::writePng(folder.path() + "fonts/", "tanchuang_wancheng_1_11.png", 33 * 11, 40);
        testing_support::writePng(folder.path() + "fonts/", "tanchuang_wancheng_1_11_1.png", 21 * 11, 31);
        folder.write("audio/similty.wav", "RIFF");

        testing_support::writeSheet(folder.path() + "img/dlgs/cameradlg/", "cameradlg",
                                    framesInRow({{"tankuang_paizhao_1_2.png", {20, 20}},
                                                 {"tankuang_paizhao_1_1.png", {60, 30}},
                                                 {"tankuang_paizhao_2.png", kCameraButtonSize},
                                                 {"tankuang_paizhao_2_1.png", kCameraButtonSize},
                                                 {"tankuang_paizhao_3.png", kCameraButtonSize},
                                                 {"tankuang_paizhao_3_1.png", kCameraButtonSize},
                                                 {"tankuang_paizhao_4.png", kCameraButtonSize},
                                                 {"tankuang_paizhao_4_1.png", kCameraButtonSize}}));
        testing_support::writeJpeg(folder.path() + "img/cake/", "changjing_1.jpg", 64, 64);

        // The showcase's frames share the buy dialog's sheet; the cake pictures stand in for the
        // home screen's.
        testing_support::writeSheet(folder.path() + "img/dlgs/buydlg/", "buydlg",
                                    framesInRow({{"goumai_zhanshi_2.png", {300, 60}},
                                                 {"goumai_zhanshi_4.png", kStartButtonSize},
                                                 {"goumai_zhanshi_4_1.png", kStartButtonSize},
                                                 {"goumai_zhanshi_7.png", {170, 40}},
                                                 {"goumai_zhanshi_7_1.png", {171, 40}},
                                                 {"xuanze_ui_2.png", {220, 220}},
                                                 {"xuanze_ui_3.png", {230, 230}},
                                                 {"xuanze_ui_4.png", {240, 240}}}));
        testing_support::writePng(folder.path() + "img/dlgs/buydlg/", "goumai_zhanshi_1.png", 560, 720);
        // Two titles as files, which come before a frame of the same name.
        testing_support::writePng(folder.path(), "goumai_zhanshi_6.png", 160, 40);
        testing_support::writePng(folder.path(), "goumai_zhanshi_8_1.png", 181, 40);

        testing_support::writeSheet(folder.path(), "station",
                                    framesInRow({{"zhibei_next.png", kArrowSize},
                                                 {"shouzhi_1.png", {70, 90}},
                                                 {"paizhao_1.png", kPhotoBtnSize},
                                                 {"topping.png", kToppingSize}}));
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("station.plist");
        folder.write("audio/paizhao.wav", "RIFF");
    }
};

}  // namespace dialog_test
