#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class CharMapLabel;
class Node;
class Sprite;
}  // namespace engine

// Helpers the mini-game screens share: scaled design positions, digit labels, pictures in the
// device language and the top bar that moves below a banner advert.

// A design position multiplied by the UI library's horizontal and vertical layout factors.
engine::Point miniGameScaled(float x, float y);

// A digit label over a digit-strip picture: ten glyphs from '0', each the strip's width / 10
// wide and its height high (both truncated), showing the number. A strip that cannot be loaded
// gives an empty-looking label.
engine::CharMapLabel* createDigitLabel(const std::string& strip, int number);
// Shows the number in decimal on a digit label.
void showNumber(engine::CharMapLabel* label, int number);

// The Chinese picture when the device language is Chinese, the other one otherwise.
std::string pictureInLanguage(const std::string& chinese, const std::string& other);
// The name with its "%s" replaced by "chinese" or "english", after the device language.
std::string languageFolderPicture(const std::string& pattern);

// The mini-game screens' top bar "minigame/common/x_bg_2.png", centred at the top of the window
// with 5 % of its height above the window's edge; not added anywhere.
engine::Sprite* createMiniGameTopBar();
// Moves a top bar below the host's banner in 0.3 s (after stopping its actions), logging the
// banner's height in host pixels and in design units and the frame and window sizes.
void moveTopBarBelowBanner(engine::Node* topBar);
