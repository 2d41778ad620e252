/*
 * Maps locale texts to languages and decides which language is current. An override wins;
 * otherwise the environment is read at the first request that needs it and the answer is kept for
 * the whole run.
 */
#include "engine/base/Language.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

struct LanguageCode {
    Language language;
    const char* code;
};

constexpr LanguageCode codes[] = {
    {Language::English, "en"},   {Language::Chinese, "zh"},   {Language::French, "fr"},    {Language::Italian, "it"},
    {Language::German, "de"},    {Language::Spanish, "es"},   {Language::Dutch, "nl"},     {Language::Russian, "ru"},
    {Language::Korean, "ko"},    {Language::Japanese, "ja"},  {Language::Hungarian, "hu"}, {Language::Portuguese, "pt"},
    {Language::Arabic, "ar"},    {Language::Norwegian, "nb"}, {Language::Polish, "pl"},    {Language::Turkish, "tr"},
    {Language::Ukrainian, "uk"}, {Language::Romanian, "ro"},  {Language::Bulgarian, "bg"}, {Language::Vietnamese, "vi"},
};

// A local static is built on first use, so an override can be set even during another file's
// static initialisation.
std::optional<Language>& overrideLanguage() {
    static std::optional<Language> value;
    return value;
}

Language languageFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that names a real locale decides, even if its language is unknown:
        // LANGUAGE=xx with LANG=fr_FR gives English.
        if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX")
            return languageFromLocale(value);
    }
    return Language::English;
}

}  // namespace

Language languageFromLocale(const std::string& locale) {
    std::string code;
    for (char ch : locale) {
        // Only the leading letters count: "zh_CN.UTF-8" gives "zh", and a list such as "fr:en"
        // gives its first entry.
        if (!std::isalpha(static_cast<unsigned char>(ch))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // The general Norwegian code and Nynorsk share the one Norwegian entry.
    if (code == "no" || code == "nn") code = "nb";
    for (const LanguageCode& entry : codes)
        if (code == entry.code) return entry.language;
    return Language::English;
}

Language currentLanguage() {
    if (overrideLanguage()) return *overrideLanguage();
    static const Language fromEnvironment = languageFromEnvironment();
    return fromEnvironment;
}

void setCurrentLanguage(Language language) { overrideLanguage() = language; }
void resetCurrentLanguage() { overrideLanguage().reset(); }

const char* languageCode(Language language) {
    for (const LanguageCode& entry : codes)
        if (entry.language == language) return entry.code;
    return "en";
}

}  // namespace engine
