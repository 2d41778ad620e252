#pragma once

#include <string>

// The text made safe as one query value: every byte except the unreserved letters, digits and
// "-._~" becomes "%XX", so a value can neither end its parameter ("&", "#") nor add others.
std::string percentEncode(const std::string& value);
