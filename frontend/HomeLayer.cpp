/*
 * Builds the home screen and keeps it in step with `GameData`. Once the view stands, the carousel
 * drives it: a report of a new middle card updates the buy button, cups and title, the start of a
 * drag hides the buy button, and a tap on an unlocked card replaces the scene. A purchase runs
 * from the buy button through `BuyTipDlg` back to `buyCakeCallBack`, which writes the unlock into
 * `GameData`. The coin and jewel counters follow notifications instead, and read the current count
 * again each time.
 */
#include "frontend/HomeLayer.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/scene/Director.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "frontend/CakeSelectScene.h"
#include "frontend/CoverView.h"
#include "frontend/ScreenParts.h"
#include "frontend/SettingDlg.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"
#include "kit/BuyTipDlg.h"
#include "kit/LearnDlg.h"
#include "minigames/CMiNiGameSelectView.h"
#include "promotion/CAdMenuButton.h"

namespace {

const char* const kSheet = "img/homelayer/homelayer.plist";
const char* const kCoinIcon = "xuanze_4_3.png";
const char* const kJewelIcon = "xuanze_4_2.png";

const char* const kPriceDigits = "fonts/goumai_9_2.png";
constexpr int kPriceDigitWidth = 34;
constexpr int kPriceDigitHeight = 37;
// Child names under which `onCardSelected` finds the currency icon and the price again, since no
// member points to them.
const char* const kBuyCurrencyName = "lockCoinSp";
const char* const kBuyPriceName = "label";
// Higher than the 0 that the pictures and the other buttons use, so the buy button is drawn over
// them.
constexpr int kBuyButtonZOrder = 2;

// The cups stand in a shallow arc on the trophy panel.
const engine::Point kCupOffsets[HomeLayer::cupCount] = {{-108, -4}, {-57, -9}, {0, -13}, {56, -11}, {110, -5}};

// The carousel: its box, scroll layer, card spacing and scale step, and where it lies.
const engine::Rect kCarouselBox{0, 0, 720, 500};
const engine::Size kCarouselLayerSize{1000, 500};
constexpr float kCardSpacing = 400;
constexpr float kCardScaleStep = 0.4f;
// Half the box's width to the left of the window's centre. The middle card's place inside the box
// makes up for it: -360 + 360 = 0, so that card stands on the centre line.
const engine::Point kCarouselOffset{-360, -326};
const engine::Point kMiddleCardPlace{360, 0};
const engine::Colour3 kLockedGrey{166, 166, 166};

// Puts the number between the two parts: "#xuanze_3_", 1 and ".png" give "#xuanze_3_1.png".
std::string numbered(const char* prefix, int number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

// The title frame of a kind, in the device's language.
std::string titleFrame(int kind) {
    // Kinds count from 0 but the frames from 1: kind 2 gives "xuanze_ui_5_3_1.png" in Chinese and
    // "xuanze_ui_5_3.png" otherwise.
    return isChinese() ? numbered("xuanze_ui_5_", kind + 1, "_1.png") : numbered("xuanze_ui_5_", kind + 1, ".png");
}

std::string cupName(int index) { return "cup_" + std::to_string(index); }

bool isLocked(int kind) { return !GameData::getInstance()->getCakeUnLock(kind).isUnLock; }

}  // namespace

HomeLayer::~HomeLayer() {
    // Both observers are lambdas holding a bare pointer to this layer, so they have to go with it;
    // a later notification would otherwise call into a destroyed object.
    engine::NotificationCentre& centre = engine::NotificationCentre::getInstance();
    centre.removeObserver(this, GameData::coinNotification);
    centre.removeObserver(this, GameData::jewelNotification);
}

bool HomeLayer::init() {
    BasicLayer::init(false);
    // Must come before `initView`, whose "#" pictures are frames of the sheet loaded here.
    initData();
    initView();
    return true;
}

void HomeLayer::initData() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::NotificationCentre& centre = engine::NotificationCentre::getInstance();
    // A notification that arrives before `initView` has made the labels does no harm: `showCount`
    // ignores the null pointers they still hold.
    centre.addObserver(
        this, [this](engine::RefCounted* sender) { coinNumChange(sender); }, GameData::coinNotification);
    centre.addObserver(
        this, [this](engine::RefCounted* sender) { jewelNumChange(sender); }, GameData::jewelNotification);
}

void HomeLayer::coinNumChange(engine::RefCounted*) { showCount(coinLabel, GameData::getInstance()->getCoinNum()); }

void HomeLayer::jewelNumChange(engine::RefCounted*) { showCount(jewelLabel, GameData::getInstance()->getJewelNum()); }

// --- Layout --------------------------------------------------------------------------------

void HomeLayer::initView() {
    addBackground();
    addCounters();
    addPicture(this, "#xuanze_1_4.png", {0, -280});
    addBuyButton();
    addCupPanel();
    // Comes after the buy button and the cup panel, because starting the carousel can call
    // `onCardSelected`, which uses `buyButton`, `cupPanel` and `titleSprite` without a null check.
    addCoverView();
    addPicture(this, "#xuanze_1_7.png", {276, 54});
    addButtons();
}

