#pragma once

#include <string>

namespace engine {

// The device languages the game can tell apart.
enum class Language {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
    Norwegian,
    Polish,
    Turkish,
    Ukrainian,
    Romanian,
    Bulgarian,
    Vietnamese,
};

// The device's language: on the desktop read once from LANGUAGE, LC_ALL, LC_MESSAGES or LANG
// (English when none is set or known); a test may override it.
Language currentLanguage();
void setCurrentLanguage(Language language);
// Forgets an override so the next read follows the environment again.
void resetCurrentLanguage();
// The two-letter ISO 639 code of a language ("zh", "en", ...).
const char* languageCode(Language language);
// The language of a locale text such as "zh_CN.UTF-8" or "pt"; English when unknown.
Language languageFromLocale(const std::string& locale);

}  // namespace engine
