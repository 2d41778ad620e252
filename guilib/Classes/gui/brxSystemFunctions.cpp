/*
 * Thin wrappers over the engine's language and file services and the C clock.
 */
#include "guilib/Classes/gui/brxSystemFunctions.h"

#include "engine/base/Language.h"
#include "engine/fs/FileUtility.h"

bool isChinese() { return engine::currentLanguage() == engine::Language::Chinese; }

std::tm brx_GetTimeInfo() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct; tm_year counts from 1900 and tm_mon from 0, so March 2024
    // reads 124 and 2.
    localtime_r(&now, &local);
    return local;
}

void brx_SetFirstSearchPath(const std::string& path) { engine::FileUtility::getInstance()->addSearchPathInFront(path); }