void HomeLayer::addBackground() {
    addPicture(this, "img/homelayer/xuanze_1_1.jpg", {0, 0});
    addPicture(this, "#xuanze_1_2.png", {-270, 0});

    engine::Sprite* bottom = createSp("img/homelayer/xuanze_1_3.png");
    // Anchored by its bottom edge and placed at height 0, not by an offset from the centre, so it
    // sits on the window's lower edge whatever the window's height.
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(engine::Director::getInstance()->getWinSize().width / 2, 0);
    addChild(bottom);
}

void HomeLayer::addCounters() {
    GameData* data = GameData::getInstance();
    coinLabel = addCounterPanel(this, "#xuanze_4_1.png", {108, 401}, 0, data->getCoinNum());
    addPicture(this, std::string("#") + kCoinIcon, {42, 401});

    jewelLabel = addCounterPanel(this, "#xuanze_4_1.png", {282, 401}, 0, data->getJewelNum());
    addPicture(this, std::string("#") + kJewelIcon, {220, 401});
}

void HomeLayer::addBuyButton() {
    buyButton = MySprite::create("#goumai_9_1.png", [this](engine::Node*) { onBuyBtn(); });
    // Stays hidden until `onCardSelected` reports a locked kind.
    buyButton->setVisible(false);
    buyButton->setPosition(vec2Creater(0, -300));
    addChild(buyButton, kBuyButtonZOrder);

    // The coin is only a starting picture; `onCardSelected` swaps in the jewel for kinds that are
    // not priced in coins.
    engine::Sprite* currency = createSp(std::string("#") + kCoinIcon);
    currency->setPosition(vec2Creater(-50, 0, buyButton));
    buyButton->addChild(currency, kBuyButtonZOrder, std::string(kBuyCurrencyName));

    engine::CharMapLabel* price =
        engine::CharMapLabel::create("", kPriceDigits, kPriceDigitWidth, kPriceDigitHeight, U'0');
    price->setPosition(vec2Creater(42, 3, buyButton));
    buyButton->addChild(price, 0, std::string(kBuyPriceName));
}

void HomeLayer::addCupPanel() {
    cupPanel = createSp("#xuanze_1_6.png");
    cupPanel->setPosition(vec2Creater(0, -442));
    addChild(cupPanel);

    // Kind 0's title, whatever kind comes first: the carousel's first report replaces it at once.
    titleSprite = createSp(std::string("#") + titleFrame(0));
    titleSprite->setPosition(vec2Creater(0, 68, cupPanel));
    cupPanel->addChild(titleSprite);

    // Pictures count from 1 but names from 0: the first cup shows "#xuanze_3_1.png" and is called
    // "cup_0", the name `showCups` looks up.
    for (int i = 0; i < cupCount; ++i) {
        engine::Sprite* cup = createSp(numbered("#xuanze_3_", i + 1, ".png"));
        cup->setPosition(vec2Creater(kCupOffsets[i].x, kCupOffsets[i].y, cupPanel));
        cupPanel->addChild(cup, 0, cupName(i));
    }
    showCups(GameData::getInstance()->getLastPlayCake());
}

void HomeLayer::addCoverView() {
    coverView = CoverView::create(kCarouselBox, kCarouselLayerSize, kCardSpacing, kCardScaleStep);
    // Cards stand 400 apart while half the box is only 360 wide, so the neighbours of a centred
    // card have their centres outside the box. Clipping would cut them off.
    coverView->scrollView->setClippingEnabled(false);
    coverView->setIsHorizontal(true);
    for (int kind = 0; kind < cardCount; ++kind) {
        MySprite* card = MySprite::create(numbered("#xuanze_ui_", kind + 1, ".png"),
                                          [this](engine::Node* tapped) { onCardTap(tapped); });
        // The tag carries the kind; `onCardSelected` and `onCardTap` read it back from the node
        // they are given.
        card->setTag(kind);
        card->setAnchorPoint({0.5f, 0});
        // The card lets the touch pass on, so a drag that begins on a card can still reach the
        // carousel.
        card->setSwallTouchs(false);
        coverView->addCard(card);
        if (isLocked(kind)) {
            card->setEnabled(false);
            card->setColour(kLockedGrey);
        }
    }
    // Both callbacks are set before the carousel is started below, so that its first report
    // already reaches this layer.
    coverView->cardSelectedCallback = [this](engine::Node* card, int index) { onCardSelected(card, index); };
    coverView->firstMoveCallback = [this] { onFirstMove(); };

    coverView->setPosition(vec2Creater(kCarouselOffset.x, kCarouselOffset.y));
    coverView->setOffsetPosition(kMiddleCardPlace);
    coverView->setName(coverViewName);

    GameData* data = GameData::getInstance();
    // The flag is used up by the first visit, which runs `fromLastToFirst`. Later visits open on
    // the last played kind, which `onCardTap` stores.
    if (data->getIsFirstInApp()) {
        data->setIsFirstInApp(false);
        coverView->fromLastToFirst();
        // Done after the call, so that a report made during it cannot leave the button showing.
        buyButton->setVisible(false);
    } else {
        coverView->startMiddleIndex(data->getLastPlayCake());
    }
    addChild(coverView);
}

