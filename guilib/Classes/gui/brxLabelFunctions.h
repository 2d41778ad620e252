#pragma once

#include <string>

namespace engine {
class Label;
}  // namespace engine

// A label of the text in the UI library's default font, size and colour (`brxUiGlobalData`,
// read afresh on every call). A font name containing ".fnt" makes a bitmap-font label scaled
// by fontSize / bitmapFontSize; when that font cannot be loaded, or for any other font name,
// the label is a single unbounded TrueType line in the font (a system font when no such file
// exists), aligned left and top. The label has no parent and the engine's default anchor.
engine::Label* brx_CreateLabel(const std::string& text);
