/*
 * Shows one cake kind in a dialog, with title and picture chosen by number from the kind, and
 * starts making that cake when the button is pressed. The kind is fixed in the constructor because
 * `initView` derives the picture names from it. The start button stores the kind as the last one
 * played, then replaces the running scene with a cake-select scene for it.
 */
#include "kit/LearnDlg.h"

#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "frontend/CakeSelectScene.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"

namespace {

const char* const kSheet = "img/dlgs/buydlg/buydlg.plist";
const engine::Colour4 kDimming{0, 0, 0, 170};
const engine::Point kPanelOffset{0, -22};
const engine::Point kTitlePlateOffset{0, 217};
const engine::Point kCakePictureOffset{0, -80};
const engine::Point kStartBtnOffset{0, -438};
// The titles of the kinds that can be bought are numbered 6 to 8, their cake pictures 2 to 4.
constexpr int kTitleNumberOffset = 5;
// Kind 1 thus shows title 6 and cake picture 2, kind 3 title 8 and cake picture 4. Another kind
// needs pictures under the numbers these sums give.
constexpr int kCakePictureNumberOffset = 1;

// A name made of a prefix, a number and a suffix.
std::string numbered(const char* prefix, int number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

}  // namespace

LearnDlg* LearnDlg::create(int cakeKind) {
    auto* dialog = new LearnDlg(cakeKind);
    dialog->BasicLayer::init(true);
    dialog->initData();
    dialog->initView();
    dialog->autorelease();
    return dialog;
}

// Drops the panel's texture together with the dialog, since the panel is loaded as a picture of
// its own; the sheet is not unloaded here.
LearnDlg::~LearnDlg() { removeTextureAndDelGLMemoryForKey(panelPicture); }

bool LearnDlg::init() {
    BasicLayer::init(true);
    initData();
    initView();
    return true;
}

int LearnDlg::getCakeKind() { return cakeKind; }
// Once the view is built this changes only what the start button starts; the title and the cake
// picture stay those of the earlier kind.
void LearnDlg::setCakeKind(int kind) { cakeKind = kind; }

void LearnDlg::initData() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet); }

void LearnDlg::initView() {
    getBackgroundLayer()->setColor4B(kDimming);

    engine::Sprite* panel = createSp(panelPicture);
    panel->setPosition(vec2Creater(kPanelOffset.x, kPanelOffset.y));
    addChild(panel);

    engine::Sprite* plate = createSp("#goumai_zhanshi_2.png");
    // Passing the panel relates the offset to the panel instead of the window, which is needed
    // because the plate is its child.
    plate->setPosition(vec2Creater(kTitlePlateOffset.x, kTitlePlateOffset.y, panel));
    panel->addChild(plate);

    const int titleNumber = cakeKind + kTitleNumberOffset;
    engine::Sprite* title = createSp(isChinese() ? numbered("goumai_zhanshi_", titleNumber, "_1.png")
                                                 : numbered("goumai_zhanshi_", titleNumber, ".png"));
    title->setPosition(vec2Creater(0, 0, plate));
    plate->addChild(title);

    engine::Sprite* cake = createSp(numbered("#xuanze_ui_", cakeKind + kCakePictureNumberOffset, ".png"));
    cake->setPosition(vec2Creater(kCakePictureOffset.x, kCakePictureOffset.y, panel));
    panel->addChild(cake);

    startBtn = MySprite::create(isChinese() ? "#goumai_zhanshi_4_1.png" : "#goumai_zhanshi_4.png",
                                [this](engine::Node*) { onStartBtn(); });
    startBtn->setPosition(vec2Creater(kStartBtnOffset.x, kStartBtnOffset.y));
    addChild(startBtn);
}

void LearnDlg::onStartBtn() {
    GameData::getInstance()->setLastPlayCake(cakeKind);
    CakeSelectScene* scene = CakeSelectScene::create(static_cast<CakeSelectScene::Cake_Type>(cakeKind));
    // A new scene has no controller yet, so this first cake is made freely.
    scene->newCustom();
    // Kept last, and no member is read after it, since the dialog can go away with the scene that
    // is replaced.
    engine::Director::getInstance()->replaceScene(scene);
}
