#include "promotion/CMyGamesManager.h"

#include <algorithm>

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/CPlatformDelegate.h"
#include "promotion/CAdPopView.h"
#include "promotion/CFileDown.h"
#include "promotion/CHttpServer.h"
#include "promotion/PercentEncode.h"
#include "promotion/PromotionIconFolder.h"
#include "promotion/PromotionReply.h"
#include "promotion/PromotionServerRoot.h"

namespace {

constexpr const char* kBackoffKey = "CMyGamesManager.backoff";

const int kListKinds[] = {CMyGamesManager::eLeftTop, CMyGamesManager::eFullScreen, CMyGamesManager::eExit,
                          CMyGamesManager::eMore};

}  // namespace

std::vector<engine::Language> CMyGamesManager::m_useLanguages;

void CMyGamesManager::addLanguage(engine::Language language) {
    // A launch run twice (tests do) registers each language once.
    if (std::find(m_useLanguages.begin(), m_useLanguages.end(), language) == m_useLanguages.end())
        m_useLanguages.push_back(language);
}

const char* CMyGamesManager::folderForLanguage(engine::Language language) {
    switch (language) {
        case engine::Language::English:
            return "english";
        case engine::Language::Chinese:
            return "chinese";
        case engine::Language::Spanish:
            return "spanish";
        case engine::Language::Russian:
            return "russian";
        case engine::Language::Japanese:
            return "japanese";
        case engine::Language::Portuguese:
            return "portuguess";
        case engine::Language::Vietnamese:
            return "vietnamese";
        default:
            return nullptr;
    }
}

CMyGamesManager::CMyGamesManager()
    : root_(promotionServerRoot()),
      showEventUrl_(root_ + "/api/MyAdShowEvent?sn="),
      clickEventUrl_(root_ + "/api/MyAdClickEvent?sn=") {
    CHttpServer* server = ensureSingleton<CHttpServer>();
    server->regHandler("1", this, &CMyGamesManager::onTypeLeftTopFinished);
    server->regHandler("2", this, &CMyGamesManager::onFullScreenFinished);
    server->regHandler("3", this, &CMyGamesManager::onExitFinished);
    server->regHandler("4", this, &CMyGamesManager::onMoreFinished);

    installed_ = CPlatformDelegate::getInstance()->getInstalledGames("quillbay");

    const engine::Language language = engine::currentLanguage();
    const bool registered = std::find(m_useLanguages.begin(), m_useLanguages.end(), language) != m_useLanguages.end();
    const char* folder = registered ? folderForLanguage(language) : "english";
    if (folder) engine::FileUtility::getInstance()->addSearchPath(folder);
}

CMyGamesManager::~CMyGamesManager() {
    engine::assignRetained(downFinishedCall_, static_cast<engine::CallFunction*>(nullptr));
    if (CHttpServer* server = CSingleton<CHttpServer>::m_this)
        for (int kind : kListKinds) server->unregHandler(std::to_string(kind));
    if (engine::Director* director = engine::Director::existingInstance())
        director->getScheduler()->unscheduleAllForTarget(this);
    for (auto& entry : pending_)
        for (sGamesInfo* record : entry.second) delete record;
    for (auto& entry : ready_)
        for (sGamesInfo* record : entry.second) delete record;
    for (sGamesInfo* record : retired_) delete record;
    // Each release aborts a transfer still running and waits for its worker.
    for (CFileDown* download : downloads_) {
        delete static_cast<sGamesInfo*>(download->getUserData());
        download->release();
    }
}

void CMyGamesManager::setDownFinishedCall(engine::CallFunction* action) {
    engine::assignRetained(downFinishedCall_, action);
}

void CMyGamesManager::setFilterString(const std::string& s) { serial_ = "Android_" + s; }

void CMyGamesManager::doReauestRecommendGames() {
    CAdPopView::setEnableShowEvent(true);
    sendListRequest([this] {
        const std::string url =
            root_ + "/api/MyAdRequestEvent?sn=" + percentEncode(serial_) + "&installed=" + percentEncode(installed_);
        ensureSingleton<CHttpServer>()->send(url, std::to_string(eFullScreen), false);
    });
}

void CMyGamesManager::doReauestGamesInfoByType(int type) {
    sendListRequest([type] { ensureSingleton<CHttpServer>()->send(type, true, ""); });
}

void CMyGamesManager::doReauestGamesWithFilterInstalled() {
    sendListRequest([this] { ensureSingleton<CHttpServer>()->send(eFullScreen, true, installed_); });
}

void CMyGamesManager::doRecommendGameShow(const std::string& sn) {
    ensureSingleton<CHttpServer>()->send(showEventUrl_ + percentEncode(sn), eventTag(sn), false);
}

void CMyGamesManager::doRecommendGameClisk(const std::string& sn) {
    ensureSingleton<CHttpServer>()->send(clickEventUrl_ + percentEncode(sn), eventTag(sn), false);
}

const std::vector<sGamesInfo*>& CMyGamesManager::getGamesInfoByType(int type) { return ready_[type]; }

