#pragma once

#include <string>

// The promotion server's root: its scheme and host, without a trailing "/". The request wrapper
// and the recommendation manager build every URL from it, so both read this one setting.
//
// The root is a setting, so a build can be pointed at another server (a test server, a staging
// host) without being rebuilt: the environment variable `kPromotionServerRootVariable` when set
// (a desktop run, a test harness), else the settings-store key `kPromotionServerRootKey`, else the
// makers' own https root. A value that is not a plain http:// or https:// address falls back to
// that default too.
namespace promotion_root {

// The environment variable that overrides the stored root.
constexpr const char* kPromotionServerRootVariable = "CAKE_PROMOTION_ROOT";
// The settings-store key of the root.
constexpr const char* kPromotionServerRootKey = "promotionServerRoot";
// The root used when the store holds none.
constexpr const char* kDefaultPromotionServerRoot = "https://promotion.quillbay.cn";

}  // namespace promotion_root

// The root as the environment or the settings store give it now, trailing "/" removed.
std::string promotionServerRoot();
