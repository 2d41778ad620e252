/*
 * Tries an SDL box first and falls back to the log plus an in-memory record, so a message is
 * recorded only when no box was displayed.
 */
#include "engine/host/MessageBox.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/host/DesktopSession.h"
#include "engine/host/RecordLog.h"

namespace engine {
namespace {

// The record is built on the first call, so it does not depend on the initialization order of
// other globals.
RecordLog<ShownMessage>& messageRecord() {
    static RecordLog<ShownMessage> record;
    return record;
}

bool showOnDesktop(const std::string& text, const std::string& title) {
    if (!DesktopSession::isInteractive()) return false;
    // SDL returns 0 on success; the null window leaves the box without a parent.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0) return true;
    log("message box: cannot open (%s)", SDL_GetError());
    return false;
}

}  // namespace

void PrintTo(const ShownMessage& message, std::ostream* out) {
    *out << "{\"" << message.title << "\": \"" << message.text << "\"}";
}

void showMessageBox(const std::string& text, const std::string& title) {
    if (showOnDesktop(text, title)) return;
    log("message box \"%s\": %s", title.c_str(), text.c_str());
    messageRecord().add({text, title});
}

std::vector<ShownMessage> recordedMessages() { return messageRecord().entries(); }

void clearRecordedMessages() { messageRecord().clear(); }

}  // namespace engine
