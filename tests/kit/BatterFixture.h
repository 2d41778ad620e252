#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "KitFixture.h"
#include "RecordingCakeLayer.h"
#include "engine/base/Random.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/MySprite.h"
#include "kit/DoughLayer.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "support/PictureFixtures.h"

namespace kit_test {

// Sizes of pictures the expectations below rely on.
inline const engine::Size kWhiskPropSize{70, 180};
inline const engine::Size kSwatchSize{60, 90};
inline const engine::Size kSwatchBottleSize{70, 120};

// The batter station and the oven under a recording cake controller: the kit's fixture plus
// the station's and the oven's sprite sheets, the kitchen pictures, the sounds they play and
// the game's real shaders; a controller added to the running scene, which builds the station.
class BatterFixture : public KitFixture {
protected:
    // Where a dragged ingredient snaps: 160 points above the window's centre.
    static constexpr engine::Point snapPoint{360, 800};
    // The next arrow.
    static constexpr engine::Point nextArrow{600, 310};

    void SetUp() override {
        KitFixture::SetUp();
        engine::FileUtility::getInstance()->addSearchPath(std::string(CAKE_SOURCE_DIR) + "/assets/");
        writeStationAssets();
        writeOvenAssets();
        engine::seedSharedRandom(1234);
    }

    // A design offset from the window's centre.
    static engine::Point fromCentre(float x, float y) { return {360 + x, 640 + y}; }

    // Adds a new controller (and so a new batter station) to the scene at z 20.
    RecordingCakeLayer* addController() {
        controller = RecordingCakeLayer::create();
        controller->journal = &journal;
        scene->addChild(controller, 20);
        tick(0);
        return controller;
    }

    // The controller whose batter station the helpers below drive: the recording one, unless a
    // fixture puts a game controller in its place.
    virtual CakeLayer* batterOwner() const { return controller; }
    DoughLayer* station() const {
        CakeLayer* owner = batterOwner();
        return owner ? owner->getDoughLayer() : nullptr;
    }

    // Lets stepped time pass in frames of dt.
    void advance(float seconds, float dt = 1.0f / 60) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        ticks(frames, dt);
    }

    // Touches the point (an icon) and drags what it gives to the bowl, where it snaps and flies
    // to its aim; the finger stays down at the snap point.
    void dragIntoBowl(engine::Point from) {
        touchDown(from);
        touchMove(snapPoint);
        touchMove(snapPoint + engine::Point(1, 1));
        fingerAt = snapPoint + engine::Point(1, 1);
    }
    void liftFinger() { touchUp(fingerAt); }
    // Moves the finger by an offset.
    void moveFinger(engine::Point by) {
        fingerAt = fingerAt + by;
        touchMove(fingerAt);
    }

    // Drags an ingredient into the bowl, lets go and waits until its placing is over.
    void addIngredient(engine::Point icon, float settleSeconds = 3.0f) {
        dragIntoBowl(icon);
        liftFinger();
        advance(settleSeconds);
    }
    // The butter, held at the bowl for a while before the finger lifts.
    void addButter(float holdSeconds = 0.5f) {
        dragIntoBowl(butterIcon());
        advance(holdSeconds);
        liftFinger();
        advance(1.5f);
    }
    // Flour, butter, eggs and milk, then the shelves swap.
    void finishStageZero() {
        addIngredient(flourIcon());
        addButter();
        addIngredient(eggsIcon());
        addIngredient(milkIcon());
        advance(1.0f);
    }

