#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/SpriteQuad.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture;

// Shows part of a sprite's picture in proportion to a percentage: a bar that grows along an
// axis, or a radial sweep like a clock hand.
//
// Geometry is in fractions of the picture, (0, 0) at its lower-left corner:
// - Bar: the midpoint is where the bar grows from and the bar change rate says along which
//   axes it grows (1 grows, 0 always shows the whole extent). At p percent an axis that grows
//   shows a band of length p / 100 placed so that the midpoint divides it as it divides the
//   picture: midpoint (0, 0) with rate (1, 0) fills from the left, midpoint (1, 0) from the
//   right, midpoint (0.5, 0.5) from the centre outwards.
// - Radial: the sweep turns about the midpoint from twelve o'clock, clockwise (anticlockwise
//   with reverse direction), through p / 100 of a full turn. Reverse direction has no meaning
//   for a bar, which the midpoint orients instead.
//
// The sprite is held, not a child: the timer's content size is the sprite's and the sprite's
// own placement is ignored. The timer's displayed colour and opacity tint the picture.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // A timer showing the sprite (an empty timer for null), radial, at 0 %.
    static ProgressTimer* create(Sprite* sprite);
    // Resets the timer to the defaults around the sprite.
    bool initWithSprite(Sprite* sprite);

    // The picture shown; the content size follows it.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    // The texture drawn; null without a sprite or picture.
    Texture* getTexture() const;

    // How the picture is revealed; radial by default.
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }

    // The share of the picture shown, kept within 0 to 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // Where the bar grows from or the sweep turns about; each coordinate kept within 0 to 1,
    // (0.5, 0.5) by default.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    // The axes a bar grows along; each coordinate kept within 0 to 1, (1, 1) by default.
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }
    // Radial timers sweep anticlockwise when set; false by default.
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }

    // The part of the picture shown, as a triangle fan in the timer's own space with texture
    // coordinates and colours: the first vertex with each following pair makes one triangle (a
    // bar's four corners; a radial sweep's midpoint, then its outline). Empty at 0 % or without
    // a picture.
    std::vector<SpriteVertex> getFanVertices() const;

    // Submits the fan as triangles with the sprite's texture, program state and blend function.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // Pass the displayed colour and opacity on to the sprite as well.
    void updateDisplayedColour(const Colour3& parentColour) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;

    std::string typeName() const override { return "ProgressTimer"; }

    ~ProgressTimer() override;

protected:
    ProgressTimer();

private:
    std::vector<Point> barOutline() const;
    std::vector<Point> radialOutline() const;
    SpriteVertex vertexAt(const SpriteQuad& quad, const Point& fraction) const;
    void tintSprite();

    Retained<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    bool reverseDirection_ = false;
};

}  // namespace engine
