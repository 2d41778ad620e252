#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Animation;
class Node;
class Sprite;
}  // namespace engine

// Sprites, colours, textures and animations for the game's screens.

// A sprite of the name: after a leading '#', the sprite-frame cache's frame of the rest (falling
// back to `createSp` of the rest); otherwise the picture file, else the cached frame of that
// name. A name of fewer than 2 characters, or one that matches nothing, gives an empty sprite
// (size 0, draws nothing). Never null.
engine::Sprite* createSp(const std::string& name);

// The colour of a six-digit hexadecimal text "RRGGBB" (either case); black for any other length.
engine::Colour3 createColor3B_hexStr(const std::string& hex);
// The value of one hexadecimal digit; 0 for any other character.
int hex_char_value(char c);

// Takes the texture of that key out of the texture cache and frees its graphics memory at once,
// even while sprites still refer to it (they then draw nothing). A key the cache does not hold
// is only asked to be removed.
void removeTextureAndDelGLMemoryForKey(const std::string& key);

// An animation of the sprite-frame cache's frames prefix + n + ".png" for n from start to
// start + count - 1, ending at the first number the cache holds no frame for; delay seconds a
// frame, the earlier frame shown again at the end with `restoreFrame`. It is cached under the
// key, and a key longer than one character that is cached already gives the cached animation.
engine::Animation* createAnimation(const std::string& prefix, int count, int start, float delay, const std::string& key,
                                   bool restoreFrame);

// Writes the texture cache's description of its textures to the log under the tag.
void printTextureInfo(const std::string& tag);