void CMyGamesManager::onTypeLeftTopFinished(const std::string& body) { _parseJson(body, eLeftTop); }
void CMyGamesManager::onFullScreenFinished(const std::string& body) { _parseJson(body, eFullScreen); }
void CMyGamesManager::onExitFinished(const std::string& body) { _parseJson(body, eExit); }
void CMyGamesManager::onMoreFinished(const std::string& body) { _parseJson(body, eMore); }

void CMyGamesManager::_parseJson(const std::string& body, int type) {
    // A failed request says nothing about the games either.
    if (body.empty() || body == "HttpError") return;
    std::vector<sGamesInfo> games;
    const bool chinese = engine::currentLanguage() == engine::Language::Chinese;
    // A reply that cannot be read says nothing about the games: the lists stay as they were.
    if (!PromotionReply::parse(body, root_, chinese, games)) return;
    dropListsOf(type);
    std::list<sGamesInfo*>& pending = pending_[type];
    for (const sGamesInfo& game : games) {
        sGamesInfo* record = new sGamesInfo(game);
        record->localPath = PromotionIconFolder::fileForUrl(record->imgUrl);
        pending.push_back(record);
    }
    _downGamesInfo(type);
}

void CMyGamesManager::dropListsOf(int type) {
    for (sGamesInfo* record : pending_[type]) delete record;
    pending_[type].clear();
    std::vector<sGamesInfo*>& ready = ready_[type];
    retired_.insert(retired_.end(), ready.begin(), ready.end());
    ready.clear();
}

void CMyGamesManager::_downGamesInfo(int type) {
    engine::log("_downGamesInfo");
    std::list<sGamesInfo*>& pending = pending_[type];
    // A loop rather than a chain of calls: a long reply of icons already on disk cannot run the
    // stack out.
    while (!pending.empty()) {
        sGamesInfo* record = pending.front();
        pending.pop_front();
        if (_downItemByInfo(record, type)) return;
    }
    engine::log("all down finished");
    onChainEnded(type);
}

bool CMyGamesManager::_downItemByInfo(sGamesInfo* record, int type) {
    engine::log("_downItemByInfo");
    if (engine::FileUtility::getInstance()->isFileExist(record->localPath)) {
        ready_[type].push_back(record);
        return false;
    }
    CFileDown* download = new CFileDown();
    download->setFinishedCallback(engine::CallFunction::create([this, download] { _onFileDownFinished(download); }));
    download->setErrorCallback(engine::CallFunction::create([this, download] { _onFileDownFailed(download); }));
    download->setTag(type);
    download->setUserData(record);
    downloads_.push_back(download);
    download->download(record->imgUrl, record->localPath, true);
    return true;
}

sGamesInfo* CMyGamesManager::takeDownload(CFileDown* download) {
    auto found = std::find(downloads_.begin(), downloads_.end(), download);
    if (found == downloads_.end()) return nullptr;
    downloads_.erase(found);
    return static_cast<sGamesInfo*>(download->getUserData());
}

void CMyGamesManager::_onFileDownFinished(engine::RefCounted* sender) {
    CFileDown* download = dynamic_cast<CFileDown*>(sender);
    if (!download) return;
    engine::log("_onFileDownFinished");
    sGamesInfo* record = takeDownload(download);
    if (!record) return;
    const int type = download->getTag();
    ready_[type].push_back(record);
    // The downloader's outcome handler holds it until the handler returns.
    download->release();
    _downGamesInfo(type);
}

void CMyGamesManager::_onFileDownFailed(engine::RefCounted* sender) {
    CFileDown* download = dynamic_cast<CFileDown*>(sender);
    if (!download) return;
    sGamesInfo* record = takeDownload(download);
    if (!record) return;
    engine::log("promotion icon not fetched: %s", record->imgUrl.c_str());
    const int type = download->getTag();
    delete record;
    download->release();
    _downGamesInfo(type);
}

void CMyGamesManager::onChainEnded(int type) {
    if (ready_[type].empty())
        startBackoff();
    else
        nextBackoffSeconds_ = kFirstBackoffSeconds;
    if (!downFinishedCall_) return;
    // The callback may clear or replace itself while it runs.
    engine::Retained<engine::CallFunction> keep(downFinishedCall_);
    keep->execute();
}

void CMyGamesManager::sendListRequest(std::function<void()> send) {
    if (backingOff_) {
        engine::log("promotion request deferred");
        deferredRequest_ = std::move(send);
        return;
    }
    send();
}

void CMyGamesManager::startBackoff() {
    const float seconds = nextBackoffSeconds_;
    nextBackoffSeconds_ = std::min(seconds * 2, kLongestBackoffSeconds);
    backingOff_ = true;
    engine::Director::getInstance()->getScheduler()->scheduleOnce([this](float) { onBackoffOver(); }, this, seconds,
                                                                  kBackoffKey);
}

void CMyGamesManager::onBackoffOver() {
    backingOff_ = false;
    std::function<void()> deferred = std::move(deferredRequest_);
    deferredRequest_ = nullptr;
    if (deferred) deferred();
}
