#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/host/MessageBox.h"
#include "engine/scene/Scene.h"
#include "foundation/CStrinCfg.h"
#include "support/GameScreenFixture.h"
#include "support/PictureFixtures.h"

namespace kit_test {

// Sizes of the pictures the kit's tests stand on, so that expectations can be computed.
inline const engine::Size kIconSize{100, 100};
inline const engine::Size kPropSize{200, 200};
inline const engine::Size kArrowSize{40, 60};
inline const engine::Size kCloseSize{40, 40};
inline const engine::Size kBadgeSize{80, 40};
inline const engine::Size kPopPanelSize{640, 300};
inline const engine::Size kBuyPanelSize{500, 600};
inline const engine::Size kBuyButtonSize{120, 60};

// The game's screen fixture with a fresh string table and no shown messages per test, its
// temporary search folder holding a small sprite sheet with the frames the trays, badges and
// dialogs need, their pictures, the price digits, the finish sound and a string table, and a
// running scene.
class KitFixture : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        resetStringTable();
        engine::clearRecordedMessages();
        writeAssets();
        scene = runScene();
    }

    void TearDown() override {
        GameScreenFixture::TearDown();
        resetStringTable();
        engine::clearRecordedMessages();
    }

    // True when a line equal to the text was logged during the test.
    bool logged(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line == text) return true;
        return false;
    }

    // The number of times an effect was started.
    std::size_t effectStarts(const std::string& file) const {
        std::size_t count = 0;
        for (const engine::AudioCall& call : audio->callsOf("startEffect"))
            if (call.file.find(file) != std::string::npos) ++count;
        return count;
    }

    static void resetStringTable() { delete CStrinCfg::m_this; }

    engine::Scene* scene = nullptr;

private:
    void writeAssets() {
        using testing_support::framesInRow;
        testing_support::writeSheet(folder.path(), "kit",
                                    framesInRow({{"changjing_4.png", kArrowSize},
                                                 {"zhibei_2_3.png", kCloseSize},
                                                 {"zhibei_2_2.png", kBadgeSize},
                                                 {"xuanze_4_3.png", {30, 30}},
                                                 {"xuanze_4_2.png", {32, 32}},
                                                 {"mf_pic_7.png", {40, 40}},
                                                 {"mf3_14_5.png", {50, 50}},
                                                 {"icon.png", kIconSize},
                                                 {"prop.png", kPropSize},
                                                 {"p", {10, 10}}}));
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kit.plist");
        testing_support::writeSheet(folder.path() + "img/dlgs/buydlg/", "buydlg",
                                    framesInRow({{"goumai_2.png", kBuyButtonSize},
                                                 {"goumai_2_1.png", kBuyButtonSize},
                                                 {"goumai_3.png", kBuyButtonSize},
                                                 {"goumai_3_1.png", kBuyButtonSize},
                                                 {"goumai_4_1_1.png", {200, 50}},
                                                 {"goumai_4_1_2.png", {210, 50}},
                                                 {"goumai_5.png", {36, 36}},
                                                 {"goumai_5_1.png", {34, 34}},
                                                 {"cake_card.png", {220, 160}}}));
        testing_support::writePng(folder.path() + "img/cake/", "zhibei_2_1.png", kPopPanelSize.width,
                                  kPopPanelSize.height);
        testing_support::writePng(folder.path() + "img/dlgs/buydlg/", "goumai_1.png", kBuyPanelSize.width,
                                  kBuyPanelSize.height);
        // Ten digit cells of 24 × 30 from "0".
        testing_support::writePng(folder.path() + "fonts/", "goumai_6.png", 240, 30);
        folder.write("audio/process_ok.wav", "RIFF");
        folder.write("config/strMap.xml",
                     "<string>\n"
                     "  <item key=\"coinUnenough\" value=\"Not enough coins!\"/>\n"
                     "  <item key=\"jewelUnenough\" value=\"Not enough jewels!\"/>\n"
                     "</string>\n");
    }
};

}  // namespace kit_test
