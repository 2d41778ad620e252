/*
 * Splits text into tokens, lowers ASCII capitals and saves text to a file.
 */
#include "foundation/StringFunctions.h"

#include <cstdio>
#include <cstring>

std::vector<std::string> g_split(char* s, const char* delimiters) {
    std::vector<std::string> tokens;
    if (!s || !delimiters) return tokens;
    // The first call passes the text, later ones null to continue in it; "a,,b" split at "," gives
    // "a" and "b".
    for (char* token = std::strtok(s, delimiters); token; token = std::strtok(nullptr, delimiters))
        tokens.emplace_back(token);
    return tokens;
}

std::string getLowerStr(const std::string& s) {
    std::string lower = s;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool g_saveFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
    return true;
}
