#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "StationFixture.h"
#include "cakes/FirstCakeLayer.h"
#include "cakes/PaperCakeLayer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/BuyTipDlg.h"
#include "kit/CameraDlg.h"
#include "kit/DoughLayer.h"
#include "kit/FinishDlg.h"
#include "kit/OvenLayer.h"
#include "kit/PropLayer.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "support/PictureFixtures.h"

namespace cakes_test {

// Sizes of the paper-cup pictures the expectations rely on.
inline const engine::Size kPaperCupIconSize{80, 100};
inline const engine::Size kPaperDecorationItemSize{80, 100};
inline const engine::Size kPaperDecorationPropSize{160, 200};
// Cup i's front file is (160 + i) wide and its inside (150 + i), so a picture tells its cup.
inline float cupFrontWidth(int cup) { return 160.0f + cup; }
inline float cupInsideWidth(int cup) { return 150.0f + cup; }

// The paper-cup station under the real paper-cup controller: the batter station's and the
// oven's fixture plus the sheets and pictures of the paper-cup run, and its sounds. Cake kind 0
// is the one being played.
class PaperStationTest : public StationFixture {
protected:
    // The category bar's buttons: sugar, cream, candy, fruit.
    static constexpr engine::Point barButtons[] = {{144, 151}, {296, 148}, {439, 140}, {581, 120}};

    void SetUp() override {
        StationFixture::SetUp();
        writePaperAssets();
        GameData::getInstance()->setLastPlayCake(PaperCakeLayer::cakeKind);
    }

    // A new paper-cup controller (and its batter station) at z 20 of the scene.
    FirstCakeLayer* addPaper(bool targetMode) {
        paper = FirstCakeLayer::create(targetMode);
        scene->addChild(paper, 20);
        tick(0);
        return paper;
    }

    // The controller's batter station while it has one.
    DoughLayer* dough() const {
        for (engine::Node* child : paper->getChildren())
            if (auto* found = dynamic_cast<DoughLayer*>(child)) return found;
        return nullptr;
    }
    // The controller's oven while it bakes.
    OvenLayer* oven() const {
        for (engine::Node* child : paper->getChildren())
            if (auto* found = dynamic_cast<OvenLayer*>(child)) return found;
        return nullptr;
    }
    PaperCakeLayer* station() const {
        if (!paper) return nullptr;
        for (engine::Node* child : paper->getChildren())
            if (auto* found = dynamic_cast<PaperCakeLayer*>(child)) return found;
        return nullptr;
    }
    engine::Node* cup() const { return station()->getCupNode(); }
    SelProp* tableCup() const { return station()->getTableCup(); }

    // A controller whose batter station hands over a bowl built as the batter station builds
    // it, full of batter of the colour; the station stands at the pour step.
    PaperCakeLayer* handOverBowl(bool targetMode = false, engine::Colour4F batterColour = {0.8f, 0.3f, 0.5f, 0.6f},
                                 const PaperTargetData* order = nullptr) {
        addPaper(targetMode);
        if (order) paper->setTargetData(*order);
        handBowlOver(paper, dough(), batterColour);
        return station();
    }

    // --- Walking through the steps --------------------------------------------------------------
    // The cup tray's item of a cup, and where a finger takes it.
    engine::Node* cupItem(int index) const {
        return station()->getPaperCupLayer()->getScView()->getChildByTag(index)->getChildByTag(index);
    }
    // Step 2: the bowl onto the cup; the pour and the bowl's return.
    void pourBatter() { dragToCake(worldOf(station()->getBowlProp()), 3.0f); }
    // The decoration tray's item.
    engine::Node* decorationItem(int index) const {
        return station()->getFantoonLayer()->getScView()->getChildByTag(index);
    }
    // From a fresh hand-over through the pour and the oven to step 3.
    void walkToDecorationStep() {
        pourBatter();
        next();
        bake();
    }
    // From step 3 with decoration 0 to step 4.
    void walkToToppingStep() {
        dragToCake(centreOf(decorationItem(0)));
        next();
    }
    // Taps the topping's bar button and lets its tray rise.
    PropPopLayer* openTray(int topping) {
        tap(barButtons[topping]);
        advance(0.4f);
        return station()->getToppingTray(topping);
    }
    // The name of cup i's picture stem, "zhibei_K_L" or "zhibei_8_L".
    static std::string cupStem(int cup) {
        if (cup >= 20) return "zhibei_8_" + std::to_string(cup - 19);
        return "zhibei_" + std::to_string(4 + cup / 5) + "_" + std::to_string(cup % 5 + 1);
    }

