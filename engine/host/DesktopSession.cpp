/*
 * Keeps one process-wide switch, off until setEnabled turns it on, and reads the environment for a
 * display server afresh at each question.
 */
#include "engine/host/DesktopSession.h"

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {

std::atomic<bool> enabledByDesktop{false};

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to empty text counts as unset.
    return value && *value;
}

}  // namespace

void DesktopSession::setEnabled(bool enabled) { enabledByDesktop = enabled; }

bool DesktopSession::isEnabled() { return enabledByDesktop; }

bool DesktopSession::hasDisplay() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

}  // namespace engine
