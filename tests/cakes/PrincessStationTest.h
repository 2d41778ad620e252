#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "StationFixture.h"
#include "cakes/FourthCakeLayer.h"
#include "cakes/PrincessCakeLayer.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "kit/BuyTipDlg.h"
#include "kit/CameraDlg.h"
#include "kit/FinishDlg.h"
#include "kit/OvenLayer.h"
#include "kit/PropLayer.h"
#include "kit/SelProp.h"
#include "support/PictureFixtures.h"

namespace cakes_test {

// Sizes of the princess pictures the expectations rely on: each prop is twice its item's height.
inline const engine::Size kPrincessHeadItemSize{80, 100};
inline const engine::Size kPrincessHeadPropSize{120, 200};
inline const engine::Size kPrincessCreamItemSize{90, 90};
inline const engine::Size kPrincessCreamPropSize{300, 180};
inline const engine::Size kPrincessDecorationItemSize{80, 80};
inline const engine::Size kPrincessDecorationPropSize{100, 160};

// The princess station under the real princess controller, from the real batter station on: the
// batter station's and the oven's fixture plus the princess sheets and the photo's sound. Cake
// kind 3 is the one being played.
class PrincessStationTest : public StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        // The princess cake's drops settle sooner.
        settleSeconds = 1.0f;
        writePrincessAssets();
        GameData::getInstance()->setLastPlayCake(PrincessCakeLayer::cakeKind);
    }

    CakeLayer* batterOwner() const override { return princessCake; }

    // A new princess controller (and its batter station) at z 20 of the scene.
    FourthCakeLayer* addPrincess(bool targetMode) {
        princessCake = FourthCakeLayer::create(targetMode);
        scene->addChild(princessCake, 20);
        tick(0);
        return princessCake;
    }
    PrincessCakeLayer* princess() const {
        return princessCake ? dynamic_cast<PrincessCakeLayer*>(princessCake->getStation()) : nullptr;
    }
    engine::Node* cake() const { return princess()->getCupNode(); }
    OvenLayer* oven() const { return princessCake->getOvenLayer(); }

    // The batter station's whole work with colour 0, up to the hand-over by its next arrow.
    void mixBatter() {
        finishStageZero();
        finishStageOne();
        tap(nextArrow);
        tick(0);
    }
    // A controller whose batter station has handed the bowl over: the station pours next.
    PrincessCakeLayer* handOver(bool targetMode = false) {
        addPrincess(targetMode);
        mixBatter();
        return princess();
    }
    // The batter colour every run mixes: colour 0 at full strength.
    static engine::Colour4F mixedColour() { return engine::Colour4F(GameData::getInstance()->colors.at(0)); }

    // --- Walking through the steps --------------------------------------------------------------
    // Step 2: the bowl onto the tin; the pour and the bowl's return, after which the tin is in
    // the oven.
    void pourBatter() { dragToCake(worldOf(princess()->getBowlProp()), 3.0f); }
    // From the batter station through the pour and the oven to step 3.
    void toHeadStep(bool targetMode = false) {
        handOver(targetMode);
        ASSERT_NE(princess(), nullptr);
        pourBatter();
        bake();
        ASSERT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepHead);
    }

    // The tray's item of that index; null while its page is not built.
    static engine::Node* itemOf(PropLayer* tray, int index) { return tray->getScView()->getChildByTag(index); }
    // Drags the tray's item onto the cake, paging the tray forward first when the item lies on a
    // later page.
    void place(PropLayer* tray, int index) {
        while (!itemOf(tray, index) || worldOf(itemOf(tray, index)).x > 720) {
            tap(worldOf(tray->getRightBtn()));
            advance(0.6f);
        }
        dragToCake(worldOf(itemOf(tray, index)));
    }
    // Owns every item of the three families.
    static void unlockEverything() {
        GameData* data = GameData::getInstance();
        for (int index = 0; index < 5; ++index) data->setPrincessHeadUnLock(index, true);
        for (int index = 0; index < PrincessCakeLayer::creamCount; ++index) data->setPrincessCreamUnLock(index, true);
        for (int index = 0; index < PrincessCakeLayer::decorateCount; ++index)
            data->setPrincessDecorateUnLock(index, true);
    }

    // The props out on the station (not on the cake).
    int propsOut() const {
        int count = 0;
        for (engine::Node* child : princess()->getChildren()) count += dynamic_cast<SelProp*>(child) != nullptr;
        return count;
    }

    FourthCakeLayer* princessCake = nullptr;

private:
    void writePrincessAssets() {
        using testing_support::framesInRow;
        using testing_support::writeSheet;
        const std::string cakeFolder = folder.path() + "img/cake/";
        writeSheet(cakeFolder, "princesscup",
                   framesInRow({{"shengri_1_1.png", {300, 80}},
                                {"zhibei_3_3_1.png", {380, 60}},
                                {"gongzhu_16_1.png", {260, 180}},
                                {"gongzhu_16_2.png", {250, 170}},
                                {"shengri_3_1.png", {240, 120}},
                                {"shengri_3_3_1.png", {240, 120}},
                                {"shengri_4_1.png", {340, 90}},
                                {"gongzhu_15.png", {260, 200}},
                                {"hunlidangao_1_1.png", {260, 120}},
                                {"hunlidangao_1_2.png", {200, 100}},
                                {"zhibei_1_9_7.png", {60, 200}},
                                {"paizhao_1.png", {120, 120}}}));
        std::vector<std::pair<std::string, engine::Size>> decorations;
        addFrames(decorations, "gongzhu_%d.png", 1, 4, kPrincessHeadItemSize);
        addFrames(decorations, "gongzhu_%d_1.png", 1, 4, kPrincessHeadPropSize);
        addFrames(decorations, "gongzhu_%d.png", 6, 11, kPrincessCreamItemSize);
        addFrames(decorations, "gongzhu_%d_1.png", 6, 11, kPrincessCreamPropSize);
        addFrames(decorations, "gongzhu_12_%d_1.png", 1, 4, kPrincessDecorationItemSize);
        addFrames(decorations, "gongzhu_12_%d.png", 1, 4, kPrincessDecorationPropSize);
        writeSheet(cakeFolder, "princess_dec", framesInRow(decorations));
        folder.write("audio/paizhao.wav", "RIFF");
    }
};

}  // namespace cakes_test
