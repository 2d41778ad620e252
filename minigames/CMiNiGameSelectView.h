#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "foundation/CSceneEx.h"
#include "minigames/MiniGameFactory.h"

namespace engine {
class CharMapLabel;
class Node;
class Sprite;
}  // namespace engine

class CLittleGameScene;
class CMiniGamePlayTipDlg;
class brxUISpriteEx;

// The scene that offers the four mini-games. A game's button opens its how-to-play dialog, whose
// play button builds the game and its host scene and pushes that scene with a 1-second fade;
// when the game scene pops itself the menu is on the stage again. The back button and the back
// key pop the menu, once only. A top bar shows the coin count (read on every entry) and moves
// below a banner advert.
//
// While a how-to-play dialog is open or a game scene is on its way in, the game buttons and the
// back key do nothing, so no second game scene is pushed and the menu does not leave under it.
class CMiNiGameSelectView : public CSceneEx {
public:
    // Seconds after construction when unused textures are dropped from the texture cache.
    static constexpr float textureCleanDelay = 1.2f;
    // The scheduler key of that clean-up.
    static constexpr const char* textureCleanKey = "clear";

    // Builds a menu and pushes it over the running scene with a 1-second fade: what the home
    // screen's mini-games button and the invitation dialog do. Nothing happens while a menu is
    // already on its way in, so a second tap on the opening button pushes no second menu. True
    // when a menu was pushed.
    static bool openMenu();

    // Builds the menu: background, top bar with coins and back button, the four game buttons.
    // The caller runs `init`, auto-releases the scene and pushes it with a 1-second fade.
    CMiNiGameSelectView();
    // Stops observing the banner.
    ~CMiNiGameSelectView() override;

    // The engine's entry, then the coin count is shown afresh.
    void onEnter() override;
    // Claims no touch.
    bool top_touchBegin(engine::Touch* touch, engine::Event* event) override;
    // Pops the menu, the first time only, and not while a game scene is on its way in.
    void onkeyBack() override;
    // Moves the top bar below the host's banner.
    void onBannerShow(engine::RefCounted* sender);
    // A game button: opens the how-to-play dialog of the button's game (its tag).
    void onGameTouch(engine::Node* button);
    // The how-to-play dialog's play action: builds the selected game and its host scene and
    // pushes the scene with a 1-second fade.
    void onShowPlay();

    // The index of the game whose button opened the last dialog; -1 before any.
    int getSelectedGame() const { return selectedGame; }
    // True from a game scene's push until the menu is entered again.
    bool isGameLaunching() const { return gameLaunching; }
    engine::CharMapLabel* getCoinLabel() const { return coinLabel; }
    engine::Sprite* getTopBar() const { return topBar; }
    brxUISpriteEx* getBackButton() const { return backButton; }
    // The button of a game index (its tag); null outside 0 to 3.
    brxUISpriteEx* getGameButton(int index) const;
    // The how-to-play dialog opened last, while it is on a scene; null otherwise.
    CMiniGamePlayTipDlg* getOpenPlayTip() const;

    std::string typeName() const override { return "CMiNiGameSelectView"; }

protected:
    // The maker of a game index's game; empty while that game does not exist (see
    // MiniGameFactory). Tests give the menu games of their own here.
    virtual MiniGameMaker gameMaker(int index) const;
    // A new host scene, not yet initialised.
    virtual CLittleGameScene* newHostScene() const;

private:
    void buildTopBar();
    void buildGameButtons();
    // Drops the textures no picture uses any more and logs what the cache still holds.
    void cleanTextures();

    engine::CharMapLabel* coinLabel = nullptr;  // children of the top bar
    engine::Sprite* topBar = nullptr;           // a child
    brxUISpriteEx* backButton = nullptr;
    brxUISpriteEx* gameButtons[4] = {};
    int selectedGame = -1;
    bool backPressed = false;
    bool gameLaunching = false;
    engine::Retained<CMiniGamePlayTipDlg> playTip;

    // The menu `openMenu` pushed last, until it enters or goes; not retained.
    static CMiNiGameSelectView* m_arriving;
};
