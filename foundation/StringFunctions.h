#pragma once

#include <string>
#include <vector>

// Text helpers of the game's screens.

// The tokens of s between runs of the delimiter characters, in order, empty ones skipped. s is
// changed in place: each delimiter that ends a token becomes a terminator. It uses the system
// library's tokenizer, which keeps its position in one place shared by the whole process, so
// it must not be interleaved with any other tokenization (and never run off the main thread).
std::vector<std::string> g_split(char* s, const char* delimiters);

// A copy of s with the ASCII capitals A to Z made small; every other byte unchanged.
std::string getLowerStr(const std::string& s);

// Creates or empties the file and writes the text and a newline; true when the file could be
// opened for writing (a failure while writing or closing still gives true).
bool g_saveFile(const std::string& path, const std::string& text);
