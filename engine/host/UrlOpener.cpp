#include "engine/host/UrlOpener.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/host/DesktopSession.h"
#include "engine/host/ProcessLauncher.h"
#include "engine/host/RecordLog.h"

namespace engine {
namespace {

RecordLog<std::string>& urlRecord() {
    static RecordLog<std::string> record;
    return record;
}

bool isSchemeCharacter(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }

// Web pages and the store's pages only: any other scheme (file:, smb:, a custom handler) would
// let a text from outside open local files, shares or other programs.
bool isAllowedScheme(const std::string& lowerCaseScheme) {
    return lowerCaseScheme == "http" || lowerCaseScheme == "https" || lowerCaseScheme == "market";
}

bool hasControlCharacter(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!isSchemeCharacter(c)) return false;
        scheme += static_cast<char>(std::tolower(c));
    }
    return isAllowedScheme(scheme) && !hasControlCharacter(url);
}

bool openUrl(const std::string& url) {
    // A refused text never reaches the opener, which would take a leading '-' for an option
    // and a plain path for a file to open.
    if (!isOpenableUrl(url)) {
        log("open url: refused \"%s\"", url.c_str());
        return false;
    }
    if (DesktopSession::isInteractive()) return ProcessLauncher::spawnDetached({"xdg-open", url});
    log("open url: %s", url.c_str());
    urlRecord().add(url);
    return true;
}

std::vector<std::string> recordedUrls() { return urlRecord().entries(); }

void clearRecordedUrls() { urlRecord().clear(); }

}  // namespace engine
