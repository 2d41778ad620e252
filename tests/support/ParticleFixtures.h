#pragma once

#include <map>
#include <string>

namespace testing_support {

// A particle description as a designer tool writes one: each number as a real under its key,
// then the picture by name (none when `texture` is empty).
std::string particleDescription(const std::map<std::string, double>& numbers, const std::string& texture = "spark.png");

}  // namespace testing_support