    FirstCakeLayer* paper = nullptr;

private:
    void writePaperAssets() {
        using testing_support::framesInRow;
        using testing_support::writeSheet;
        const std::string cakeFolder = folder.path() + "img/cake/";
        std::vector<std::pair<std::string, engine::Size>> cups{
            {"zhibei_3_1.png", {120, 130}},  {"zhibei_3_2.png", {90, 30}},    {"zhibei_3_3.png", {300, 80}},
            {"zhibei_3_3_1.png", {380, 60}}, {"zhibei_3_4_1.png", {400, 60}}, {"zhibei_1_9_7.png", {60, 200}},
            {"shouzhi_1.png", {60, 70}},     {"paizhao_1.png", {120, 120}},
        };
        for (int cup = 0; cup < PaperCakeLayer::cupCount; ++cup) {
            cups.push_back({cupStem(cup) + ".png", kPaperCupIconSize});
            testing_support::writePng(cakeFolder, cupStem(cup) + "_1.png", static_cast<int>(cupFrontWidth(cup)), 200);
            testing_support::writePng(cakeFolder, cupStem(cup) + "_2.png", static_cast<int>(cupInsideWidth(cup)), 190);
        }
        addFrames(cups, "zhibei_zs_2_%d_1.png", 1, 5, kPaperDecorationItemSize);
        addFrames(cups, "zhibei_zs_2_%d.png", 1, 5, kPaperDecorationPropSize);
        writeSheet(cakeFolder, "papercake3", framesInRow(cups));

        std::vector<std::pair<std::string, engine::Size>> toppings{{"zhibei_2_1_1.png", {110, 110}},
                                                                   {"zhibei_zs_3_6.png", {100, 100}},
                                                                   {"zhibei_zs_4_5.png", {100, 100}},
                                                                   {"zhibei_zs_5_5.png", {100, 100}},
                                                                   {"zhibei_zs_6_5.png", {100, 100}}};
        addFrames(toppings, "zhibei_zs_3_%d_1.png", 1, 5, {90, 90});
        addFrames(toppings, "zhibei_zs_3_%d.png", 1, 5, {180, 120});
        addFrames(toppings, "zhibei_zs_4_%d_1.png", 1, 4, {100, 120});
        addFrames(toppings, "zhibei_zs_4_%d.png", 1, 4, {110, 130});
        for (int jar = 0; jar < 4; ++jar) {
            const std::string pattern = "zhibei_zs_4_" + std::to_string(jar + 1) + "_%d.png";
            addFrames(toppings, pattern, 2, 2, {120, 60});
            addFrames(toppings, pattern, 3, looseCandies(jar) + 2, {30, 30});
        }
        addFrames(toppings, "zhibei_zs_5_%d_1.png", 1, 4, {80, 120});
        addFrames(toppings, "zhibei_zs_5_%d.png", 1, 4, {100, 150});
        addFrames(toppings, "zhibei_zs_5_%d_2.png", 1, 4, {150, 60});
        addFrames(toppings, "zhibei_zs_6_%d.png", 1, 4, {90, 90});
        addFrames(toppings, "zhibei_zs_6_%d_1.png", 1, 4, {120, 120});
        writeSheet(cakeFolder, "papercake5", framesInRow(toppings));
        folder.write("audio/push_cake.mp3", "RIFF");
        folder.write("audio/paizhao.wav", "RIFF");
    }
};

}  // namespace cakes_test
