#pragma once

#include <cstdlib>

#include "promotion/PromotionServerRoot.h"

namespace testing_support {

// A loopback address where nothing listens: promotion requests sent there fail at once.
constexpr const char* closedPromotionRoot = "http://127.0.0.1:1";

// Points the game's promotion requests at `closedPromotionRoot`, unless the environment already
// names a root (a test that serves the promotion itself): a test run of the game never reaches
// out to the internet, and its frames do not wait on it. Programs the test starts inherit it.
inline void keepPromotionOffline() { setenv(promotion_root::kPromotionServerRootVariable, closedPromotionRoot, 0); }

}  // namespace testing_support
