/*
 * Offers one item for coins or jewels and settles the purchase. A dialog is made with the offer's
 * state and a value it does not interpret; init loads the sheet and lays out the panel, and the
 * two buttons lead to close and buy. buy picks the currency, pay compares the balance with the
 * price, and a covered price is taken before the opener's callback receives the value. The opener
 * must set the callback before the player can press buy, because the payment does not depend on
 * it.
 */
#include "kit/BuyTipDlg.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/host/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/CStrinCfg.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"

namespace {

const char* const kSheet = "img/dlgs/buydlg/buydlg.plist";
const char* const kPanelPicture = "img/dlgs/buydlg/goumai_1.png";
const char* const kPriceFont = "fonts/goumai_6.png";
constexpr int kPriceGlyphWidth = 24;
constexpr int kPriceGlyphHeight = 30;
const engine::Colour4 kDimming{0, 0, 0, 170};
const engine::Point kPanelOffset{-20, 172};
// An offered thing with its own picture shows it a little lower, and the price row higher,
// than the generic title.
const engine::Point kOwnPictureOffset{20, -126};
constexpr float kOwnPictureRowY = -130;
const engine::Point kTitleOffset{20, -80};
constexpr float kTitleRowY = -170;
constexpr float kCurrencyX = -13;
constexpr float kPriceX = 37;
const engine::Point kCloseOffset{-127, -416};
const engine::Point kBuyOffset{165, -416};

}  // namespace

// init runs before autorelease hands the reference to the pool, so the dialog is complete when
// returned. A caller that wants to keep it must add it to a parent or retain it.
BuyTipDlg* BuyTipDlg::create(const unLockState& state, int value) {
    auto* dialog = new BuyTipDlg(state, value);
    dialog->init();
    dialog->autorelease();
    return dialog;
}

BuyTipDlg* BuyTipDlg::showInRunningScene(const unLockState& state, int value, BuySuccessCallBack callBack) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Checked before the dialog is made, so nothing is built when there is no scene to hold it.
    if (!scene) return nullptr;
    BuyTipDlg* dialog = create(state, value);
    dialog->setBuySuccessCallBack(std::move(callBack));
    scene->addChild(dialog, dialogZOrder);
    return dialog;
}

BuyTipDlg::~BuyTipDlg() { removeTextureAndDelGLMemoryForKey(kPanelPicture); }

bool BuyTipDlg::init() {
    BasicLayer::init(true);
    initData();
    initView();
    return true;
}

void BuyTipDlg::initData() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet); }

// Positions given with panel as the last argument are offsets within the panel, so the picture,
// price and buttons move with it when kPanelOffset changes.
void BuyTipDlg::initView() {
    getBackgroundLayer()->setColor4B(kDimming);

    engine::Sprite* panel = createSp(kPanelPicture);
    panel->setPosition(vec2Creater(kPanelOffset.x, kPanelOffset.y));
    addChild(panel);

    const bool ownPicture = !state.image.empty();
    // An offer with its own image shows that frame; an empty image name falls back to a title
    // picture in the player's language. The row height passed to addPriceRow depends on the same
    // choice, so the two must change together.
    const std::string pictureName = ownPicture ? state.image : (isChinese() ? "goumai_4_1_1.png" : "goumai_4_1_2.png");
    const engine::Point pictureOffset = ownPicture ? kOwnPictureOffset : kTitleOffset;
    engine::Sprite* picture = createSp("#" + pictureName);
    picture->setPosition(vec2Creater(pictureOffset.x, pictureOffset.y, panel));
    panel->addChild(picture);
    addPriceRow(panel, ownPicture ? kOwnPictureRowY : kTitleRowY);

    MySprite* closeBtn =
        MySprite::create(isChinese() ? "#goumai_2_1.png" : "#goumai_2.png", [this](engine::Node*) { close(); });
    closeBtn->setPosition(vec2Creater(kCloseOffset.x, kCloseOffset.y, panel));
    panel->addChild(closeBtn);

    MySprite* buyBtn =
        MySprite::create(isChinese() ? "#goumai_3_1.png" : "#goumai_3.png", [this](engine::Node*) { buy(); });
    buyBtn->setPosition(vec2Creater(kBuyOffset.x, kBuyOffset.y, panel));
    panel->addChild(buyBtn);
}

void BuyTipDlg::addPriceRow(engine::Sprite* panel, float rowY) {
    engine::Sprite* currency = createSp(state.isCoin ? "#goumai_5_1.png" : "#goumai_5.png");
    currency->setPosition(vec2Creater(kCurrencyX, rowY, panel));
    panel->addChild(currency);

    // The '0' is the first character in the digit picture, whose glyphs are 24 by 30; the price is
    // therefore written with plain digits.
    engine::CharMapLabel* price =
        engine::CharMapLabel::create(std::to_string(state.price), kPriceFont, kPriceGlyphWidth, kPriceGlyphHeight, '0');
    // Anchored at its left edge, so a longer price grows to the right and does not run into the
    // currency icon.
    price->setAnchorPoint({0, 0.5f});
    price->setPosition(vec2Creater(kPriceX, rowY, panel));
    panel->addChild(price);
}

BuyTipDlg::BuySuccessCallBack BuyTipDlg::getBuySuccessCallBack() { return buySuccessCallBack; }
void BuyTipDlg::setBuySuccessCallBack(BuySuccessCallBack callBack) { buySuccessCallBack = std::move(callBack); }

void BuyTipDlg::buy() {
    // The removal at the end may drop the last reference on this dialog.
    engine::KeepAlive keep(this);
    GameData* data = GameData::getInstance();
    // The price and what the success callback unlocks reach the disk together: a game killed
    // in between must never keep the money spent without the item, or the item without the cost.
    engine::SettingsStore::Group purchase(*engine::SettingsStore::getInstance());
    // The balance is read here and handed over together with the setter of the same currency; a
    // mixed pair would write one balance into the other.
    if (state.isCoin)
        pay(data->getCoinNum(), &GameData::setCoinNum, "qainbugou", "coinUnenough");
    else
        pay(data->getJewelNum(), &GameData::setJewelNum, "zuanshibugou", "jewelUnenough");
    removeFromParent();
}

void BuyTipDlg::pay(int balance, void (GameData::*setBalance)(int), const char* shortLog, const char* shortKey) {
    // Equality is enough: a balance of 50 pays a price of 50 and leaves 0, while a price of 51
    // gives -1 and is refused with nothing changed.
    if (balance - state.price < 0) {
        engine::log("%s", shortLog);
        engine::showMessageBox(getLocalString(shortKey), "");
        return;
    }
    (GameData::getInstance()->*setBalance)(balance - state.price);
    if (!buySuccessCallBack) return;
    // Calls a copy, so the function stays intact while it runs even if it replaces the stored
    // callback.
    BuySuccessCallBack callBack = buySuccessCallBack;
    callBack(value);
}

void BuyTipDlg::close() {
    engine::KeepAlive keep(this);
    removeFromParent();
}
