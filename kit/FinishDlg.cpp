/*
 * Builds the result screen of a finished cake and settles its reward in the same pass. `create`
 * maps the raw similarity to the displayed score first, because the payment and both counters read
 * `simility` afterwards. `initView` then runs in a fixed order: it reads the trophy level, counts
 * the play, reads the level again to detect a gain, takes over the cakes, pays, and only then
 * starts the counters that run up to the paid amount. The animations only show results that are
 * already stored, so leaving early loses no reward. The buttons change the scene or start the next
 * order and then request an advert.
 */
#include "kit/FinishDlg.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/action/CallFunction.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/Audio.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "frontend/CakeSelectScene.h"
#include "frontend/HomeScene.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"
#include "guilib/Classes/gui/brxUIProgressBar.h"
#include "kit/CakeNodeFunctions.h"

// A picture of the dialog: its Chinese and other-language names (the same when it has one
// only), its design offset from the window's centre and its z order.
struct FinishDlg::Picture {
    const char* chinese;
    const char* other;
    float x, y;
    int z;
};

namespace {

const char* const kSheet = "img/dlgs/finishdlg/finishdlg.plist";
const char* const kBarPicture = "tanchuang_wancheng_1_2.png";
const char* const kStarPicture = "#tanchuang_wancheng_1_4.png";
const char* const kScoreFont = "fonts/tanchuang_wancheng_1_11.png";
const char* const kCoinFont = "fonts/tanchuang_wancheng_1_11_1.png";
const engine::Colour4 kDimming{0, 0, 0, 170};

// The bar position of each trophy level, in percent of the bar.
const float kStarTable[] = {0.0f, 11.0f, 29.6f, 50.3f, 72.3f, 100.0f};
// The last index of `kStarTable`; a new level needs an entry in the table, a star position and a
// change to both constants here.
constexpr int kTopLevel = 5;
constexpr int kStarCount = 5;
const engine::Point kStarPoints[kStarCount] = {{-257, 263}, {-140, 263}, {-9, 263}, {131, 263}, {288, 263}};
const engine::Point kBarOffset{-9, 245};
constexpr int kStarZOrder = 1;

const engine::Point kMadeCakeOffset{-165, -73};
const engine::Point kTargetCakeOffset{165, -73};
const char* const kMadeCakeName = "cakeNode";
constexpr int kCakeZOrder = 10;

constexpr int kScoreGlyphWidth = 33, kScoreGlyphHeight = 40;
constexpr int kCoinGlyphWidth = 21, kCoinGlyphHeight = 31;
const engine::Point kScoreOffset{-174, -345};
const engine::Point kCoinOffset{-3, -345};
const engine::Point kJewelOffset{186, -345};

const engine::Point kHomeBtnOffset{-175, -473};
const engine::Point kNextBtnOffset{175, -473};

// Each counter has its own key, so that the one that finishes can unschedule itself while the
// other runs on.
const char* const kCoinCounterKey = "changeCoinNum";
const char* const kSimilityCounterKey = "changeSimility";

// The coins each cake kind pays at the full score.
int baseCoinsOf(int cakeKind) {
    switch (cakeKind) {
        case 1:
            return 150;
        case 2:
            return 200;
        case 3:
            return 350;
        default:
            return 100;
    }
}

// The coins a kind pays at a displayed score from 0.5 to 1.
int coinsAtScore(int cakeKind, float score) {
    // The cast drops the fraction: kind 1 at a score of 0.75 gives 112.5, which pays 112 coins.
    return static_cast<int>(static_cast<float>(baseCoinsOf(cakeKind)) * score);
}

// A counter's text: the whole number followed by the fonts' ':' glyph.
std::string counterText(float value) {
    char text[24];
    // The cast truncates, so a value still on its way up never shows a number it has not reached:
    // 74.9 prints as "74:".
    std::snprintf(text, sizeof text, "%d:", static_cast<int>(value));
    return text;
}

}  // namespace

