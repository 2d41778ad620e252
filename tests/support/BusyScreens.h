#pragma once

// The game's busiest screens, built on a `GameOnPack` as a player leaves them: each returns what
// to do before every further frame (a finger that keeps dragging, or nothing). Header-only, for
// the benchmarks and the tests that hold the screens' draw calls to their limits.

#include <functional>
#include <string>
#include <vector>

#include "cakes/BirthCakeLayer.h"
#include "cakes/FirstCakeLayer.h"
#include "cakes/FourthCakeLayer.h"
#include "cakes/MarryCakeLayer.h"
#include "cakes/PaperCakeLayer.h"
#include "cakes/PrincessCakeLayer.h"
#include "cakes/SecondCakeLayer.h"
#include "cakes/ThirdCakeLayer.h"
#include "engine/action/MakeAutoreleased.h"
#include "frontend/CakeSelectScene.h"
#include "frontend/HomeScene.h"
#include "minigames/CLittleGameScene.h"
#include "minigames/CMiniGame.h"
#include "minigames/MiniGameFactory.h"
#include "support/GameOnPack.h"

namespace testing_support {

// Before each frame of a screen under measure.
using FrameDrive = std::function<void(int frame)>;

// The toppings a finished cake carries in the measures.
constexpr int placedToppings = 30;

// The home screen after its opening slide, a finger in the middle of a drag across the
// carousel, going left and right a little each frame.
inline FrameDrive homeCarouselMidDrag(GameOnPack& game) {
    HomeScene::show();
    game.advance(3.0f);
    const engine::Point start{360, 500};
    game.touchDown(start);
    game.frame();
    game.touchMove({330, 500});
    game.frame();
    return [&game](int frame) {
        // A sway of 120 points each way keeps two cards near the middle.
        const float phase = static_cast<float>(frame % 60) / 60.0f;
        const float x = 360 + 120 * (phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase);
        game.touchMove({x, 500});
    };
}

// The paper cups' cake-select scene with its choice panel.
inline FrameDrive cakeSelectScene(GameOnPack& game) {
    game.show(CakeSelectScene::create(CakeSelectScene::Cake_Paper));
    return [](int) {};
}

// Pieces of the frames, in turn, on the node: what a player's toppings leave on a cake.
inline void placePieces(engine::Node* cake, const std::vector<std::string>& frames, int count) {
    if (!cake) return;
    for (int piece = 0; piece < count; ++piece) {
        engine::Sprite* sprite = createSp(frames[static_cast<std::size_t>(piece) % frames.size()]);
        if (!sprite) continue;
        sprite->setPosition(
            vec2Creater(static_cast<float>(piece % 6 * 24 - 60), static_cast<float>(piece / 6 * 20), cake));
        sprite->setScale(0.4f);
        cake->addChild(sprite, 10 + piece);
    }
}

// A cake's controller in a scene of its own (as the cake-select scene gives it, at z 20), the
// bowl handed over, the cake baked and back from the oven.
template <typename Controller>
Controller* bakedCake(GameOnPack& game) {
    engine::Scene* scene = engine::Scene::create();
    Controller* controller = Controller::create(false);
    scene->addChild(controller, CakeSelectScene::cakeLayerZOrder);
    game.show(scene, 0.5f);
    handOverBatterBowl(controller);
    game.advance(0.5f);
    controller->toOvenLayer();
    game.advance(0.5f);
    if (CakeClassifyLayer* station = controller->getStation()) controller->toPaperLayer(station->getCupNode());
    game.advance(0.6f);
    return controller;
}

// The paper-cup station at its last step: the topping bar in, the creams' tray open and the
// toppings placed on the cup.
inline FrameDrive paperCupLastStep(GameOnPack& game) {
    FirstCakeLayer* controller = bakedCake<FirstCakeLayer>(game);
    auto* station = dynamic_cast<PaperCakeLayer*>(controller->getStation());
    if (!station) return [](int) {};
    station->setCurStep(PaperCakeLayer::stepDecorate);
    station->next_callBack(nullptr);
    game.advance(0.6f);
    station->openToppingTray(PaperCakeLayer::toppingCream);
    game.advance(0.6f);
    placePieces(station->getTableCup(),
                {"#zhibei_zs_3_1.png", "#zhibei_zs_4_1_2.png", "#zhibei_zs_3_2.png", "#zhibei_zs_4_2_2.png"},
                placedToppings);
    game.advance(0.2f);
    return [](int) {};
}

// The birthday station at its last step: the decoration bar in, the decorations' tray open
// and the decorations placed on the upper layer.
inline FrameDrive birthdayLastStep(GameOnPack& game) {
    SecondCakeLayer* controller = bakedCake<SecondCakeLayer>(game);
    auto* station = dynamic_cast<BirthCakeLayer*>(controller->getStation());
    if (!station) return [](int) {};
    station->setCurStep(BirthCakeLayer::stepDecorate);
    station->toDecorateLayer();
    game.advance(0.6f);
    engine::Layer* bar = station->getDecorateLayer();
    if (bar && !bar->getChildren().empty()) {
        engine::Node* button = bar->getChildren().front();
        const engine::Point at = button->getParent()->convertToWorldSpace(button->getPosition());
        game.touchDown(at);
        game.frame();
        game.touchUp(at);
        game.advance(0.6f);
    }
    engine::Node* cake = station->getCupNode();
    placePieces(cake, {"#shengri_7_1_1.png", "#shengri_7_2_1.png", "#shengri_7_3_1.png", "#shengri_7_4_1.png"},
                placedToppings);
    game.advance(0.2f);
    return [](int) {};
}

// The wedding station at its last step: the decoration tray in and the decorations placed on
// the upper tier.
inline FrameDrive weddingLastStep(GameOnPack& game) {
    ThirdCakeLayer* controller = bakedCake<ThirdCakeLayer>(game);
    auto* station = dynamic_cast<MarryCakeLayer*>(controller->getStation());
    if (!station) return [](int) {};
    station->setCurStep(MarryCakeLayer::stepDecorate);
    station->toDecorateLayer();
    game.advance(0.6f);
    engine::Node* tier = station->getUpCupNode() ? station->getUpCupNode() : station->getCupNode();
    placePieces(tier, {"#hunlidangao_3_1.png", "#hunlidangao_3_2.png", "#hunlidangao_3_3.png"}, placedToppings);
    game.advance(0.2f);
    return [](int) {};
}

// The princess station at its last step: the decoration tray in and the decorations placed on
// the cake.
inline FrameDrive princessLastStep(GameOnPack& game) {
    FourthCakeLayer* controller = bakedCake<FourthCakeLayer>(game);
    auto* station = dynamic_cast<PrincessCakeLayer*>(controller->getStation());
    if (!station) return [](int) {};
    station->setCurStep(PrincessCakeLayer::stepDecorate);
    station->toDecorateLayer();
    game.advance(0.6f);
    placePieces(station->getCupNode(),
                {"#gongzhu_12_1.png", "#gongzhu_12_2.png", "#gongzhu_12_3.png", "#gongzhu_12_4.png"}, placedToppings);
    game.advance(0.2f);
    return [](int) {};
}

// The flying-bird mini-game in its host scene, past the countdown, a finger tapping the bird
// up three times a second.
inline FrameDrive miniGameInPlay(GameOnPack& game) {
    constexpr int flyingBird = 3;
    CMiniGame* miniGame = findMiniGameMaker(flyingBird)();
    engine::autoreleasedIfInitialised(miniGame, miniGame->init());
    auto* scene = new CLittleGameScene();
    engine::autoreleasedIfInitialised(scene, scene->init());
    miniGame->setTag(flyingBird);
    scene->setGame(miniGame);
    game.show(scene, 4.5f);
    return [&game](int frame) {
        const engine::Point at{360, 640};
        if (frame % 20 == 0) game.touchDown(at);
        if (frame % 20 == 2) game.touchUp(at);
    };
}

// The screens measured, by name.
struct BusyScreen {
    const char* name;
    FrameDrive (*open)(GameOnPack&);
};
inline const std::vector<BusyScreen>& busyScreens() {
    static const std::vector<BusyScreen> screens = {{"home_carousel_mid_drag", &homeCarouselMidDrag},
                                                    {"cake_select", &cakeSelectScene},
                                                    {"paper_cup_last_step", &paperCupLastStep},
                                                    {"birthday_last_step", &birthdayLastStep},
                                                    {"wedding_last_step", &weddingLastStep},
                                                    {"princess_last_step", &princessLastStep},
                                                    {"mini_game_in_play", &miniGameInPlay}};
    return screens;
}

}  // namespace testing_support
