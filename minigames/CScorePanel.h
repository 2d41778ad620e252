#pragma once

#include <string>

#include "minigames/CMiniGameDialog.h"

namespace engine {
class CallFunction;
class CharMapLabel;
class Sprite;
}  // namespace engine

class brxUISpriteEx;

// The dialog that ends every mini-game play: the game's title, the score, the best score and
// the coins won. Filling it keeps a new best score per game in the settings store and pays the
// coins into `GameData`; closing it changes neither.
//
// The host constructs it, runs `init`, auto-releases it, calls `setScoreInfo` and
// `setCloseBtnCall`, and shows it on the host scene.
class CScorePanel : public CMiniGameDialog {
public:
    // The settings key of a game's best score.
    static std::string bestScoreKey(int gameIndex);

    // The panel with its pictures, three labels showing 0 and the close button.
    CScorePanel();
    // Releases the close action.
    ~CScorePanel() override;

    // Fills the panel: keeps the best score of the game index, shows score, best and coins, the
    // game's title (none outside 0 to 3) and pays the coins.
    void setScoreInfo(int score, int coins, int gameIndex);

    // The action the close button runs after the panel starts hiding (retained; may be null).
    virtual engine::CallFunction* getCloseBtnCall();
    virtual void setCloseBtnCall(engine::CallFunction* action);

    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    engine::CharMapLabel* getBestLabel() const { return bestLabel; }
    engine::CharMapLabel* getCoinLabel() const { return coinLabel; }
    engine::Sprite* getTitleSprite() const { return titleSprite; }
    brxUISpriteEx* getCloseButton() const { return closeButton; }

    std::string typeName() const override { return "CScorePanel"; }

private:
    // Hides the panel, runs the close action and asks the host for a full-screen advert.
    void onCloseBtn();

    engine::CallFunction* closeBtnCall = nullptr;  // retained
    engine::CharMapLabel* scoreLabel = nullptr;    // children of the panel
    engine::CharMapLabel* bestLabel = nullptr;
    engine::CharMapLabel* coinLabel = nullptr;
    engine::Sprite* titleSprite = nullptr;
    brxUISpriteEx* closeButton = nullptr;
};