FinishDlg* FinishDlg::create(engine::Node* madeCake, engine::Node* targetCake, float similarity, int cakeKind) {
    auto* dialog = new FinishDlg();
    // Both fields must be set before `initView`, which pays from them; with the defaults it would
    // pay kind 0 at 0.5, that is 50 coins.
    dialog->simility = displayedSimility(similarity);
    dialog->cakeKind = cakeKind;
    dialog->BasicLayer::init(false);
    dialog->initData();
    dialog->initView(madeCake, targetCake);
    dialog->autorelease();
    return dialog;
}

int FinishDlg::rewardFor(int cakeKind, float similarity) {
    // Uses the same two functions as the payment, so a reward announced beforehand matches what
    // the dialog pays.
    return coinsAtScore(cakeKind, displayedSimility(similarity));
}

// Even a complete miss scores half: 0 becomes 0.5, 0.5 becomes 0.75 and 1 stays 1. Nothing is
// clamped here, so the caller has to keep the similarity within 0 to 1.
float FinishDlg::displayedSimility(float similarity) { return similarity * 0.5f + 0.5f; }

float FinishDlg::barTargetFor(int level, float percentOfLevel) {
    // Clamping keeps both table reads in range. At the top level `from` and `to` are the same
    // entry, the span is 0 and the bar ends at 100 whatever the percentage.
    const int from = std::clamp(level, 0, kTopLevel);
    const int to = std::min(from + 1, kTopLevel);
    const float span = kStarTable[to] - kStarTable[from];
    // Only the part beyond the level's own mark is cut to a whole number. Level 2 at 50 percent:
    // the span is 50.3 - 29.6 = 20.7, half of it is 10.35, cut to 10, so the bar ends at 39.6.
    return kStarTable[from] + static_cast<float>(static_cast<int>(span * percentOfLevel / 100.0f));
}

bool FinishDlg::init(engine::Node* madeCake, engine::Node* targetCake) {
    BasicLayer::init(false);
    initData();
    initView(madeCake, targetCake);
    return true;
}

// Has to run before `initView`: the pictures come from this sheet, and clearing `rewardCoins`
// after the payment would leave the counter without a total.
void FinishDlg::initData() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    rewardCoins = 0;
    coinStep = 0;
    similityStep = 0;
    shownSimility = 0;
    shownCoins = 0;
}

void FinishDlg::initView(engine::Node* madeCake, engine::Node* targetCake) {
    addSwallowTouches(false, true);
    getBackgroundLayer()->setColor4B(kDimming);

    static const Picture kBackPictures[] = {
        {"img/dlgs/finishdlg/tanchuang_wancheng_1.jpg", "img/dlgs/finishdlg/tanchuang_wancheng_1.jpg", 0, 0, 0},
        {"#tanchuang_wancheng_1_8_1.png", "#tanchuang_wancheng_1_8.png", 0, 408, 100},
        {"#tanchuang_wancheng_1_3.png", "#tanchuang_wancheng_1_3.png", 15, 262, 0},
    };
    addPictures(kBackPictures, 3);

    GameData* data = GameData::getInstance();
    // The level and the bar's target are read before the play is counted, so stars and bar start
    // from the standing before this cake. Reading them after `addCakePlayTimesOnce` would hide a
    // gained level, as both levels would be equal.
    const int levelBefore = data->getCupNum(cakeKind);
    addStars(levelBefore);
    const float target = barTargetFor(levelBefore, data->getDisCakePercentage(cakeKind));
    data->addCakePlayTimesOnce(cakeKind);
    addTrophyBar(levelBefore, data->getCupNum(cakeKind), target);

    cakeNode = takeCake(madeCake, kMadeCakeName, kMadeCakeOffset.x, kMadeCakeOffset.y);
    targetNode = takeCake(targetCake, std::string(), kTargetCakeOffset.x, kTargetCakeOffset.y);

    static const Picture kFrontPictures[] = {
        {"#tanchuang_wancheng_1_6_1.png", "#tanchuang_wancheng_1_6.png", 12, 171, 0},
        {"#tanchuang_wancheng_1_1.png", "#tanchuang_wancheng_1_1.png", -160, -55, 0},
        {"#tanchuang_wancheng_1_1.png", "#tanchuang_wancheng_1_1.png", 160, -55, 0},
        {"#tanchuang_wancheng_1_5_1.png", "#tanchuang_wancheng_1_5.png", -5, -291, 0},
        {"#tanchuang_wancheng_1_7_1.png", "#tanchuang_wancheng_1_7_1.png", -28, -343, 0},
        {"#tanchuang_wancheng_1_7_2.png", "#tanchuang_wancheng_1_7_2.png", 152, -343, 0},
    };
    addPictures(kFrontPictures, 6);

    // Comes before `startCounters`, which derives the coin step from `rewardCoins`; the labels
    // must also exist before the first counter step writes to them.
    payReward();
    addLabels();
    addButtons();
    startCounters();
}