    // Opens the palette and waits until it has risen.
    PropPopLayer* openPalette() {
        tap(paletteIcon());
        advance(0.5f);
        return station()->getColorPopLayer();
    }
    // The world position of a swatch of the open palette.
    engine::Point swatchAt(int index) const {
        engine::Node* swatch = station()->getColorPopLayer()->getScView()->getChildByTag(index);
        return swatch->getParent()->convertToWorldSpace(swatch->getPosition());
    }
    // Closes the open palette by a tap above its panel and lets it slide away; while it is open
    // its panel covers the shelf and the next arrow.
    void closePalette() {
        tap({360, 1000});
        advance(0.5f);
    }
    // Opens the palette, pours a colour into the bowl and closes the palette again.
    void pourColour(int index) {
        openPalette();
        addIngredient(swatchAt(index));
        closePalette();
    }
    // Brings a whisk to the bowl and stirs `strokes` moves, the first 0.15 s after the touch
    // began and the others `secondsPerMove` apart; the finger stays down.
    void stir(engine::Point whiskIcon, int strokes, float secondsPerMove = 0.25f) {
        dragIntoBowl(whiskIcon);
        // Long enough for the flight, short of a hand whisk's tick.
        advance(0.15f);
        for (int i = 0; i < strokes; ++i) {
            moveFinger({i % 2 ? -6.0f : 6.0f, 2});
            advance(secondsPerMove);
        }
    }
    // Sugar, the colour and a done hand whisk: the stage-1 rule is complete.
    void finishStageOne(int colour = 0) {
        addIngredient(sugarIcon());
        pourColour(colour);
        stir(handWhiskIcon(), 5);
        liftFinger();
        advance(1.5f);
    }

    static engine::Point flourIcon() { return fromCentre(-206, -489); }
    static engine::Point butterIcon() { return fromCentre(-54, -492); }
    static engine::Point eggsIcon() { return fromCentre(79, -505); }
    static engine::Point milkIcon() { return fromCentre(221, -496); }
    static engine::Point sugarIcon() { return fromCentre(-240, -499); }
    static engine::Point paletteIcon() { return fromCentre(-90, -492); }
    static engine::Point handWhiskIcon() { return fromCentre(60, -505); }
    static engine::Point electricWhiskIcon() { return fromCentre(221, -496); }

    // The bowl's child of that name, as a sprite.
    engine::Sprite* inBowl(const std::string& name) const {
        return station()->getBowlNode()->getChildByName<engine::Sprite>(name);
    }
    // True when the sprite shows the cached frame of that name.
    static bool shows(const engine::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return sprite && cached && sprite->isFrameDisplayed(cached);
    }
    // How many children of the node carry the name.
    static int childrenNamed(const engine::Node* node, const std::string& name) {
        int count = 0;
        for (const engine::Node* child : node->getChildren())
            if (child->getName() == name) ++count;
        return count;
    }

    RecordingCakeLayer* controller = nullptr;
    std::vector<std::string> journal;
    engine::Point fingerAt;

private:
    void writeSounds(const std::vector<std::string>& names) {
        for (const std::string& name : names) folder.write("audio/" + name, "RIFF");
    }

