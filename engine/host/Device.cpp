/*
 * Forwards each question about the device to the engine's language, file and browser helpers and
 * keeps no state of its own.
 */
#include "engine/host/Device.h"

#include "engine/fs/FileUtility.h"
#include "engine/host/UrlOpener.h"

namespace engine {

Language Device::language() { return currentLanguage(); }

// The qualifier is needed: the bare name would find this member, which takes no argument.
std::string Device::languageCode() { return engine::languageCode(currentLanguage()); }

std::string Device::writablePath() { return FileUtility::getInstance()->getWritablePath(); }

bool Device::openUrl(const std::string& url) { return engine::openUrl(url); }

}  // namespace engine
