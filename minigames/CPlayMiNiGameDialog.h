#pragma once

#include <string>

#include "minigames/CMiniGameDialog.h"

class brxUISpriteEx;

// An invitation to the mini-games: a picture with a caption, a close button, and a play button
// that pushes a new mini-game menu with a 1-second fade and then hides the dialog. Once either
// button has acted, neither acts again until the next `show`.
class CPlayMiNiGameDialog : public CMiniGameDialog {
public:
    // The panel, the picture, its caption and the two buttons.
    CPlayMiNiGameDialog();

    brxUISpriteEx* getCloseButton() const { return closeButton; }
    brxUISpriteEx* getPlayButton() const { return playButton; }

    std::string typeName() const override { return "CPlayMiNiGameDialog"; }

private:
    void onCloseBtn();
    void onPlayBtn();

    brxUISpriteEx* closeButton = nullptr;  // children of the panel
    brxUISpriteEx* playButton = nullptr;
};
