/*
 * Builds the dialog out of the base class's panel, picture and button helpers and routes each
 * button to its own handler. Both handlers ask `beginClosing` first and do nothing when it
 * refuses. The close handler then just hides, while the play handler opens the menu before hiding.
 */
#include "minigames/CPlayMiNiGameDialog.h"

#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "minigames/CMiNiGameSelectView.h"
#include "minigames/MiniGameFunctions.h"

namespace {

const char* const kPanelPicture = "common/mf_bg_7.png";
const engine::Colour4 kMask{0, 0, 0, 170};
const char* const kPicture = "common/wd_pic_2.png";
// Found through the search paths.
const char* const kPictureCaption = "dj_t_23.png";
constexpr float kPictureY = 240;
const char* const kCloseButtonPicture = "common/mf_bt_1.png";
const engine::Point kCloseButtonPlace{570, 310};
const char* const kPlayButtonPicture = "common/mf_bt_3.png";
const char* const kPlayCaption = "dj_t_22.png";
constexpr float kPlayButtonY = 90;

}  // namespace

CPlayMiNiGameDialog::CPlayMiNiGameDialog() {
    initWithBackground(kPanelPicture, kMask);
    // Picture and caption share this centre, and the caption is added second so that it lies over
    // the picture. The x is half the panel's width rather than a scaled position, so only the y of
    // `miniGameScaled` is used.
    const engine::Point picturePlace{panelWidth() / 2, miniGameScaled(0, kPictureY).y};
    addPicture(kPicture, picturePlace);
    addPicture(kPictureCaption, picturePlace);
    closeButton = addButton(kCloseButtonPicture, nullptr, miniGameScaled(kCloseButtonPlace.x, kCloseButtonPlace.y),
                            [this] { onCloseBtn(); });
    playButton = addButton(kPlayButtonPicture, brx_CreateSprite(kPlayCaption),
                           {panelWidth() / 2, miniGameScaled(0, kPlayButtonY).y}, [this] { onPlayBtn(); });
}

void CPlayMiNiGameDialog::onCloseBtn() {
    if (beginClosing()) hide();
}

void CPlayMiNiGameDialog::onPlayBtn() {
    if (!beginClosing()) return;
    // Holds the dialog until the handler returns, so `hide` still has a live object if opening the
    // menu releases it.
    engine::KeepAlive keep(this);
    CMiNiGameSelectView::openMenu();
    hide();
}
