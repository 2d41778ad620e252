#pragma once

#include "engine/base/Geometry.h"
#include "guilib/Classes/gui/brxUIDialog.h"

struct sGamesInfo;
class brxUIButton;

namespace engine {
class CallFunction;
class Label;
class Sprite;
}  // namespace engine

// The modal pop-up that recommends one of the makers' other games: a background with a title,
// the game's icon and name, an install and a close button. It shows the first ready record of
// the manager's full-screen list. Install opens the game's store page and reports the install;
// close reports a cancellation. Built fresh for every showing; hiding removes and destroys it.
class CAdPopView : public brxUIDialog {
public:
    // The pictures, found through the search paths (the language folder decides their language).
    static constexpr const char* m_bgImage = "ad_bg.png";
    static constexpr const char* m_titleImage = "ad_title.png";
    static constexpr const char* m_installImage = "ad_install.png";
    static constexpr const char* m_closeImage = "ad_closeBtn.png";
    // Positions in the background picture's own coordinates.
    static const engine::Point m_titlePos;
    static const engine::Point m_iconPos;
    static const engine::Point m_installBtnPos;
    static const engine::Point m_closeBtnPos;
    static const engine::Point m_namePos;
    // The name label's box: 360 wide, as high as the text needs.
    static const engine::Size m_nameDim;
    // The share of the window the background spans along its narrower side.
    static constexpr float kWindowShare = 0.85f;

    // Builds the background, the empty icon, both buttons and the title.
    CAdPopView();
    // Releases both callbacks.
    ~CAdPopView() override;

    // Fills the pop-up with the first ready full-screen record and shows it on `parent` (the
    // running scene for null); nothing happens while that list is empty.
    void show(engine::Node* parent) override;
    // The dialog's hide: pops out, then leaves its parent and is destroyed.
    void hide() override;

    // The action run when the close button is tapped (retained).
    virtual engine::CallFunction* getCloseCall() const { return closeCall_; }
    virtual void setCloseCall(engine::CallFunction* action);
    // The action run after every tap on the install button (retained).
    virtual engine::CallFunction* getInstallCall() const { return installCall_; }
    virtual void setInstallCall(engine::CallFunction* action);

    // The install button's handler.
    void _onInstallBtn();

    // Whether shows and clicks are reported to the promotion server: off until the first
    // recommended-games request.
    static void setEnableShowEvent(bool enable) { m_enableShowEvent = enable; }
    static bool getEnableShowEvent() { return m_enableShowEvent; }

    engine::NineSliceSprite* getBackground() const { return background; }
    brxUIButton* getCloseBtn() const { return closeBtn_; }
    brxUIButton* getInstalBtn() const { return installBtn_; }
    engine::Sprite* getIcon() const { return icon_; }
    engine::Sprite* getTitle() const { return title_; }
    engine::Label* getNameLabel() const { return nameLabel_; }
    // The record shown, owned by the manager; null before `show`.
    const sGamesInfo* getShownRecord() const { return shown_; }

    std::string typeName() const override { return "CAdPopView"; }

private:
    void onClose();
    void showIcon(const std::string& file);
    void showName(const std::string& name);
    static float baseScaleFor(const engine::Size& background);

    engine::CallFunction* closeCall_ = nullptr;    // retained
    engine::CallFunction* installCall_ = nullptr;  // retained
    sGamesInfo* shown_ = nullptr;
    engine::Sprite* icon_ = nullptr;      // a child of the background
    engine::Label* nameLabel_ = nullptr;  // a child of the background once shown
    brxUIButton* closeBtn_ = nullptr;     // a child of the background
    brxUIButton* installBtn_ = nullptr;   // a child of the background
    engine::Sprite* title_ = nullptr;     // a child of the background

    static bool m_enableShowEvent;
};
