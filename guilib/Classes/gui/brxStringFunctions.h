#pragma once

#include <string>
#include <vector>

// The pieces of s that end at a separator, in order: the text after the last separator is not
// a piece, so "a,b," and "a,b,c" both give "a" and "b". An empty separator gives no pieces.
std::vector<std::string> splitString(const std::string& s, const std::string& separator);

// s with every occurrence of c removed, the other characters in order.
std::string brx_RemoveChar(const std::string& s, char c);

// The decimal text of n.
std::string toStr(int n);
