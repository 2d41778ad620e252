#pragma once

#include <string>

// The promotion server's root: its scheme and host, without a trailing "/". The request wrapper
// and the recommendation manager build every URL from it, so both read this one setting.
//
// The root lives in the settings store under `kPromotionServerRootKey`, so a build can be pointed
// at another server (a test server, a staging host) without being rebuilt; without that key, or
// with a value that is not an http:// or https:// address, the makers' own https root is used.
namespace promotion_root {

// The settings-store key of the root.
constexpr const char* kPromotionServerRootKey = "promotionServerRoot";
// The root used when the store holds none.
constexpr const char* kDefaultPromotionServerRoot = "https://promotion.quillbay.cn";

}  // namespace promotion_root

// The root as it stands in the settings store now, trailing "/" removed.
std::string promotionServerRoot();