void FinishDlg::addPictures(const Picture* pictures, int count) {
    const bool chinese = isChinese();
    for (int i = 0; i < count; ++i) {
        const Picture& picture = pictures[i];
        engine::Sprite* sprite = createSp(chinese ? picture.chinese : picture.other);
        sprite->setPosition(vec2Creater(picture.x, picture.y));
        addChild(sprite, picture.z);
    }
}

void FinishDlg::addStars(int level) {
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* star = createSp(kStarPicture);
        star->setPosition(vec2Creater(kStarPoints[i].x, kStarPoints[i].y));
        star->setName(starNamePrefix + std::to_string(i));
        // All five are created, the unearned ones hidden, so that `lightEarnedStar` only has to
        // find one by name and show it.
        star->setVisible(i < level);
        addChild(star, kStarZOrder);
    }
}

void FinishDlg::addTrophyBar(int levelBefore, int levelAfter, float target) {
    brxUIProgressBar* bar = brxUIProgressBar::create(kBarPicture, nullptr);
    bar->setPercentage(0);
    bar->setPosition(vec2Creater(kBarOffset.x, kBarOffset.y));
    // The name and tag carry the result to the end of the animation: the name says whether a level
    // was gained, the tag holds the old level, which is also the index of the star to light.
    bar->setName(levelAfter == levelBefore ? normalStarName : addStarName);
    bar->setTag(levelBefore);
    addChild(bar, 0);
    // The bar itself is captured: whatever node the end step is handed, the star belongs to
    // this bar's name and tag.
    bar->animToVal(barSeconds, target, engine::CallFunction::create([this, bar] { lightEarnedStar(bar); }));
}

void FinishDlg::lightEarnedStar(brxUIProgressBar* bar) {
    if (bar->getName() != addStarName) return;
    // Stars count from 0, so going from level 2 to 3 lights `starSp_2`, the third one. An old
    // level of 5 has no such star, and the lookup then does nothing.
    if (engine::Node* star = getChildByName(starNamePrefix + std::to_string(bar->getTag()))) star->setVisible(true);
}

engine::Node* FinishDlg::takeCake(engine::Node* cake, const std::string& newName, float x, float y) {
    if (!cake || !cake->getParent()) return nullptr;
    // The cake changes parent before it is placed, because the target position is meant in the
    // dialog's coordinates.
    moveNodeToParent(cake, this, kCakeZOrder);
    // An empty name means the cake keeps the one it came with, as the ordered cake does.
    if (!newName.empty()) cake->setName(newName);
    placeCenterMarkerAt(cake, vec2Creater(x, y));
    return cake;
}

void FinishDlg::payReward() {
    // `simility` is already the displayed score; passing it through `displayedSimility` again
    // would overpay.
    rewardCoins = coinsAtScore(cakeKind, simility);
    GameData* data = GameData::getInstance();
    // The coins and the jewel of one reward are stored together or not at all.
    engine::SettingsStore::Group reward(*engine::SettingsStore::getInstance());
    data->setCoinNum(data->getCoinNum() + rewardCoins);
    data->setJewelNum(data->getJewelNum() + 1);
}

