#pragma once

namespace engine {

// Whether the engine may talk to a person through the desktop: real message boxes and a
// browser for addresses. The desktop program switches it on at its start; everywhere else
// (tests, headless runs) it stays off and such requests are recorded instead.
class DesktopSession {
public:
    // Called by the desktop start.
    static void setEnabled(bool enabled);
    static bool isEnabled();
    // True when a display server is named in the environment (X11 or Wayland).
    static bool hasDisplay();
    // Enabled and with a display: dialogs and the browser can reach a person.
    static bool isInteractive() { return isEnabled() && hasDisplay(); }
};

}  // namespace engine
