#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class ShaderSprite;

// The pieces the order generators build the order's picture from.
class TargetCakePicture {
public:
    // The picture name of a numbered item: the format with its one "%d" filled in.
    static std::string numbered(const char* format, int number);
    // A picture ("#frame" or file) added to the parent at the position and z order.
    static engine::Sprite* add(engine::Node* parent, const std::string& name, const engine::Point& position, int z);
    // A picture tinted with the colour (the colour-overlay shader), added like `add`; with
    // non-premultiplied blending when asked. Null, adding nothing, for a name too short to load.
    static ShaderSprite* addTinted(engine::Node* parent, const std::string& name, const engine::Point& position, int z,
                                   const engine::Colour4F& colour, bool nonPremultiplied);
};
