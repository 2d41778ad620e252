/*
 * Builds the panel with its two buttons, fills it with pictures and routes both clicks through one
 * gate. A handler goes on only if `beginClosing` returns true, so a second click during the
 * closing has no effect. The close handler then just hides the dialog, while the play handler
 * first executes the retained action, if one is set.
 */
#include "minigames/CMiniGamePlayTipDlg.h"

#include "engine/action/CallFunction.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "minigames/MiniGameFunctions.h"

namespace {

const char* const kPanelPicture = "minigame/common/x_bg_7.png";
const engine::Colour4 kMask{0, 0, 0, 170};
const char* const kCloseButtonPicture = "minigame/common/x_bt_4.png";
const engine::Point kCloseButtonPlace{485, 605};
const char* const kPlayButtonPicture = "minigame/common/x_bt_3.png";
const char* const kPlayCaptionChinese = "minigame/chinese/x_t_20.png";
const char* const kPlayCaptionOther = "minigame/english/x_t_20.png";
constexpr float kPlayButtonY = 70;
constexpr float kTitleY = 590;
constexpr float kDescriptionY = 490;
constexpr float kPictureY = 290;

}  // namespace

CMiniGamePlayTipDlg::CMiniGamePlayTipDlg() {
    initWithBackground(kPanelPicture, kMask);
    closeButton = addButton(kCloseButtonPicture, nullptr, miniGameScaled(kCloseButtonPlace.x, kCloseButtonPlace.y),
                            [this] { onCloseBtn(); });
    playButton =
        addButton(kPlayButtonPicture, brx_CreateSprite(pictureInLanguage(kPlayCaptionChinese, kPlayCaptionOther)),
                  {panelWidth() / 2, miniGameScaled(0, kPlayButtonY).y}, [this] { onPlayBtn(); });
}

CMiniGamePlayTipDlg::~CMiniGamePlayTipDlg() {
    engine::assignRetained(playCall, static_cast<engine::CallFunction*>(nullptr));
}

void CMiniGamePlayTipDlg::setContentFile(const std::string& title, const std::string& description,
                                         const std::string& picture) {
    // x comes from the panel's own width; only the heights go through `miniGameScaled`.
    const float x = panelWidth() / 2;
    addPicture(title, {x, miniGameScaled(0, kTitleY).y});
    addPicture(description, {x, miniGameScaled(0, kDescriptionY).y});
    addPicture(picture, {x, miniGameScaled(0, kPictureY).y});
}

engine::CallFunction* CMiniGamePlayTipDlg::getPlayCall() { return playCall; }

// The new action is retained and the one held before is released, so the caller need not keep its
// own reference.
void CMiniGamePlayTipDlg::setPlayCall(engine::CallFunction* action) { engine::assignRetained(playCall, action); }

void CMiniGamePlayTipDlg::onCloseBtn() {
    if (beginClosing()) hide();
}

void CMiniGamePlayTipDlg::onPlayBtn() {
    if (!beginClosing()) return;
    // The action is outside code that may drop the last reference to this dialog; the guard keeps
    // it alive for the `hide` call below.
    engine::KeepAlive keep(this);
    if (playCall) playCall->execute();
    hide();
}
