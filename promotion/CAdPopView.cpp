/*
 * Lays out a promotion pop-up once and fills it at `show` time from the first ready record of the
 * manager. That record is remembered, and the install handler later takes the store address and
 * serial from it. Reports to the promotion server depend on a static flag shared by all pop-ups,
 * whereas the host's events are sent without it. Both button handlers hold the pop-up alive,
 * because hiding or a caller's action may release it.
 */
#include "promotion/CAdPopView.h"

#include "engine/action/CallFunction.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "foundation/CPlatformDelegate.h"
#include "guilib/Classes/gui/brxLabelFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUIButton.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"
#include "promotion/CMyGamesManager.h"
#include "promotion/PromotionIconFolder.h"

namespace {

constexpr float kCloseButtonScale = 1.3f;
constexpr float kNameFontSize = 50;

}  // namespace

const engine::Point CAdPopView::m_titlePos{359, 670};
const engine::Point CAdPopView::m_iconPos{187.5f, 410};
const engine::Point CAdPopView::m_installBtnPos{359, 90};
const engine::Point CAdPopView::m_closeBtnPos{680, 672};
const engine::Point CAdPopView::m_namePos{515, 420};
const engine::Size CAdPopView::m_nameDim{360, 0};
bool CAdPopView::m_enableShowEvent = false;

CAdPopView::CAdPopView() {
    cleanupOnHide = true;
    initWithBackground(m_bgImage, engine::Colour4(0, 0, 0, 170));
    baseScale = baseScaleFor(background->getContentSize());
    // The children are placed in the picture's own coordinates and scale along with the
    // background, so their positions need no conversion.
    background->setScale(baseScale);

    icon_ = engine::Sprite::create();
    icon_->setPosition(m_iconPos);
    background->addChild(icon_);

    closeBtn_ = brxUIButton::create(m_closeImage, m_closeImage, nullptr, nullptr);
    closeBtn_->setPosition(m_closeBtnPos);
    closeBtn_->setEndTouchCallback(engine::CallFunction::create([this] { onClose(); }));
    // Enlarges the button on top of the background's own scale.
    closeBtn_->setScale(kCloseButtonScale);
    background->addChild(closeBtn_);

    installBtn_ = brxUIButton::create(m_installImage, m_installImage, nullptr, nullptr);
    installBtn_->setPosition(m_installBtnPos);
    installBtn_->setEndTouchCallback(engine::CallFunction::create([this] { _onInstallBtn(); }));
    background->addChild(installBtn_);

    title_ = brx_CreateSprite(m_titleImage);
    title_->setPosition(m_titlePos);
    background->addChild(title_);
}

CAdPopView::~CAdPopView() {
    engine::assignRetained(closeCall_, static_cast<engine::CallFunction*>(nullptr));
    engine::assignRetained(installCall_, static_cast<engine::CallFunction*>(nullptr));
}

// The background spans 85 % of the window along the window's narrower side.
float CAdPopView::baseScaleFor(const engine::Size& backgroundSize) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const bool portrait = window.width < window.height;
    const float side = portrait ? backgroundSize.width : backgroundSize.height;
    // A background without a size, such as a picture that did not load, keeps scale 1 instead of
    // dividing by zero.
    if (side <= 0) return 1.0f;
    // In a 640 × 1136 window the width is the narrower side, so a background 720 wide gets 640 /
    // 720 * 0.85, about 0.756, and spans 544. A square window counts as landscape and is measured
    // by height.
    return (portrait ? window.width : window.height) / side * kWindowShare;
}

void CAdPopView::setCloseCall(engine::CallFunction* action) { engine::assignRetained(closeCall_, action); }

void CAdPopView::setInstallCall(engine::CallFunction* action) { engine::assignRetained(installCall_, action); }

