#pragma once

namespace engine {

// A node whose picture can be mirrored; the flip actions act on targets that implement it and
// leave every other node alone.
class Flippable {
public:
    virtual ~Flippable() = default;

    // Mirrors the picture left to right.
    virtual void setFlippedX(bool flipped) = 0;
    // Mirrors the picture top to bottom.
    virtual void setFlippedY(bool flipped) = 0;
    virtual bool isFlippedX() const = 0;
    virtual bool isFlippedY() const = 0;
};

}  // namespace engine
