#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "foundation/MySprite.h"

namespace engine {
class CharMapLabel;
class Node;
class Sprite;
}  // namespace engine

// Parts the home and cake-select screens are built from, placed by design offsets from the
// window centre.

// A picture (a "#frame" or a file) at the offset, added to the parent at z.
engine::Sprite* addPicture(engine::Node* parent, const std::string& picture, engine::Point offset, int z = 0);
// A tap button at the offset, added to the parent at z.
MySprite* addButton(engine::Node* parent, const std::string& picture, engine::Point offset, int z,
                    MySprite::Callback tap);

// The coin and jewel counters: a panel picture with the count drawn from the home screen's digit
// strip, left-aligned a little left of its centre.

// The panel of `panelPicture` at the design offset from the window centre, added to `parent` at
// z, holding a counter that shows `count`; returns the counter.
engine::CharMapLabel* addCounterPanel(engine::Node* parent, const std::string& panelPicture, engine::Point offset,
                                      int z, int count);
// Shows the count on a counter made by `addCounterPanel`; null is ignored.
void showCount(engine::CharMapLabel* counter, int count);
