#include "desktop/ScreenGallery.h"

#include <functional>
#include <map>

#include "cakes/SecondCakeLayer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/BuyTipDlg.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/CameraDlg.h"
#include "kit/FinishDlg.h"
#include "kit/LearnDlg.h"
#include "kit/OvenLayer.h"

namespace desktop {
namespace {

// A picture of the birthday sheet at a design offset from the window's centre, as the
// stations lay out their cake nodes.
void addPart(engine::Node* cake, engine::Node* part, float x, float y, int z, const char* name) {
    if (!part) return;
    part->setPosition(vec2Creater(x, y));
    cake->addChild(part, z, std::string(name));
}

// The tint of a strawberry batter.
ShaderSprite* tinted(const std::string& frame) {
    ShaderSprite* sprite = ShaderSprite::create(frame, Shader_ColorOverlay);
    if (sprite) sprite->setBlendColor4F({0.9f, 0.45f, 0.55f, 0.6f});
    return sprite;
}

// A baked two-layer birthday cake on its plate, with its centre marker, standing in the scene as
// the stations hand it to the dialogs.
engine::Node* birthdayCake(engine::Node* scene, float scale = 1.0f) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("img/cake/birthcup.plist");
    engine::Node* cake = engine::Node::create();
    addPart(cake, createSp("#shengri_4_1.png"), 0, -78, 0, "baseSp");
    addPart(cake, tinted("#shengri_3_3_2.png"), 0, 3, 1, "cakeSp");
    addPart(cake, tinted("#shengri_3_3_1.png"), 0, 80, 6, "upCakeSp");
    addPart(cake, engine::Node::create(), 0, 0, 0, cakeCenterMarkerName);
    cake->setScale(scale);
    scene->addChild(cake, 25);
    return cake;
}

// A birthday tin with batter in it, as the station hands it to the oven.
engine::Node* birthdayTin() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("img/cake/birthcup.plist");
    engine::Node* cup = engine::Node::create();
    addPart(cup, createSp("#shengri_2_2.png"), -172, -44, 0, "cupInsideSp");
    addPart(cup, tinted("#shengri_3_1.png"), -172, -28, 1, "cakeSp");
    addPart(cup, createSp("#shengri_2_1.png"), -172, -44, 100, "cupOutsideSp");
    return cup;
}

// The kitchen as a birthday cake starts in it, freely or against an order: the controller with
// its background and batter station, at the z the cake-select scene gives it.
engine::Scene* kitchenScene(bool targetMode) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(SecondCakeLayer::create(targetMode), 20);
    return scene;
}

const std::map<std::string, std::function<void(engine::Scene*)>>& screens() {
    static const std::map<std::string, std::function<void(engine::Scene*)>> table = {
        {"kitchen", [](engine::Scene*) {}},
        {"order", [](engine::Scene*) {}},
        {"oven",
         [](engine::Scene* scene) {
             scene->addChild(OvenLayer::create(birthdayTin(), "shengri_3_2.png", "shengri_3_3.png"), 30);
         }},
        {"result",
         [](engine::Scene* scene) {
             scene->addChild(FinishDlg::create(birthdayCake(scene, 0.5f), birthdayCake(scene, 0.5f), 0.86f, 1), 200);
         }},
        {"photo", [](engine::Scene* scene) { scene->addChild(CameraDlg::create(birthdayCake(scene)), 200); }},
        {"showcase", [](engine::Scene* scene) { scene->addChild(LearnDlg::create(1), 200); }},
        {"buy",
         [](engine::Scene* scene) {
             scene->addChild(BuyTipDlg::create(GameData::getInstance()->getCakeUnLock(1), 1), BuyTipDlg::dialogZOrder);
         }},
    };
    return table;
}

}  // namespace

std::vector<std::string> galleryScreens() {
    std::vector<std::string> names;
    for (const auto& entry : screens()) names.push_back(entry.first);
    return names;
}

bool openAtStart(const std::string& name) {
    auto screen = screens().find(name);
    if (screen == screens().end()) return false;
    auto build = screen->second;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([build, name] {
        // Every screen stands in the kitchen, as the game shows them.
        engine::Scene* scene = kitchenScene(name == "order");
        build(scene);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
    });
    return true;
}

}  // namespace desktop
