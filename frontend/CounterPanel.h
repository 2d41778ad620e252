#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class CharMapLabel;
class Node;
}  // namespace engine

// The coin and jewel counters of the home and cake-select screens: a panel picture with the
// count drawn from the home screen's digit strip, left-aligned a little left of its centre.

// The panel of `panelPicture` at the design offset from the window centre, added to `parent` at
// z, holding a counter that shows `count`; returns the counter.
engine::CharMapLabel* addCounterPanel(engine::Node* parent, const std::string& panelPicture, engine::Point offset,
                                      int z, int count);
// Shows the count on a counter made by `addCounterPanel`; null is ignored.
void showCount(engine::CharMapLabel* counter, int count);