void HomeLayer::addButtons() {
    addButton(this, "#xuanze_2_1.png", {-268, -586}, 0, [this](engine::Node*) { onSettingBtn(); });
    addButton(this, "#xuanze_2_2.png", {151, -586}, 0, [this](engine::Node*) { onMiniGameBtn(); });
    addButton(this, "#xuanze_2_3.png", {271, -586}, 0, [this](engine::Node*) { onRateBtn(); });
    // Outside the visible area: it cannot be tapped and only opens the recommendation pop-up by
    // itself once the recommended games' icons are ready.
    CAdMenuButton* promotion = CAdMenuButton::create("tuijian.png", "");
    promotion->setPosition(-400, -400);
    addChild(promotion, 0);
}

// --- The carousel's reports ------------------------------------------------------------------

void HomeLayer::onCardSelected(engine::Node* card, int) {
    // Without a card nothing changes, and the details of the previous kind stay on screen.
    if (!card) return;
    const int kind = card->getTag();
    const unLockState state = GameData::getInstance()->getCakeUnLock(kind);
    buyButton->setVisible(!state.isUnLock);
    // Price and icon are refreshed for an unlocked kind too; the hidden button keeps them out of
    // sight.
    if (auto* price = buyButton->getChildByName<engine::CharMapLabel>(kBuyPriceName))
        price->setString(std::to_string(state.price));
    if (auto* currency = buyButton->getChildByName<engine::Sprite>(kBuyCurrencyName))
        currency->setSpriteFrame(state.isCoin ? kCoinIcon : kJewelIcon);
    showCups(kind);
    // `setSpriteFrame` gets the bare frame name; the "#" is only used where a sprite is created.
    titleSprite->setSpriteFrame(titleFrame(kind));
}

void HomeLayer::showCups(int kind) {
    const int level = GameData::getInstance()->getCupNum(kind);
    // Cups fill from the left: level 3 shows "cup_0" to "cup_2" and hides the other two, level 0
    // hides all five, and a level of 5 or more shows them all.
    for (int i = 0; i < cupCount; ++i)
        if (engine::Node* cup = cupPanel->getChildByName(cupName(i))) cup->setVisible(i < level);
}

void HomeLayer::onFirstMove() { buyButton->setVisible(false); }

void HomeLayer::onCardTap(engine::Node* card) {
    const int kind = card->getTag();
    // Locked cards are also disabled when they are built; this check asks `GameData` again at the
    // moment of the tap.
    if (isLocked(kind)) {
        engine::log("please unlock firset");
        return;
    }
    // A release while the carousel is moving does not count as a tap, and once one tap has been
    // accepted the flag turns away the rest.
    if (coverView->getIsMove() || cakeSceneRequested) return;
    // Set before the scene change and not cleared again, since each home screen is built with a
    // new layer.
    cakeSceneRequested = true;
    GameData::getInstance()->setLastPlayCake(kind);
    // The kind is cast straight to the enum, so the values of `Cake_Type` must keep the order of
    // the cards.
    engine::Director::getInstance()->replaceScene(
        CakeSelectScene::create(static_cast<CakeSelectScene::Cake_Type>(kind)));
}

// --- Buying --------------------------------------------------------------------------------

void HomeLayer::onBuyBtn() {
    // The dialog carries the kind it charges for back to the success handler: the carousel may
    // still be snapping, or move under a second finger, while the dialog is open.
    const int kind = coverView->getCurCardIndex();
    // Cards were added in the order of their kinds, so the carousel's card index can serve as the
    // kind.
    BuyTipDlg::showInRunningScene(GameData::getInstance()->getCakeUnLock(kind), kind,
                                  [this](int bought) { buyCakeCallBack(bought); });
}

void HomeLayer::buyCakeCallBack(int kind) {
    // Hidden here at once, without waiting for the carousel's next report.
    buyButton->setVisible(false);
    GameData::getInstance()->setCakeUnLock(kind, true);
    addChild(LearnDlg::create(kind), dialogZOrder);
}

// --- Buttons -------------------------------------------------------------------------------

void HomeLayer::onSettingBtn() {
    auto* dialog = new SettingDlg();
    dialog->init();
    // No pointer to the dialog is kept: as a child it belongs to this layer, and its close button
    // takes it off again.
    dialog->autorelease();
    addChild(dialog, dialogZOrder);
}

void HomeLayer::onMiniGameBtn() { CMiNiGameSelectView::openMenu(); }

void HomeLayer::onRateBtn() { CPlatformDelegate::getInstance()->doRate(); }
