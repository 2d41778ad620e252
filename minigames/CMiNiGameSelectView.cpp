/*
 * Leads from a menu of game buttons to a pushed game scene, with flags that keep repeated taps
 * from doing a step twice. `openMenu` pushes a menu; a tap reaches `onGameTouch`, which stores the
 * index in `selectedGame` and opens the dialog; the dialog's play call reaches `onShowPlay`, which
 * builds the game and its host and pushes the host. `gameLaunching` is raised at that push and
 * lowered in `onEnter`, when the menu is back on the stage. `m_arriving` marks the menu itself in
 * the same way, from its push until it enters or is destroyed.
 */
#include "minigames/CMiNiGameSelectView.h"

#include "engine/action/CallFunction.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureCache.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/TransitionScene.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextAlignment.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CLittleGameScene.h"
#include "minigames/CMiniGame.h"
#include "minigames/CMiniGamePlayTipDlg.h"
#include "minigames/MiniGameCatalogue.h"
#include "minigames/MiniGameFunctions.h"

namespace {

// Not the name the game scene observes, which is "BannerShow"; whatever posts to the menu has to
// use this one.
const char* const kBannerNotification = "BannerShow2";
const char* const kBackground = "minigame/common/minigameSelBg.jpg";
const char* const kCoinIcon = "minigame/common/x_ic_26.png";
const engine::Point kCoinIconPlace{220, 80};
const char* const kBackButtonPicture = "minigame/common/x_bt_4.png";
const engine::Point kBackButtonPlace{725, 75};
const char* const kCoinDigits = "minigame/common/x_t_1.png";
const engine::Point kCoinLabelPlace{300, 80};
const char* const kGameButtonPicture = "minigame/common/yx_bg_2.png";
constexpr float kGameButtonZoom = 0.1f;
// Game i's button: column i mod 2 of two, row i div 2 from the top.
constexpr float kFirstRowY = 800;
constexpr float kRowStep = 450;
const engine::Point kButtonPicturePlace{168, 185};
constexpr float kButtonTitleY = 370;

// True while the running scene is a transition bringing in a menu.
bool menuFadingIn() {
    auto* transition = dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
    return transition && dynamic_cast<CMiNiGameSelectView*>(transition->getIncomingScene());
}

}  // namespace

CMiNiGameSelectView* CMiNiGameSelectView::m_arriving = nullptr;

bool CMiNiGameSelectView::openMenu() {
    if (m_arriving || menuFadingIn()) return false;
    auto* menu = new CMiNiGameSelectView();
    // A failed `init` leaves before the push and before `m_arriving` is set, so a later tap can
    // try again.
    if (!engine::autoreleasedIfInitialised(menu, menu->init())) return false;
    engine::Director::getInstance()->pushScene(engine::FadeTransition::create(menu));
    m_arriving = menu;
    return true;
}

CMiNiGameSelectView::CMiNiGameSelectView() {
    engine::NotificationCentre::getInstance().addObserver(
        this, [this](engine::RefCounted* sender) { onBannerShow(sender); }, kBannerNotification);
    // Runs once; the 1.2 seconds outlast the 1-second fade that brings the menu in.
    scheduleOnce([this](float) { cleanTextures(); }, textureCleanDelay, textureCleanKey);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = brx_CreateSprite(kBackground);
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background);

    buildTopBar();
    buildGameButtons();

    // The back-most touch hook stays on, claiming nothing.
    enableTopTouch = true;

    // Asked for last, because `onBannerShow` moves `topBar`, which `buildTopBar` has to create
    // first.
    if (CPlatformDelegate::getInstance()->getIsBannerShow()) onBannerShow(nullptr);
}

CMiNiGameSelectView::~CMiNiGameSelectView() {
    // Compared first, so that an older menu being destroyed does not clear the mark of a newer one
    // on its way in.
    if (m_arriving == this) m_arriving = nullptr;
    engine::NotificationCentre::getInstance().removeObserver(this, kBannerNotification);
}

void CMiNiGameSelectView::buildTopBar() {
    topBar = createMiniGameTopBar();
    addChild(topBar);

    engine::Sprite* coinIcon = brx_CreateSprite(kCoinIcon);
    coinIcon->setPosition(miniGameScaled(kCoinIconPlace.x, kCoinIconPlace.y));
    topBar->addChild(coinIcon);

    backButton = brxUISpriteEx::create(kBackButtonPicture);
    backButton->setPosition(miniGameScaled(kBackButtonPlace.x, kBackButtonPlace.y));
    backButton->setEndTouchCallback(engine::CallFunction::create([this] { onkeyBack(); }));
    topBar->addChild(backButton);

    coinLabel = createDigitLabel(kCoinDigits, GameData::getInstance()->getCoinNum());
    coinLabel->setAnchorPoint({0, 0.5f});
    coinLabel->setHorizontalAlignment(engine::HorizontalAlignment::Left);
    coinLabel->setPosition(miniGameScaled(kCoinLabelPlace.x, kCoinLabelPlace.y));
    topBar->addChild(coinLabel);
}