void CAdPopView::show(engine::Node* parent) {
    // The list is asked for again here, so the method does not rely on a check its caller made
    // earlier.
    const std::vector<sGamesInfo*> ready =
        ensureSingleton<CMyGamesManager>()->getGamesInfoByType(CMyGamesManager::eFullScreen);
    if (ready.empty()) return;
    // The pointer is not a copy: the install handler reads the record at tap time, so the manager
    // must keep it valid while the pop-up is up.
    shown_ = ready.front();
    showIcon(shown_->localPath);
    showName(shown_->name);
    brxUIDialog::show(parent);
    // Reported only after the dialog is shown, and only for a record with a serial to report.
    if (m_enableShowEvent && !shown_->sn.empty()) ensureSingleton<CMyGamesManager>()->doRecommendGameShow(shown_->sn);
}

void CAdPopView::showIcon(const std::string& file) {
    engine::Sprite* loaded = brx_CreateSprite(file);
    // An empty sprite name is the sign that the picture did not load. The test comes before the
    // frame is taken, so the icon never receives the frame of a failed load.
    if (!loaded->getName().empty()) {
        icon_->setSpriteFrame(loaded->getSpriteFrame());
        icon_->setVisible(true);
        return;
    }
    icon_->setVisible(false);
    // A broken icon is fetched again with the next reply. Only a file of the icon folder is
    // ever deleted, whatever the record says.
    if (PromotionIconFolder::holds(file)) engine::FileUtility::getInstance()->removeFile(file);
}

void CAdPopView::showName(const std::string& name) {
    // A repeated `show` replaces the former label, so two names never lie over each other.
    if (nameLabel_) {
        nameLabel_->removeFromParent();
        nameLabel_ = nullptr;
    }
    brxUiGlobalData* defaults = brxUiGlobalData::getInstance();
    defaults->fontSize = kNameFontSize;
    // The label function takes its font from these shared defaults, so the font name is saved here
    // and put back once the label exists; otherwise labels created later would use the bundled
    // font as well. If the bundled file is missing, the label keeps the current default font.
    const std::string formerFont = defaults->fontName;
    if (engine::FileUtility::getInstance()->isFileExist(brxUiGlobalData::bundledFontFile))
        defaults->fontName = brxUiGlobalData::bundledFontFile;
    nameLabel_ = brx_CreateLabel(name);
    defaults->fontName = formerFont;
    nameLabel_->setDimensions(m_nameDim);
    nameLabel_->setTextColour(engine::Colour4(255, 255, 255, 255));
    nameLabel_->setAlignment(engine::HorizontalAlignment::Centre, engine::VerticalAlignment::Centre);
    nameLabel_->setAnchorPoint({0.5f, 0.5f});
    nameLabel_->setPosition(m_namePos);
    background->addChild(nameLabel_);
}

void CAdPopView::hide() { brxUIDialog::hide(); }

// Opens the store before reporting and hiding. A record without a store address opens nothing,
// reports nothing and leaves the pop-up up, yet the caller's action below still runs.
void CAdPopView::_onInstallBtn() {
    engine::KeepAlive keep(this);
    if (shown_ && !shown_->storeUrl.empty()) {
        CPlatformDelegate* host = CPlatformDelegate::getInstance();
        host->doOpenStoreUrl(shown_->storeUrl);
        host->doEventByName("RecommentInstall");
        if (m_enableShowEvent) ensureSingleton<CMyGamesManager>()->doRecommendGameClisk(shown_->sn);
        hide();
    }
    if (installCall_) {
        // Holds the action while it runs, since it may call `setInstallCall` and drop the pop-up's
        // own reference to it.
        engine::Retained<engine::CallFunction> action(installCall_);
        action->execute();
    }
}

// The caller's action runs first here, before the report and the hiding, whereas the install
// handler runs its action last. An action that needs the pop-up still on screen can rely on that
// only when closing.
void CAdPopView::onClose() {
    engine::KeepAlive keep(this);
    if (closeCall_) {
        engine::Retained<engine::CallFunction> action(closeCall_);
        action->execute();
    }
    CPlatformDelegate::getInstance()->doEventByName("RecommentCancel");
    hide();
}
