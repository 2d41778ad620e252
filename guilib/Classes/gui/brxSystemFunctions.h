#pragma once

#include <ctime>
#include <string>

// True when the engine reports the device's current language as Chinese.
bool isChinese();

// The local calendar time of now.
std::tm brx_GetTimeInfo();

// Puts the path in front of the file utility's search paths, the others following in order.
void brx_SetFirstSearchPath(const std::string& path);