    void writeStationAssets() {
        using testing_support::framesInRow;
        const std::string cakeFolder = folder.path() + "img/cake/";
        testing_support::writeJpeg(cakeFolder, "changjing_1.jpg", 720, 1280, {230, 220, 200});
        testing_support::writeSheet(
            cakeFolder, "papercake",
            framesInRow({{"zhibei_next.png", {90, 70}},        {"zhibei_1_1.png", {110, 130}},
                         {"zhibei_1_1_1.png", {60, 90}},       {"zhibei_1_1_2.png", {150, 120}},
                         {"zhibei_1_1_3.png", {60, 40}},       {"zhibei_1_1_4.png", {160, 80}},
                         {"zhibei_1_2.png", {80, 140}},        {"zhibei_1_2_1.png", {100, 170}},
                         {"zhibei_1_2_2.png", {40, 200}},      {"zhibei_1_2_3.png", {40, 200}},
                         {"zhibei_1_2_4.png", {40, 200}},      {"zhibei_1_2_5.png", {40, 200}},
                         {"zhibei_1_2_6.png", {300, 120}},     {"zhibei_1_3.png", {100, 80}},
                         {"zhibei_1_3_1.png", {120, 100}},     {"zhibei_1_3_2.png", {120, 100}},
                         {"zhibei_1_3_3.png", {30, 30}},       {"zhibei_1_4.png", {120, 90}},
                         {"zhibei_1_4_1.png", {60, 80}},       {"zhibei_1_4_2.png", {80, 80}},
                         {"zhibei_1_4_3.png", {80, 80}},       {"zhibei_1_4_4.png", {90, 60}},
                         {"zhibei_1_5.png", {130, 40}},        {"zhibei_1_6.png", {100, 120}},
                         {"zhibei_1_6_1.png", {120, 150}},     {"zhibei_1_6_2.png", {8, 8}},
                         {"zhibei_1_7.png", {80, 150}},        {"zhibei_1_7_1.png", {90, 200}},
                         {"zhibei_1_7_2.png", {90, 200}},      {"zhibei_1_7_3.png", {90, 200}},
                         {"zhibei_1_8.png", {110, 90}},        {"zhibei_1_9.png", {60, 150}},
                         {"zhibei_1_9_1.png", kWhiskPropSize}, {"zhibei_1_9_2.png", kWhiskPropSize},
                         {"zhibei_1_9_3.png", {300, 120}},     {"zhibei_1_9_4.png", {300, 120}},
                         {"zhibei_1_9_5.png", {300, 120}},     {"zhibei_1_9_6.png", {300, 120}},
                         {"zhibei_1_10_1.png", {80, 40}},      {"zhibei_3_4.png", {420, 120}}}));
        testing_support::writeSheet(cakeFolder, "bowl",
                                    framesInRow({{"changjing_2.png", {440, 140}},
                                                 {"changjing_3_1.png", {400, 220}},
                                                 {"changjing_3_2.png", {380, 200}},
                                                 {"changjing_3_3.png", {420, 60}}}));
        std::vector<std::pair<std::string, engine::Size>> palette{{"zhibei_2_1_1.png", {80, 40}}};
        for (int number = 1; number <= 8; ++number) {
            const std::string stem = "zhibei_1_8_" + std::to_string(number);
            palette.push_back({stem + ".png", kSwatchSize});
            palette.push_back({stem + "_1.png", kSwatchBottleSize});
            palette.push_back({stem + "_2.png", {120, 60}});
            palette.push_back({stem + "_3.png", {20, 30}});
        }
        testing_support::writeSheet(cakeFolder, "papercake2", framesInRow(palette));
        writeSounds({"push_mianfen.wav", "push_huangyou.mp3", "push_eggs.mp3", "push_milk.mp3", "push_tang.wav",
                     "jiaobang_shoudong.mp3", "jiaobang_diandong.wav", "click_sub.wav"});
    }

    void writeOvenAssets() {
        using testing_support::framesInRow;
        const std::string cakeFolder = folder.path() + "img/cake/";
        testing_support::writeJpeg(cakeFolder, "kaoxiang_1_1.jpg", 720, 1280, {90, 60, 40});
        testing_support::writeSheet(cakeFolder, "ovenlayer",
                                    framesInRow({{"kaoxiang_2_1.png", {600, 500}},
                                                 {"kaoxiang_2_2.png", {500, 120}},
                                                 {"kaoxiang_2_4.png", {80, 80}},
                                                 {"kaoxiang_3_1.png", {520, 360}},
                                                 {"kaoxiang_3_2.png", {540, 380}},
                                                 {"kaoxiang_5.png", {420, 90}}}));
        testing_support::writeSheet(cakeFolder, "ovenlayer2",
                                    framesInRow({{"kaoxiang_4_1.png", {560, 400}},
                                                 {"kaoxiang_4_2.png", {560, 400}},
                                                 {"kaoxiang_4_3.png", {560, 400}},
                                                 {"shouzhi_1.png", {60, 70}},
                                                 {"shouzhi_2.png", {60, 70}}}));
        testing_support::writeSheet(cakeFolder, "papercake4",
                                    framesInRow({{"zhibei_zs_1_1_1.png", {160, 120}},
                                                 {"zhibei_zs_1_1_2.png", {160, 120}},
                                                 {"zhibei_zs_1_1_3.png", {160, 120}},
                                                 {"zhibei_zs_cup.png", {180, 150}},
                                                 {"shengri_3_2.png", {260, 160}},
                                                 {"shengri_3_3.png", {260, 160}}}));
        writeSounds({"ovenclose.mp3", "ovenbutton.mp3", "ovenon.mp3", "ovenend.mp3"});
    }
};

}  // namespace kit_test
