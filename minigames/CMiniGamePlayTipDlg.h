#pragma once

#include <string>

#include "minigames/CMiniGameDialog.h"

namespace engine {
class CallFunction;
}  // namespace engine

class brxUISpriteEx;

// The how-to-play dialog of one mini-game: its title, description and picture, a close button
// and a play button that runs the play action (the menu's: build the game and push its scene)
// before the dialog hides. Once either button has acted, neither acts again until the next
// `show`.
//
// The menu constructs it, runs `init`, auto-releases it, fills it with `setContentFile`, sets the
// play action and shows it on the running scene.
class CMiniGamePlayTipDlg : public CMiniGameDialog {
public:
    // The panel with its close and play buttons.
    CMiniGamePlayTipDlg();
    // Releases the play action.
    ~CMiniGamePlayTipDlg() override;

    // Adds the title, the description and the picture to the panel, centred horizontally; a
    // second call adds three more over them.
    void setContentFile(const std::string& title, const std::string& description, const std::string& picture);

    // The action the play button runs before the dialog hides (retained; may be null).
    virtual engine::CallFunction* getPlayCall();
    virtual void setPlayCall(engine::CallFunction* action);

    brxUISpriteEx* getCloseButton() const { return closeButton; }
    brxUISpriteEx* getPlayButton() const { return playButton; }

    std::string typeName() const override { return "CMiniGamePlayTipDlg"; }

private:
    void onCloseBtn();
    void onPlayBtn();

    engine::CallFunction* playCall = nullptr;  // retained
    brxUISpriteEx* closeButton = nullptr;      // children of the panel
    brxUISpriteEx* playButton = nullptr;
};
