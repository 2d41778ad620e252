#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "StationFixture.h"
#include "cakes/BirthCakeLayer.h"
#include "cakes/SecondCakeLayer.h"
#include "cakes/TargetDlg.h"
#include "engine/base/Random.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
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

// Sizes of the birthday pictures the expectations rely on.
inline const engine::Size kSmallKnifeSize{100, 200};
inline const engine::Size kBigKnifeSize{110, 220};
inline const engine::Size kFruitItemSize{100, 100};
inline const engine::Size kCandleItemSize{60, 100};
inline const engine::Size kPhotoBtnSize{120, 120};

// The birthday station under the game's birthday controller: the batter station's and the
// oven's fixture (the kit's pictures, sheets and sounds) plus the sheets of the birthday
// controller, with every frame the station names, and the shutter sound. Cake kind 1 is the one
// being played.
class BirthCakeLayerTest : public StationFixture {
protected:
    // The knives in their tray.
    static constexpr engine::Point smallKnife{200, 130};
    static constexpr engine::Point bigKnife{498, 152};
    // The decoration bar's buttons, by kind: decorations, candles, candy jars, banners.
    static constexpr engine::Point barButtons[] = {{154, 120}, {306, 120}, {439, 140}, {581, 120}};

    void SetUp() override {
        StationFixture::SetUp();
        writeBirthdayAssets();
        GameData::getInstance()->setLastPlayCake(BirthCakeLayer::cakeKind);
    }

    // A new birthday controller (and its batter station) at z 20 of the scene. In target mode
    // the order it drew is replaced by the one given, which the bowl hand-over passes on.
    SecondCakeLayer* addBirthday(bool targetMode, const BirthTargetData& order = BirthTargetData()) {
        birthday = SecondCakeLayer::create(targetMode);
        if (targetMode) birthday->setTargetData(order);
        scene->addChild(birthday, 20);
        tick(0);
        return birthday;
    }

    // A controller whose batter station hands over a bowl built as the batter station builds
    // it, full of batter of the colour; the station stands at the pour step.
    BirthCakeLayer* handOverBowl(bool targetMode = false, const BirthTargetData& order = BirthTargetData(),
                                 engine::Colour4F batterColour = {0.8f, 0.3f, 0.5f, 0.6f}) {
        addBirthday(targetMode, order);
        handBowlOver(birthday, birthday->getDoughLayer(), batterColour);
        return birthday->getClassifyLayer();
    }

    BirthCakeLayer* station() const { return birthday ? birthday->getClassifyLayer() : nullptr; }
    // The picture of the order on the card, wherever the card is.
    engine::Node* orderCake() const {
        TargetDlg* card = station() ? station()->getTargetDlg() : birthday->getTargetDlg();
        return card ? card->getTargetCake() : nullptr;
    }
    // The birthday stations the controller holds.
    int stationsBuilt() const {
        int stations = 0;
        for (engine::Node* child : birthday->getChildren())
            if (dynamic_cast<BirthCakeLayer*>(child)) ++stations;
        return stations;
    }
    engine::Node* cup() const { return station()->getCupNode(); }

    // --- Walking through the steps --------------------------------------------------------------
    // Step 2: the bowl onto the tin; the pour and the bowl's return; the oven starts.
    void pourBatter() { dragToCake(worldOf(station()->getBowlProp()), 3.0f); }
    // Step 3: a knife through the cake, until step 4 has begun.
    void cutWith(engine::Point knife) { dragToCake(knife, 3.5f); }
    // The tray item of a fruit or cream tray, by index.
    engine::Node* fruitItem(bool up, int index) const {
        engine::Layer* tray = up ? station()->getUpFruitLayer() : station()->getFruitLayer();
        return tray->getChildByTag(index);
    }
    engine::Node* creamItem(bool up, int index) const {
        PropLayer* tray = up ? station()->getUpCreamLayer() : station()->getCreamLayer();
        return tray->getScView()->getChildByTag(index)->getChildByTag(index);
    }
    // Places the item's topping on the cake.
    void placeItem(engine::Node* item) { dragToCake(worldOf(item)); }
    // From a fresh hand-over through the pour, the oven and the small knife to step 4.
    void walkToFruitStep() {
        pourBatter();
        bake();
        cutWith(smallKnife);
    }
    // From step 4 with one fruit and one cream on each layer to step 8.
    void walkToDecorateStep() {
        placeItem(fruitItem(false, 0));
        next();
        placeItem(creamItem(false, 0));
        next();
        placeItem(fruitItem(true, 0));
        next();
        placeItem(creamItem(true, 0));
        next();
    }

