#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// The names in a comma-separated list, as the build writes the names of an area's scripts (see
// script_names_in in tests/CMakeLists.txt): built in, a new script rebuilds the area and ctest
// finds its cases again.
inline std::vector<std::string> namesFromList(const std::string& commaSeparated) {
    std::vector<std::string> names;
    std::istringstream list(commaSeparated);
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

// A script's name as a test name, which holds letters, digits and underscores only.
inline std::string testNameOf(std::string scriptName) {
    for (char& c : scriptName)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return scriptName;
}

}  // namespace testing_support
