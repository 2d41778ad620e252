#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

// Helpers the mini-games and their screens share: numbered picture names, the window-centred grid of
// the picture games and the touch listener of the games that read touches themselves.

// The pattern with its "%d" replaced by the number in decimal.
std::string numberedName(const std::string& pattern, int number);

// The place of item `index` of a cols × rows grid of cells w × h centred on the window, in
// window coordinates: item 0 stands at the top right and each row fills leftwards.
engine::Point windowGridPlace(int index, int cols, int rows, int w, int h);

// The window size in design units.
engine::Size miniGameWindow();

// The handlers of a game's own touch listener; `moved`, `ended` and `cancelled` may be empty.
struct GameTouchHandlers {
    std::function<bool(engine::Touch*, engine::Event*)> began;
    std::function<void(engine::Touch*, engine::Event*)> moved;
    std::function<void(engine::Touch*, engine::Event*)> ended;
    std::function<void(engine::Touch*, engine::Event*)> cancelled;
};

// Registers a one-by-one listener that swallows the touches it claims, ordered by the owner's
// place in the scene graph (a game calls it when it enters the scene).
void addGameTouchListener(engine::Node* owner, GameTouchHandlers handlers);
// Removes the listeners registered for the owner itself (a game calls it when it leaves).
void removeGameTouchListeners(engine::Node* owner);
