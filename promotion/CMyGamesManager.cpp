#include "promotion/CMyGamesManager.h"

#include <cjson/cJSON.h>

#include <algorithm>

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/net/JsonDocument.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/CPlatformDelegate.h"
#include "promotion/CAdPopView.h"
#include "promotion/CFileDown.h"
#include "promotion/CHttpServer.h"
#include "promotion/PercentEncode.h"
#include "promotion/PromotionIconFolder.h"
#include "promotion/PromotionServerRoot.h"

namespace {

constexpr const char* kBackoffKey = "CMyGamesManager.backoff";
// The longest stretch of a reply body that goes into the log.
constexpr std::size_t kLoggedBodyLength = 200;

const int kListKinds[] = {CMyGamesManager::eLeftTop, CMyGamesManager::eFullScreen, CMyGamesManager::eExit,
                          CMyGamesManager::eMore};

// The text of a string member; empty when it is missing or holds no text.
std::string textOf(const cJSON* item) {
    return cJSON_IsString(item) && item->valuestring ? std::string(item->valuestring) : std::string();
}

// "Chinese;Other": the part before the first ";" on a Chinese device, the rest elsewhere.
std::string nameForDevice(const std::string& name) {
    const std::size_t split = name.find(';');
    if (split == std::string::npos) return name;
    if (engine::currentLanguage() == engine::Language::Chinese) return name.substr(0, split);
    return name.substr(split + 1);
}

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

void CMyGamesManager::onTypeLeftTopFinished(const std::string& body) { handleReply(body, eLeftTop); }
void CMyGamesManager::onFullScreenFinished(const std::string& body) { handleReply(body, eFullScreen); }
void CMyGamesManager::onExitFinished(const std::string& body) { handleReply(body, eExit); }
void CMyGamesManager::onMoreFinished(const std::string& body) { handleReply(body, eMore); }

void CMyGamesManager::handleReply(const std::string& body, int type) {
    if (body == "HttpError") return;
    _parseJson(body, type);
}

void CMyGamesManager::_parseJson(const std::string& body, int type) {
    if (body.empty() || body == "HttpError") return;
    engine::JsonDocument document(body);
    cJSON* data = acceptedData(document.root(), body);
    // A reply that cannot be read says nothing about the games: the lists stay as they were.
    if (!data) return;
    dropListsOf(type);
    std::list<sGamesInfo*>& pending = pending_[type];
    for (cJSON* item = data->child; item; item = item->next)
        if (sGamesInfo* record = recordFromItem(item)) pending.push_back(record);
    _downGamesInfo(type);
}

cJSON* CMyGamesManager::acceptedData(cJSON* root, const std::string& body) {
    if (!root || !root->child) {
        engine::log("error:%s", body.substr(0, kLoggedBodyLength).c_str());
        return nullptr;
    }
    const cJSON* code = cJSON_GetObjectItemCaseSensitive(root, "Code");
    if (cJSON_IsNumber(code) && code->valuedouble != 200) return nullptr;
    cJSON* data = cJSON_GetObjectItemCaseSensitive(root, "Data");
    return cJSON_IsArray(data) ? data : nullptr;
}

sGamesInfo* CMyGamesManager::recordFromItem(cJSON* item) const {
    const cJSON* name = cJSON_GetObjectItemCaseSensitive(item, "Name");
    const cJSON* storeUrl = cJSON_GetObjectItemCaseSensitive(item, "StoreUrl");
    const cJSON* imgUrl = cJSON_GetObjectItemCaseSensitive(item, "ImgUrlSmall");
    const cJSON* sn = cJSON_GetObjectItemCaseSensitive(item, "SN");
    if (!name || !storeUrl || !imgUrl || !cJSON_IsString(name) || !name->valuestring) return nullptr;
    const std::string iconPath = textOf(imgUrl);
    if (!isSafeIconPath(iconPath)) {
        engine::log("promotion icon path rejected: %s", iconPath.substr(0, kLoggedBodyLength).c_str());
        return nullptr;
    }
    sGamesInfo* record = new sGamesInfo;
    record->name = nameForDevice(textOf(name));
    record->storeUrl = textOf(storeUrl);
    record->sn = textOf(sn);
    record->imgUrl = root_ + iconPath;
    record->localPath = PromotionIconFolder::fileForUrl(record->imgUrl);
    return record;
}

// The icon path is appended to the root, so it must be a path on the root's host: one that does
// not start with "/" could continue the host name ("@elsewhere", ".elsewhere", ":port").
bool CMyGamesManager::isSafeIconPath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.compare(0, 2, "//") == 0) return false;
    for (unsigned char c : path)
        if (c <= ' ' || c >= 0x7f || c == '\\') return false;
    return true;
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