    // --- The pop-up trays ---------------------------------------------------------------------------
    // The open tray of a kind (decorations, candles, candy jars, banners).
    PropPopLayer* popTray(int kind) const {
        switch (kind) {
            case 0:
                return station()->getZhuangshiPopLayer();
            case 1:
                return station()->getLazhuPopLayer();
            case 2:
                return station()->getTangguoPopLayer();
            default:
                return station()->getHengfuPopLayer();
        }
    }
    // Taps the kind's bar button and lets its tray rise.
    PropPopLayer* openTray(int kind) {
        tap(barButtons[kind]);
        advance(0.4f);
        return popTray(kind);
    }

    // --- The batter station -----------------------------------------------------------------------
    // Sugar, a colour from the palette and a stirred hand whisk: the batter is ready.
    void finishBatter(int colour) {
        addIngredient(sugarIcon());
        tap(paletteIcon());
        advance(0.5f);
        engine::Node* swatch = birthday->getDoughLayer()->getColorPopLayer()->getScView()->getChildByTag(colour);
        addIngredient(worldOf(swatch));
        closePalette();
        stir(handWhiskIcon(), 5);
        liftFinger();
        advance(1.5f);
    }

    SecondCakeLayer* birthday = nullptr;

private:
    void writeBirthdayAssets() {
        using testing_support::framesInRow;
        using testing_support::writeSheet;
        const std::string cakeFolder = folder.path() + "img/cake/";
        writeSheet(cakeFolder, "birthcup",
                   framesInRow({{"shengri_1_1.png", {400, 120}},
                                {"zhibei_3_3_1.png", {380, 60}},
                                {"shengri_2_2.png", {300, 200}},
                                {"shengri_3_1.png", {280, 120}},
                                {"shengri_2_1.png", {320, 200}},
                                {"zhibei_1_9_7.png", {60, 200}},
                                {"shengri_3_2.png", {280, 120}},
                                {"shengri_3_3.png", {280, 120}},
                                {"shengri_3_3_1.png", {420, 140}},
                                {"shengri_3_3_2.png", {440, 150}},
                                {"shengri_4_1.png", {520, 80}},
                                {"paizhao_1.png", kPhotoBtnSize},
                                {"shouzhi_1.png", {60, 70}}}));
        writeSheet(cakeFolder, "knifes",
                   framesInRow({{"shengri_10_1.png", kSmallKnifeSize},
                                {"shengri_10_2.png", kBigKnifeSize},
                                {"shengri_10_1_1.png", {80, 300}},
                                {"shengri_10_2_1.png", {90, 330}},
                                {"shengri_10_2_2.png", {20, 200}},
                                {"zhibei_1_10_1.png", {80, 40}}}));
        std::vector<std::pair<std::string, engine::Size>> fruits;
        addFrames(fruits, "shengri_5_%d.png", 1, 4, kFruitItemSize);
        addFrames(fruits, "shengri_5_%d_2.png", 1, 4, {120, 120});
        addFrames(fruits, "shengri_5_%d_1.png", 1, 4, {200, 100});
        writeSheet(cakeFolder, "se_fruits", framesInRow(fruits));
        std::vector<std::pair<std::string, engine::Size>> creams{{"shengri_6_6.png", {130, 60}}};
        addFrames(creams, "shengri_6_%d.png", 1, 5, {90, 90});
        addFrames(creams, "shengri_6_%d_1.png", 1, 5, {400, 150});
        writeSheet(cakeFolder, "se_creams", framesInRow(creams));
        std::vector<std::pair<std::string, engine::Size>> decorations{{"shengri_7_1.png", {100, 100}},
                                                                      {"shengri_9.png", {90, 100}},
                                                                      {"zhibei_zs_4_5.png", {100, 120}},
                                                                      {"shengri_8_4_2.png", {110, 90}},
                                                                      {"zhibei_2_1_1.png", {110, 110}}};
        addFrames(decorations, "shengri_7_%d_2.png", 1, 4, {100, 100});
        addFrames(decorations, "shengri_7_%d_1.png", 1, 4, {160, 120});
        addFrames(decorations, "shengri_9_%d.png", 1, 9, kCandleItemSize);
        addFrames(decorations, "shengri_9_%d_1.png", 1, 9, {30, 90});
        addFrames(decorations, "zhibei_zs_4_%d_1.png", 1, 4, {100, 120});
        addFrames(decorations, "zhibei_zs_4_%d.png", 1, 4, {110, 130});
        addFrames(decorations, "shengri_8_%d_1.png", 1, 4, {100, 80});
        addFrames(decorations, "shengri_8_%d.png", 1, 4, {300, 80});
        for (int jar = 0; jar < 4; ++jar) {
            const std::string pattern = "zhibei_zs_4_" + std::to_string(jar + 1) + "_%d.png";
            addFrames(decorations, pattern, 2, 2, {120, 60});
            addFrames(decorations, pattern, 3, looseCandies(jar) + 2, {30, 30});
        }
        writeSheet(cakeFolder, "se_decorates", framesInRow(decorations));
        folder.write("audio/paizhao.wav", "RIFF");
    }
};

}  // namespace cakes_test
