#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StationFixture.h"
#include "cakes/MarryCakeLayer.h"
#include "cakes/ThirdCakeLayer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/CameraDlg.h"
#include "kit/DoughLayer.h"
#include "kit/FinishDlg.h"
#include "kit/OvenLayer.h"
#include "kit/PropLayer.h"
#include "kit/SelProp.h"
#include "support/PictureFixtures.h"

namespace cakes_test {

// Sizes of the wedding pictures the expectations rely on.
inline const engine::Size kWeddingTinFrontSize{220, 170};
inline const engine::Size kWeddingCreamItemSize{80, 80};
inline const engine::Size kWeddingLowerCreamSize{160, 100};
inline const engine::Size kWeddingUpperCreamSize{120, 80};
inline const engine::Size kWeddingDecorationItemSize{90, 90};
inline const engine::Size kWeddingDecorationPropSize{180, 180};

// The wedding station under the real wedding controller: the batter station's and the oven's
// fixture plus the wedding sheets and sounds, in a window of the width the test asks for (the
// design's height always fills it). Cake kind 2 is the one being played.
class MarryStationTest : public StationFixture {
protected:
    // Where the bowl snaps and the decoration flies to, in design offsets from the centre.
    static constexpr engine::Point bowlAim{-61, 211};
    static constexpr engine::Point decorationAim{0, 211};

    void SetUp() override {
        StationFixture::SetUp();
        writeWeddingAssets();
        GameData::getInstance()->setLastPlayCake(MarryCakeLayer::cakeKind);
    }

    CakeLayer* batterOwner() const override { return wedding; }

    // A window of the width, the design's height filling it; a fresh running scene.
    void useWindowWidth(float width) {
        setScreen({width, 1280}, {720, 1280}, engine::ResolutionPolicy::FixedHeight);
        scene = runScene();
    }
    static float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }
    // A design offset from the window's centre, for any window width.
    static engine::Point offset(engine::Point design) { return vec2Creater(design.x, design.y); }

    // A new wedding controller (and its batter station) at z 20 of the scene.
    ThirdCakeLayer* addWedding(bool targetMode) {
        wedding = ThirdCakeLayer::create(targetMode);
        scene->addChild(wedding, 20);
        tick(0);
        return wedding;
    }
    DoughLayer* dough() const { return wedding->getDoughLayer(); }
    OvenLayer* oven() const { return wedding->getOvenLayer(); }
    MarryCakeLayer* station() const { return wedding ? dynamic_cast<MarryCakeLayer*>(wedding->getStation()) : nullptr; }
    engine::Node* cake() const { return station()->getCupNode(); }
    engine::Node* upperTin() const { return station()->getUpCupNode(); }
    SelProp* bowl() const { return station()->getBowlProp(); }

    // A controller whose batter station hands over a bowl built as the batter station builds it,
    // full of batter of the colour; the station stands at the pour step.
    MarryCakeLayer* handOverBowl(bool targetMode = false, engine::Colour4F batterColour = {0.8f, 0.3f, 0.5f, 0.6f}) {
        addWedding(targetMode);
        handBowlOver(wedding, dough(), batterColour);
        return station();
    }

    // Touches the point, drags what it gives to the world point, where it snaps; the finger
    // stays down.
    void dragOnto(engine::Point from, engine::Point to) {
        touchDown(from);
        touchMove(to);
        fingerAt = to + engine::Point(1, 1);
        touchMove(fingerAt);
    }
    // The same, then lets go and waits.
    void dropOnto(engine::Point from, engine::Point to, float settleSeconds = 1.0f) {
        dragOnto(from, to);
        liftFinger();
        advance(settleSeconds);
    }
    void tapNode(const engine::Node* node) { tap(worldOf(node)); }
    void next() {
        tapNode(station()->getNextBtn());
        advance(0.6f);
    }
    void previous() {
        tapNode(station()->getPreBtn());
        advance(0.6f);
    }

    // --- Walking through the steps --------------------------------------------------------------
    // One pour of the bowl onto the tins, until the bowl is home.
    void pour() { dropOnto(worldOf(bowl()), offset(bowlAim), 3.0f); }
    // The oven: both knobs, then the baking, until the cake is back at step 3.
    void bake() {
        advance(2.0f);
        turnKnob("leftBtn");
        advance(1.0f);
        turnKnob("rightBtn");
        advance(8.0f);
    }
    void turnKnob(const char* name) {
        const engine::Point at = worldOf(oven()->getChildByName(name));
        touchDown(at);
        touchMove(at + engine::Point(10, 5));
        touchUp(at + engine::Point(10, 5));
    }
    // From a fresh hand-over through both pours and the oven to step 3.
    void walkToCreams() {
        pour();
        pour();
        bake();
    }
    // The cream tray's item of the index, on a page already built.
    engine::Node* creamItem(int index) const { return station()->getCreamLayer()->getScView()->getChildByTag(index); }
    engine::Node* decorationItem(int index) const { return station()->getDecorateLayer()->getChildByTag(index); }
    // Drags cream i onto its snap point of the tier in use.
    void placeCream(int index) { dropOnto(worldOf(creamItem(index)), station()->creamAim(index)); }
    void placeDecoration(int index) { dropOnto(worldOf(decorationItem(index)), offset(decorationAim)); }

    ThirdCakeLayer* wedding = nullptr;

private:
    static void addNumbered(std::vector<std::pair<std::string, engine::Size>>& frames, const std::string& format,
                            int count, engine::Size size) {
        for (int number = 1; number <= count; ++number) frames.push_back({StationTray::numbered(format, number), size});
    }

    void writeWeddingAssets() {
        using testing_support::framesInRow;
        using testing_support::writeSheet;
        const std::string cakeFolder = folder.path() + "img/cake/";
        writeSheet(cakeFolder, "birthcup",
                   framesInRow({{"shengri_1_1.png", {300, 80}},
                                {"zhibei_3_3_1.png", {380, 60}},
                                {"shengri_2_2.png", {200, 160}},
                                {"shengri_3_1.png", {200, 120}},
                                {"shengri_2_1.png", kWeddingTinFrontSize},
                                {"shengri_3_2.png", {200, 120}},
                                {"shengri_3_3.png", {200, 120}},
                                {"shengri_4_1.png", {400, 100}},
                                {"hunlidangao_1_1.png", {300, 150}},
                                {"hunlidangao_1_2.png", {200, 120}},
                                {"zhibei_1_9_7.png", {60, 200}},
                                {"paizhao_1.png", {120, 120}}}));
        std::vector<std::pair<std::string, engine::Size>> creams;
        addNumbered(creams, "hunlidangao_2_%d_3.png", MarryCakeLayer::creamCount, kWeddingCreamItemSize);
        addNumbered(creams, "hunlidangao_2_%d_1.png", MarryCakeLayer::creamCount, kWeddingLowerCreamSize);
        addNumbered(creams, "hunlidangao_2_%d_2.png", MarryCakeLayer::creamCount, kWeddingUpperCreamSize);
        writeSheet(cakeFolder, "merrycream", framesInRow(creams));
        std::vector<std::pair<std::string, engine::Size>> decorations;
        addNumbered(decorations, "hunlidangao_3_%d_1.png", MarryCakeLayer::decorateCount, kWeddingDecorationItemSize);
        addNumbered(decorations, "hunlidangao_3_%d.png", MarryCakeLayer::decorateCount, kWeddingDecorationPropSize);
        writeSheet(cakeFolder, "marrydecorate", framesInRow(decorations));
        folder.write("audio/paizhao.wav", "RIFF");
    }
};

}  // namespace cakes_test
