#pragma once

#include <string>

// Restores a picture the asset pipeline stored scrambled, in place, as the file utility loads
// it: a file that ends in the pipeline's tag loses the tag and every remaining byte is combined
// by exclusive-or with the low byte of `code`. Files without the tag pass through unchanged.
void brx_DataDecodeFun(const std::string& path, unsigned char* data, long* size, int code);

// The same, and after a restoration a zero byte is written where the tag began, so a restored
// text file ends in a terminator. Nothing installs it.
void brx_DataDecodeFun_plist(const std::string& path, unsigned char* data, long* size, int code);

// The reverse, for the packaging tool and the tests: scrambles `size` bytes and appends the tag.
std::string brx_ScrambleData(const std::string& plain, int code);
