#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/RefCounted.h"
#include "foundation/CSingleton.h"
#include "promotion/CMsgHandler.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The game's only door to the promotion server: sends GET and POST requests through the
// engine's HTTP client, each marked with a text tag, and hands every reply body to the handler
// registered under that tag. Replies under a tag without a handler are dropped.
//
// Main thread only. Deleting the wrapper shuts the engine's HTTP client down, so no reply can
// reach a handler afterwards.
class CHttpServer : public engine::RefCounted, public CSingleton<CHttpServer> {
public:
    // The request base comes from the promotion server root; no handlers yet.
    CHttpServer();
    // Deletes every handler, shuts the HTTP client down and clears the singleton pointer.
    ~CHttpServer() override;

    // A list request of kind `type`: the request base, the type, "&sn=" and the filter id, then
    // "&installed=" and the installed list when that is not empty (values percent-encoded).
    // Tagged with the type in decimal.
    void send(int type, bool isGet, const std::string& installed);
    // A request of a complete URL under an explicit tag.
    void send(const std::string& url, const std::string& tag, bool isGet);

    // The HTTP client's reply callback: routes the reply by its request's tag.
    void onHttpCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // Registers a handler that calls `function` on `owner` for replies under `tag`; a handler
    // already registered under the tag is replaced and deleted.
    template <typename T>
    void regHandler(const char* tag, T* owner, typename CHandlerFunction<T>::HandlerFun function) {
        handlers_[tag] = std::make_shared<CMsgHandler<T>>(owner, function);
    }
    // Removes and deletes the handler of a tag, if any (an owner does so before it goes).
    void unregHandler(const std::string& tag);
    // True when a handler is registered under the tag.
    bool hasHandler(const std::string& tag) const { return handlers_.count(tag) != 0; }

    // Sets the filter id that list requests carry to "Android_" followed by `s`.
    void setFilterIdAutoPlatform(const std::string& s);
    const std::string& getFilterId() const { return filterId_; }
    // The server root followed by "/api/Promotion?type=".
    const std::string& getRequestBase() const { return requestBase_; }

private:
    std::string requestBase_;
    std::string filterId_;
    // Shared, so a handler that replaces itself while it runs lives until its call returns.
    std::map<std::string, std::shared_ptr<IMsgHandler>> handlers_;
};
