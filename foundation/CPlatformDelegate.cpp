#include "foundation/CPlatformDelegate.h"

#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "engine/store/SettingsStore.h"
#include "foundation/CAndroidIosDelegate.h"
#include "foundation/CJavaHelper.h"

namespace {

constexpr const char* hostClassPath = "cn/quillbay/toolkit/FunctionLibrary";
constexpr const char* enableShakeKey = "EnableShake";
constexpr const char* bannerHandOverKey = "_BannerShowcCall";
constexpr float bannerHandOverDelay = 0.1f;

// The bridge to the host; made on first use.
CAndroidIosDelegate* bridge() { return ensureSingleton<CAndroidIosDelegate>(); }

// The entries of a list separated by ",", the last one included whether or not a "," closes
// it; empty entries are left out.
std::vector<std::string> entriesOf(const std::string& list) {
    std::vector<std::string> entries;
    std::string::size_type start = 0;
    while (start <= list.size()) {
        std::string::size_type end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) entries.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

// The package name of an installed-apps entry "package;details" that matches the filter, or
// an empty text for an entry that does not match or names no package.
std::string matchingPackage(const std::string& entry, const std::string& filter) {
    std::string::size_type separator = entry.find(';');
    if (separator == std::string::npos || entry.find(filter) == std::string::npos) return std::string();
    return entry.substr(0, separator);
}

}  // namespace

CPlatformDelegate* CPlatformDelegate::getInstance() {
    static CPlatformDelegate instance;
    return &instance;
}

CPlatformDelegate::CPlatformDelegate()
    : m_enableShake(engine::SettingsStore::getInstance()->getBoolForKey(enableShakeKey, false)) {
    // Every host call looks its method up in this class, so nothing reaches the host before
    // the facade exists.
    ensureSingleton<CJavaHelper>()->setClassPath(hostClassPath);
}

CPlatformDelegate::~CPlatformDelegate() {
    if (engine::Director* director = engine::Director::existingInstance())
        director->getScheduler()->unscheduleAllForTarget(this);
    engine::assignRetained(m_bannerShowCall, static_cast<engine::CallFunction*>(nullptr));
    engine::assignRetained(m_rateTouchCallBack, static_cast<engine::CallFunction*>(nullptr));
}

engine::CallFunction* CPlatformDelegate::getBannerShowCall() const { return m_bannerShowCall; }

void CPlatformDelegate::setBannerShowCall(engine::CallFunction* action) {
    engine::assignRetained(m_bannerShowCall, action);
}

engine::CallFunction* CPlatformDelegate::getRateTouchCallBack() const { return m_rateTouchCallBack; }

void CPlatformDelegate::setRateTouchCallBack(engine::CallFunction* action) {
    engine::assignRetained(m_rateTouchCallBack, action);
}

// --- Adverts -------------------------------------------------------------------------------

void CPlatformDelegate::doShowInterstitialAd() { bridge()->doShowInterstitialAd(); }

void CPlatformDelegate::doRequestFullAd() { bridge()->doRequestFullAd(); }

void CPlatformDelegate::setBannerVisible(bool visible) {
    m_bannerIsVisible = visible;
    bridge()->setBannerVisible(visible);
}

void CPlatformDelegate::setBannerIsAtTop(bool atTop) {
    m_bannerIsAtTop = atTop;
    bridge()->setBannerIsAtTop(atTop);
}

float CPlatformDelegate::getBannerHeight() { return bridge()->getBannerHeight(); }

void CPlatformDelegate::setHalfBannerAdVisiable(bool visible) { bridge()->setHalfBannerAdVisiable(visible); }

bool CPlatformDelegate::getCanPlayVedio() { return bridge()->canShowVedioAd(); }

void CPlatformDelegate::doShowVedioAd() { bridge()->doShowVedioAd(); }

// --- Pages, analytics and sharing ------------------------------------------------------------

void CPlatformDelegate::doRate() {
    if (m_rateTouchCallBack) m_rateTouchCallBack->execute();
    bridge()->doRate();
}

void CPlatformDelegate::doEventByName(const std::string& name) { bridge()->doEventByName(name); }

void CPlatformDelegate::doEventVaule(const std::string& name, int value) { bridge()->doEventVaule(name, value); }

void CPlatformDelegate::doEventPageStart(const std::string& name) { bridge()->doEventPageStart(name); }

void CPlatformDelegate::doEventPageEnd(const std::string& name) { bridge()->doEventPageEnd(name); }

void CPlatformDelegate::doOpenStoreUrl(const std::string& url) { bridge()->doOpenStoreUrl(url); }

void CPlatformDelegate::doSendEmail() { bridge()->doSendEmail(); }

void CPlatformDelegate::doShareImage(const std::string& path, const std::string& text, const std::string& extra) {
    bridge()->doShareImage(path, text, extra);
}

bool CPlatformDelegate::doCopyPictureToPhoto(const std::string& path, const std::string& name) {
    return bridge()->doCopyPictureToPhoto(path, name);
}

void CPlatformDelegate::showAppWall() { bridge()->showAppWall(); }

void CPlatformDelegate::doAlert(const std::string& text) { bridge()->doAlert(text); }

void CPlatformDelegate::doSetHorizontalAlignment(engine::HorizontalAlignment alignment) {
    bridge()->doHorizontalAlignment(static_cast<int>(alignment));
}

std::string CPlatformDelegate::getOnlineParam(const std::string& key) { return bridge()->getOnlineParam(key); }

std::string CPlatformDelegate::getDeviceIdentify() { return bridge()->getDeviceIdentify(); }

// --- Installed apps ----------------------------------------------------------------------------

std::string CPlatformDelegate::getInstalledGames(const std::string& filter) {
    std::string joined;
    for (const std::string& entry : entriesOf(bridge()->doGetInstalledGames())) {
        std::string package = matchingPackage(entry, filter);
        if (package.empty()) continue;
        if (!joined.empty()) joined += ',';
        joined += package;
    }
    return joined.empty() ? "null" : joined;
}

std::string CPlatformDelegate::getInstallAppPackages() { return bridge()->doGetInstalledGames(); }

// --- Shaking -----------------------------------------------------------------------------------

void CPlatformDelegate::doShake(int strength) {
    if (m_enableShake) bridge()->doShake(strength);
}

bool CPlatformDelegate::getEnableShake() const {
    return engine::SettingsStore::getInstance()->getBoolForKey(enableShakeKey, false);
}

void CPlatformDelegate::setEnableShake(bool flag) {
    m_enableShake = flag;
    engine::SettingsStore::getInstance()->setBoolForKey(enableShakeKey, flag);
}

// --- The host's reports ------------------------------------------------------------------------

void CPlatformDelegate::runOnMainThread(const char* what, std::function<void()> work) {
    // The director is made on the main thread at start-up, long before the host can report
    // anything; a report that finds none (the game is shutting down) has nobody to tell.
    if (!engine::Director::postToMainThread(std::move(work)))
        engine::log("%s: no main loop runs; the report is dropped", what);
}

void CPlatformDelegate::onBannerShow() { postBannerShow(); }

void CPlatformDelegate::postBannerShow() {
    // Nothing here touches the facade or the bridge: both are made and used on the main thread.
    runOnMainThread("onBannerShow", [] { getInstance()->armBannerHandOver(); });
}

void CPlatformDelegate::armBannerHandOver() {
    m_isBannerShow = true;
    // Scheduling the key again while it is pending keeps its fire time, so close reports
    // share one hand-over.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { _BannerShowcCall(dt); }, this,
                                                              bannerHandOverDelay, false, bannerHandOverKey);
}

void CPlatformDelegate::_BannerShowcCall(float) {
    engine::log("_BannerShowcCall:%d", m_bannerShowCall ? 0 : 1);
    engine::Director::getInstance()->getScheduler()->unschedule(bannerHandOverKey, this);
    engine::NotificationCentre& notifications = engine::NotificationCentre::getInstance();
    notifications.postNotification("BannerShow");
    notifications.postNotification("BannerShow2");
    // The host shows its banner when it has one; until the game wants it (after the intro
    // video) it is hidden again at once.
    if (!m_bannerIsVisible) bridge()->setBannerVisible(false);
    if (m_bannerShowCall) {
        engine::log("m_bannerShowCall execute");
        m_bannerShowCall->execute();
    }
}

void CPlatformDelegate::setVedioPlayEnd_callBack(std::function<void()> callback) {
    m_vedioPlayEndCallBack = std::move(callback);
}

void CPlatformDelegate::doVedioPlayCallBack() { postVedioAdEnd(); }

void CPlatformDelegate::postVedioAdEnd() {
    runOnMainThread("doVedioPlayCallBack", [] {
        // A copy: the callback may replace itself while it runs.
        std::function<void()> callback = getInstance()->m_vedioPlayEndCallBack;
        if (callback) callback();
    });
}
