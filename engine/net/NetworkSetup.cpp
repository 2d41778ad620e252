#include "engine/net/NetworkSetup.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/base/Log.h"

namespace engine {

void initNetworking() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The library's state lives until the process ends: tearing it down at exit while a
        // detached download thread may still be inside a transfer would be unsafe.
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) log("initNetworking: %s", curl_easy_strerror(code));
    });
}

}  // namespace engine
