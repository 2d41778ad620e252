#pragma once

#include <string>

#include "engine/base/Language.h"

namespace engine {

// What the application base tells the game about the device it runs on.
class Device {
public:
    // The device's current language.
    static Language language();
    // Its two-letter ISO 639 code ("zh", "en", ...).
    static std::string languageCode();
    // The folder for files the game writes, ending in '/' (created when missing).
    static std::string writablePath();
    // Opens an address in the device's browser (recorded in a run without a desktop).
    static bool openUrl(const std::string& url);
};

}  // namespace engine
