#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

// A window-sized node that ignores its anchor for placement: its position is its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string typeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

// A layer filled with one colour (drawn as a quad by the renderer).
class ColourLayer : public Layer {
public:
    // A window-sized layer of the colour.
    static ColourLayer* create(const Colour4& colour);
    static ColourLayer* create(const Colour4& colour, float width, float height);
    bool init() override;
    // Re-initialises with a new colour; the size goes back to the window's.
    virtual bool initWithColour(const Colour4& colour);
    virtual bool initWithColour(const Colour4& colour, float width, float height);
    std::string typeName() const override { return "ColourLayer"; }

    // The colour with its own alpha (the node's opacity).
    Colour4 getFillColour() const { return {getDisplayedColour(), getDisplayedOpacity()}; }
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ColourLayer() = default;
};

}  // namespace engine
