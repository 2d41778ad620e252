/*
 * Builds the result dialog with zeroed labels and an empty title, which `setScoreInfo` later fills
 * from the score, the settings store and the catalogue. The same call also updates the lasting
 * state, namely the best score in the store and the coin total in `GameData`, so it belongs before
 * showing and not in the close path. Closing goes through `beginClosing`, then hides, runs the
 * host's action and asks for an advert.
 */
#include "minigames/CScorePanel.h"

#include "engine/action/CallFunction.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/NineSliceSprite.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/MiniGameCatalogue.h"
#include "minigames/MiniGameFunctions.h"

namespace {

const char* const kPanelPicture = "minigame/common/x_bg_8.png";
const engine::Colour4 kMask{0, 0, 0, 170};
const char* const kCoinPicture = "minigame/common/x_ic_26.png";
constexpr float kCoinScale = 1.4f;
// The coin picture's place is not scaled with the layout factors.
const engine::Point kCoinPlace{94, 195};
constexpr float kTitleY = 485;
const char* const kCaptionChinese = "minigame/chinese/x_t_26.png";
const char* const kCaptionOther = "minigame/english/x_t_26.png";
const engine::Point kCaptionPlace{205, 285};
const char* const kDigitStrip = "minigame/common/x_t_27.png";
constexpr float kLabelX = 375;
constexpr float kScoreY = 375;
constexpr float kBestY = 285;
constexpr float kCoinsY = 195;
const char* const kCloseButtonPicture = "minigame/common/x_bt_3.png";
const char* const kCloseCaptionChinese = "minigame/chinese/x_t_5.png";
const char* const kCloseCaptionOther = "minigame/english/x_t_5.png";
constexpr float kCloseButtonY = 73;

}  // namespace

// Index 2 gives "littlegame_2_best". Best scores already stored are found by this exact text, so
// changing the format would make them read as 0.
std::string CScorePanel::bestScoreKey(int gameIndex) { return "littlegame_" + std::to_string(gameIndex) + "_best"; }

CScorePanel::CScorePanel() {
    initWithBackground(kPanelPicture, kMask);

    engine::Sprite* coin = addPicture(kCoinPicture, kCoinPlace);
    coin->setScale(kCoinScale);

    // The title sprite has no picture yet because the game is not known here. `setScoreInfo` sets
    // its frame later, and position and parent stay as set now.
    titleSprite = engine::Sprite::create();
    titleSprite->setPosition(panelWidth() / 2, miniGameScaled(0, kTitleY).y);
    getBackground()->addChild(titleSprite);
    addPicture(pictureInLanguage(kCaptionChinese, kCaptionOther), miniGameScaled(kCaptionPlace.x, kCaptionPlace.y));

    // The three labels share this x and differ only in their y, which keeps the numbers in one
    // column.
    const engine::Point scorePlace = miniGameScaled(kLabelX, kScoreY);
    scoreLabel = createDigitLabel(kDigitStrip, 0);
    scoreLabel->setPosition(scorePlace);
    bestLabel = createDigitLabel(kDigitStrip, 0);
    bestLabel->setPosition(scorePlace.x, miniGameScaled(0, kBestY).y);
    coinLabel = createDigitLabel(kDigitStrip, 0);
    coinLabel->setPosition(scorePlace.x, miniGameScaled(0, kCoinsY).y);
    for (engine::CharMapLabel* label : {scoreLabel, bestLabel, coinLabel}) getBackground()->addChild(label);

    closeButton =
        addButton(kCloseButtonPicture, brx_CreateSprite(pictureInLanguage(kCloseCaptionChinese, kCloseCaptionOther)),
                  {panelWidth() / 2, miniGameScaled(0, kCloseButtonY).y}, [this] { onCloseBtn(); });
}

CScorePanel::~CScorePanel() { engine::assignRetained(closeBtnCall, static_cast<engine::CallFunction*>(nullptr)); }

// Call it once per play, since each call adds the coins to the player's total again.
void CScorePanel::setScoreInfo(int score, int coins, int gameIndex) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    const std::string key = bestScoreKey(gameIndex);
    int best = store->getIntegerForKey(key, 0);
    // A missing key reads as 0. With 30 stored, a score of 45 is written and shown as both score
    // and best; a score of 30 or less writes nothing, and the best label shows 30.
    if (best < score) {
        store->setIntegerForKey(key, score);
        best = score;
    }
    showNumber(scoreLabel, score);
    showNumber(bestLabel, best);
    showNumber(coinLabel, coins);

    // An index outside the catalogue leaves the title as it was, but its best score has been kept
    // by now and its coins are still paid below.
    if (const MiniGameEntry* entry = findMiniGameEntry(gameIndex))
        titleSprite->setSpriteFrame(brx_GetSpriteFrame(pictureInLanguage(entry->titleChinese, entry->titleOther)));

    GameData* data = GameData::getInstance();
    data->setCoinNum(data->getCoinNum() + coins);
}

engine::CallFunction* CScorePanel::getCloseBtnCall() { return closeBtnCall; }

// The panel holds its own reference, so the action stays valid until it is replaced or the panel
// is destroyed.
void CScorePanel::setCloseBtnCall(engine::CallFunction* action) { engine::assignRetained(closeBtnCall, action); }

void CScorePanel::onCloseBtn() {
    // A second tap during closing ends here, so the action and the advert request run once per
    // showing.
    if (!beginClosing()) return;
    // The close action may drop the host scene, and this panel with it.
    engine::KeepAlive keep(this);
    // Hiding starts before the action runs, because the action may take away the scene the panel
    // stands on.
    hide();
    if (closeBtnCall) closeBtnCall->execute();
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
}
