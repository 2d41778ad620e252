#pragma once

#include <string>
#include <vector>

namespace engine {

// True for an absolute address of an allowed scheme: http, https or the store's market
// (in any case), then ':', with no control characters anywhere. Anything else is refused by
// `openUrl`.
bool isOpenableUrl(const std::string& url);

// Opens an address the way the desktop does: with xdg-open on an interactive desktop (see
// DesktopSession), otherwise it is recorded. False when the address is refused or the opener
// cannot start.
bool openUrl(const std::string& url);

// The addresses recorded instead of opened, oldest first.
std::vector<std::string> recordedUrls();
// Forgets the recorded addresses.
void clearRecordedUrls();

}  // namespace engine