void CMiNiGameSelectView::buildGameButtons() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // `gameButtons` has room for four, so a larger `miniGameCount` needs a larger array. Each
    // index below the count must also have a catalogue entry, since `entry` is used directly.
    for (int index = 0; index < miniGameCount; ++index) {
        const MiniGameEntry* entry = findMiniGameEntry(index);
        brxUISpriteEx* button = brxUISpriteEx::create(kGameButtonPicture);
        button->zoomDelta = kGameButtonZoom;
        // The tag is how `onGameTouch` learns which game was chosen.
        button->setTag(index);
        button->setEndTouchCallback(engine::CallFunction::create([this, button] { onGameTouch(button); }));
        const float column = static_cast<float>(index % 2);
        const float row = static_cast<float>(index / 2);
        // The columns are centred at a quarter and three quarters of the window's width. Index 3
        // has column 1 and row 1, so x is 3/4 of the width and y is 800 - 450 = 350 before
        // scaling.
        button->setPosition(column * window.width / 2 + window.width / 4,
                            miniGameScaled(0, kFirstRowY - row * kRowStep).y);
        addChild(button);

        engine::Sprite* picture = brx_CreateSprite(entry->buttonPicture);
        picture->setPosition(miniGameScaled(kButtonPicturePlace.x, kButtonPicturePlace.y));
        button->addChild(picture);
        engine::Sprite* title = brx_CreateSprite(languageFolderPicture(entry->buttonTitle));
        title->setPosition(button->getContentSize().width / 2, miniGameScaled(0, kButtonTitleY).y);
        button->addChild(title);
        gameButtons[index] = button;
    }
}

void CMiNiGameSelectView::onEnter() {
    CSceneEx::onEnter();
    if (m_arriving == this) m_arriving = nullptr;
    // Back from a game scene (or pushed for the first time): a new launch may begin.
    gameLaunching = false;
    // Gives up the reference to the last dialog, which would otherwise be held until the next one
    // opens.
    playTip = nullptr;
    showNumber(coinLabel, GameData::getInstance()->getCoinNum());
}

bool CMiNiGameSelectView::top_touchBegin(engine::Touch*, engine::Event*) { return false; }

void CMiNiGameSelectView::onkeyBack() {
    // Once a game scene is pushed it is on top of the stack, so a pop from here would remove that
    // scene and not the menu.
    if (backPressed || gameLaunching) return;
    backPressed = true;
    engine::Director::getInstance()->popScene();
}

void CMiNiGameSelectView::onBannerShow(engine::RefCounted*) { moveTopBarBelowBanner(topBar); }

void CMiNiGameSelectView::onGameTouch(engine::Node* button) {
    // A second tap, with another finger or while the chosen game's scene fades in, must not
    // lead to a second game scene.
    if (gameLaunching || getOpenPlayTip()) return;
    const int index = button->getTag();
    const MiniGameEntry* entry = findMiniGameEntry(index);
    if (!entry) return;
    // Checked before the dialog is built, so a game without a maker is logged and opens nothing.
    if (!gameMaker(index)) {
        engine::log("mini-game %d is not available", index);
        return;
    }

    auto* dialog = new CMiniGamePlayTipDlg();
    if (!engine::autoreleasedIfInitialised(dialog, dialog->init())) return;
    dialog->setContentFile(pictureInLanguage(entry->titleChinese, entry->titleOther),
                           pictureInLanguage(entry->descriptionChinese, entry->descriptionOther), entry->picture);
    // The play callback carries no index, so the choice has to be stored for `onShowPlay` to read.
    selectedGame = index;
    dialog->setPlayCall(engine::CallFunction::create([this] { onShowPlay(); }));
    dialog->show(nullptr);
    playTip = dialog;
}

void CMiNiGameSelectView::onShowPlay() {
    // The dialog may call this more than once; after the first push `gameLaunching` turns further
    // calls away. The entry and the maker are looked up again because only the index was kept.
    if (gameLaunching || !findMiniGameEntry(selectedGame)) return;
    const MiniGameMaker maker = gameMaker(selectedGame);
    if (!maker) return;

    CMiniGame* game = maker();
    if (!game) return;
    // Auto-released at once, so the game goes whatever happens to its scene below.
    if (!engine::autoreleasedIfInitialised(game, game->init())) return;

    CLittleGameScene* scene = newHostScene();
    if (!engine::autoreleasedIfInitialised(scene, scene->init())) return;

    // The tag has to come before `setGame`, which copies it into the scene's `gameTag`.
    game->setTag(selectedGame);
    scene->setGame(game);
    engine::Director::getInstance()->pushScene(engine::FadeTransition::create(scene));
    // Raised only after the push, so each early return above leaves the menu able to launch a
    // game.
    gameLaunching = true;
}

MiniGameMaker CMiNiGameSelectView::gameMaker(int index) const { return findMiniGameMaker(index); }

CLittleGameScene* CMiNiGameSelectView::newHostScene() const { return new CLittleGameScene(); }

brxUISpriteEx* CMiNiGameSelectView::getGameButton(int index) const {
    // The lookup doubles as the range check: an index without an entry, such as -1, gives null and
    // never reaches the array.
    return findMiniGameEntry(index) ? gameButtons[index] : nullptr;
}

CMiniGamePlayTipDlg* CMiNiGameSelectView::getOpenPlayTip() const {
    // `playTip` is retained, so the pointer stays valid after the dialog closes; having a parent
    // is what counts as open.
    return playTip && playTip->getParent() ? playTip.get() : nullptr;
}

void CMiNiGameSelectView::cleanTextures() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Removal comes first, so the log lists what is still in use.
    cache->removeUnusedTextures();
    engine::log("%s\n", cache->getCachedTextureInfo().c_str());
}
