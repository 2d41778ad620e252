/*
 * Small text helpers that build new strings and leave their arguments unchanged.
 */
#include "guilib/Classes/gui/brxStringFunctions.h"

#include <algorithm>

std::vector<std::string> splitString(const std::string& s, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at the same place forever, since the search start would never
    // advance.
    if (separator.empty()) return pieces;
    std::string::size_type from = 0;
    for (auto at = s.find(separator, from); at != std::string::npos; at = s.find(separator, from)) {
        // Neighbouring separators give empty pieces: ",a,,b" split at "," yields "", "a" and "".
        pieces.push_back(s.substr(from, at - from));
        from = at + separator.size();
    }
    return pieces;
}

std::string brx_RemoveChar(const std::string& s, char c) {
    std::string kept = s;
    kept.erase(std::remove(kept.begin(), kept.end(), c), kept.end());
    return kept;
}

std::string toStr(int n) { return std::to_string(n); }