void FinishDlg::addLabels() {
    similityLabel = engine::CharMapLabel::create("0%", kScoreFont, kScoreGlyphWidth, kScoreGlyphHeight, '0');
    similityLabel->setPosition(vec2Creater(kScoreOffset.x, kScoreOffset.y));
    addChild(similityLabel, 0);

    coinLabel = engine::CharMapLabel::create("0", kCoinFont, kCoinGlyphWidth, kCoinGlyphHeight, '0');
    // Anchored at its left edge, the label grows to the right as digits are added, and its start
    // stays in place.
    coinLabel->setAnchorPoint({0, 0.5f});
    coinLabel->setPosition(vec2Creater(kCoinOffset.x, kCoinOffset.y));
    addChild(coinLabel);

    engine::CharMapLabel* jewelLabel =
        engine::CharMapLabel::create("1", kCoinFont, kCoinGlyphWidth, kCoinGlyphHeight, '0');
    jewelLabel->setAnchorPoint({0, 0.5f});
    jewelLabel->setPosition(vec2Creater(kJewelOffset.x, kJewelOffset.y));
    addChild(jewelLabel);
}

void FinishDlg::addButtons() {
    const bool chinese = isChinese();
    MySprite* home = MySprite::create(chinese ? "#tanchuang_wancheng_1_10_1.png" : "#tanchuang_wancheng_1_10.png",
                                      [this](engine::Node*) { onHomeBtn(); });
    home->setPosition(vec2Creater(kHomeBtnOffset.x, kHomeBtnOffset.y));
    addChild(home);

    MySprite* next = MySprite::create(chinese ? "#tanchuang_wancheng_1_9_1.png" : "#tanchuang_wancheng_1_9.png",
                                      [this](engine::Node*) { onNextBtn(); });
    next->setPosition(vec2Creater(kNextBtnOffset.x, kNextBtnOffset.y));
    addChild(next);
}

void FinishDlg::startCounters() {
    // In floating point: an integer step would be 0 for any reward under 180 coins, and the
    // count-up would never end.
    coinStep = static_cast<float>(rewardCoins) / countUpFrames;
    // The score is counted as a fraction and turned into percent only when it is printed.
    similityStep = simility / countUpFrames;
    schedule([this](float dt) { changeCoinNum(dt); }, kCoinCounterKey);
    schedule([this](float dt) { changeSimility(dt); }, kSimilityCounterKey);
}

void FinishDlg::changeCoinNum(float) {
    shownCoins += coinStep;
    // The test is strict, so a sum that lands exactly on the total needs one more frame. A reward
    // of 90 steps by 0.5, reaches 90 on frame 180 and ends on frame 181. The clamp makes the last
    // text exact, and unscheduling makes the sound play once.
    if (shownCoins > static_cast<float>(rewardCoins)) {
        shownCoins = static_cast<float>(rewardCoins);
        unschedule(kCoinCounterKey);
        Audio::getInstance()->playEffect(countEndSound, false);
    }
    coinLabel->setString(counterText(shownCoins));
}

void FinishDlg::changeSimility(float) {
    shownSimility += similityStep;
    // Ends like the coin counter but silently, so the two do not sound over each other.
    if (shownSimility > simility) {
        shownSimility = simility;
        unschedule(kSimilityCounterKey);
    }
    similityLabel->setString(counterText(shownSimility * 100.0f));
}

void FinishDlg::onHomeBtn() {
    HomeScene::show();
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
}

void FinishDlg::onNextBtn() {
    // `removeFromParent` can drop the last reference to the dialog while its own button handler is
    // still running; this holds it until the method returns.
    engine::KeepAlive keep(this);
    // Outside the cake-select scene there is no next order to start: the dialog only closes.
    if (auto* cakeScene = dynamic_cast<CakeSelectScene*>(engine::Director::getInstance()->getRunningScene()))
        cakeScene->newZorder();
    removeFromParent();
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
}
