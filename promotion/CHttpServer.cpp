#include "promotion/CHttpServer.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "promotion/PercentEncode.h"
#include "promotion/PromotionServerRoot.h"

CHttpServer::CHttpServer() : requestBase_(promotionServerRoot() + "/api/Promotion?type=") {}

CHttpServer::~CHttpServer() {
    handlers_.clear();
    // The requests in flight call back into this object; shutting the client down drops them.
    engine::HttpClient::destroyInstance();
}

void CHttpServer::send(int type, bool isGet, const std::string& installed) {
    std::string url = requestBase_ + std::to_string(type) + "&sn=" + percentEncode(filterId_);
    if (!installed.empty()) url += "&installed=" + percentEncode(installed);
    send(url, std::to_string(type), isGet);
}

void CHttpServer::send(const std::string& url, const std::string& tag, bool isGet) {
    engine::log("send:%s", url.c_str());
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setMethod(isGet ? engine::HttpRequest::Method::Get : engine::HttpRequest::Method::Post);
    request->setUrl(url);
    request->setTag(tag);
    request->setCallback(
        [this](engine::HttpClient* client, engine::HttpResponse* response) { onHttpCompleted(client, response); });
    engine::HttpClient::getInstance()->send(request);
}

void CHttpServer::onHttpCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return;
    auto found = handlers_.find(response->getRequest()->getTag());
    if (found == handlers_.end()) return;
    std::shared_ptr<IMsgHandler> handler = found->second;
    if (response->isSucceeded()) {
        handler->dealWith(response->getBodyText());
        return;
    }
    handler->dealWith("HttpError");
    engine::log("HttpError:%s", response->getErrorText().c_str());
}

void CHttpServer::unregHandler(const std::string& tag) { handlers_.erase(tag); }

void CHttpServer::setFilterIdAutoPlatform(const std::string& s) { filterId_ = "Android_" + s; }
