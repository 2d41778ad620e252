#include "promotion/PromotionServerRoot.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Only a plain web address may serve as the root: anything else would send the serial and the
// installed apps wherever the stored text points.
bool isWebAddress(const std::string& root) {
    if (!startsWith(root, "http://") && !startsWith(root, "https://")) return false;
    for (unsigned char c : root)
        if (c <= ' ' || c >= 0x7f) return false;
    return root.find_first_of("?#") == std::string::npos;
}

}  // namespace

std::string promotionServerRoot() {
    using namespace promotion_root;
    const char* overridden = std::getenv(kPromotionServerRootVariable);
    std::string root = overridden && *overridden ? std::string(overridden)
                                                 : engine::SettingsStore::getInstance()->getStringForKey(
                                                       kPromotionServerRootKey, kDefaultPromotionServerRoot);
    while (!root.empty() && root.back() == '/') root.pop_back();
    if (!isWebAddress(root)) {
        engine::log("promotion root \"%s\" is not a web address; using the default", root.c_str());
        return kDefaultPromotionServerRoot;
    }
    return root;
}
