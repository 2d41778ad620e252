/*
 * Connects a tap button and the manager's download callback to one routine, `showAd`, which opens
 * a pop-up when a full-screen record is ready and then requests fresh data. The callback is
 * registered in the constructor, dropped after the first pop-up opens, and cleared again in the
 * destructor. Taps keep working after that, since the button has its own callback.
 */
#include "promotion/CAdMenuButton.h"

#include "engine/action/CallFunction.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "promotion/CAdPopView.h"
#include "promotion/CMyGamesManager.h"

CAdMenuButton* CAdMenuButton::create(const std::string& normalImage, const std::string& downImage) {
    CAdMenuButton* node = new CAdMenuButton();
    node->init();
    node->updateBtnImage(normalImage, downImage);
    node->autorelease();
    return node;
}

CAdMenuButton::CAdMenuButton() {
    button_ = brxUISpriteEx::create();
    button_->setEndTouchCallback(engine::CallFunction::create([this] { _onAdDownFinished(); }));
    addChild(button_);
    // The most recently built button receives the callback.
    ensureSingleton<CMyGamesManager>()->setDownFinishedCall(
        engine::CallFunction::create([this] { _onAdDownFinished(); }));
}

CAdMenuButton::~CAdMenuButton() {
    // Reads the singleton pointer directly, so destroying a button does not create a manager just
    // to clear it. The callback captures this node and must not outlive it.
    if (CMyGamesManager* manager = CSingleton<CMyGamesManager>::m_this) manager->setDownFinishedCall(nullptr);
    button_->setEndTouchCallback(nullptr);
}

void CAdMenuButton::updateBtnImage(const std::string& normalImage, const std::string& downImage) {
    button_->setNormalSpriteFrame(normalImage);
    button_->setDownSpriteFrame(downImage);
    button_->zoomOnTouch = downImage.empty();
    const engine::Size size = button_->getContentSize();
    setContentSize(size);
    // With the anchor in the middle and the button at half the size, a button of 200 × 80 sits at
    // (100, 40) and exactly covers the node.
    setAnchorPoint({0.5f, 0.5f});
    button_->setPosition(size.width / 2, size.height / 2);
}

void CAdMenuButton::showAd(engine::Node* parent) {
    engine::KeepAlive keep(this);
    CMyGamesManager* manager = ensureSingleton<CMyGamesManager>();
    // There may be no running scene either, so the target is tested again before opening. The
    // request below is sent even then.
    engine::Node* target = parent ? parent : engine::Director::getInstance()->getRunningScene();
    const std::vector<sGamesInfo*> ready = manager->getGamesInfoByType(CMyGamesManager::eFullScreen);
    // The pop-up opens by itself once: later replies no longer open one unbidden.
    if (!ready.empty() && target && openPopView(target)) manager->setDownFinishedCall(nullptr);
    // The flag chooses between the recommended-games request and the plain full-screen list;
    // either way one request goes out per run.
    if (CAdPopView::getEnableShowEvent())
        manager->doReauestRecommendGames();
    else
        manager->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
}

// The parent is looked up at every run, never kept: a scene taken once may be gone by the next.
void CAdMenuButton::_onAdDownFinished() { showAd(nullptr); }

bool CAdMenuButton::openPopView(engine::Node* parent) {
    CAdPopView* pop = new CAdPopView();
    // A pop-up whose `init` fails is not yet auto-released, so it has to be deleted here.
    if (!pop->init()) {
        delete pop;
        return false;
    }
    // Auto-released before `show`, because `show` returns without attaching the pop-up when the
    // list is empty; the pool then frees it.
    pop->autorelease();
    pop->setTag(kPopViewTag);
    pop->show(parent);
    return true;
}
