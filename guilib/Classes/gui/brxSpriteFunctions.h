#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class NineSliceSprite;
class Sprite;
class SpriteFrame;
}  // namespace engine

// The UI library's sprite and frame makers. None of them fails: a picture that cannot be found
// gives an empty sprite or frame (size 0, draws nothing), except where a null result is stated.

// The sprite-frame cache's frame of that name, else a frame of the picture file, else an empty
// frame; an empty name gives an empty frame. Never null.
engine::SpriteFrame* brx_GetSpriteFrame(const std::string& name);

// A sprite of the cached frame of that name, else of the picture file, named after the argument;
// when neither exists, a new empty sprite whose name stays empty (callers tell a failed load by
// the empty name). Never null.
engine::Sprite* brx_CreateSprite(const std::string& name);

// A nine-slice sprite of the cached frame of that name, else of the picture file; the preferred
// size is applied only when both its sides are above 0. Null when there is no such picture.
engine::NineSliceSprite* brx_CreateScale9Sprite(const std::string& name, const engine::Size& preferred);

// An empty sprite holding the picture and its mirror image side by side (horizontal) or one
// above the other, as large as the pair.
engine::Sprite* brx_CreateFlipSprite(const std::string& name, bool horizontal);

// A new frame of the shared empty sprite: a frame that shows nothing.
engine::SpriteFrame* brx_EmptySpriteFrame();

// Takes the frame of that name out of the sprite-frame cache (when `alsoFrame`), then the
// texture of that key out of the texture cache; sprites still showing the texture keep it.
void brx_RemoveTexture(const std::string& name, bool alsoFrame);

// A sprite of a picture file, or null when the texture cache holds no texture under that name
// and no such file exists; a missing file is not worth a log line here, because callers probe
// with names that may be frames.
engine::Sprite* brx_LoadSpriteFromFile(const std::string& file);
