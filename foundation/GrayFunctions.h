#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Grey looks for sprites and widget pictures.

// Draws the node grey from now on, through a program of its own: for a widget button or image
// view the sprite inside the nine-slice that draws it, for a sprite the sprite itself; any
// other node (or null) is left alone.
void graySp(engine::Node* node);

// Gives the node that `graySp` would change back the engine's standard sprite program.
void removeGray(engine::Node* node);

// Replaces the sprite's picture by a grey copy of what it shows now, drawn off the screen and
// read back (grey = 0.1 red + 0.6 green + 0.3 blue, alpha kept). Null is ignored.
void graySp2(engine::Sprite* sprite);
