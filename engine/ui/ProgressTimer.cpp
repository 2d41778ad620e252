/*
 * Draws part of a sprite's picture as a triangle fan. The mode, percentage and midpoint give an
 * outline in fractions of the picture, each outline point is blended from the four corners of the
 * sprite's quad into a vertex, and drawing splits the fan into separate triangles. The outline is
 * rebuilt at each draw, so the percentage, midpoint and rate setters need only store clamped
 * values. Colour arrives through the sprite's quad, which is why the sprite is tinted whenever the
 * timer's displayed colour or opacity changes or the sprite is replaced.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action/MakeAutoreleased.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace {

constexpr float fullTurn = 6.28318530717958647692f;

Point clampToUnitSquare(const Point& p) { return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)}; }

float mix(float a, float b, float t) { return a + (b - a) * t; }

// Colour is copied from the first vertex, not blended; chained through vertexAt, each vertex ends
// up with the bottom-left corner's colour.
SpriteVertex mix(const SpriteVertex& a, const SpriteVertex& b, float t) {
    SpriteVertex v;
    v.position = {mix(a.position.x, b.position.x, t), mix(a.position.y, b.position.y, t)};
    v.u = mix(a.u, b.u, t);
    v.v = mix(a.v, b.v, t);
    v.colour = a.colour;
    return v;
}

// The distance along `direction` from `from` (inside the unit square) to the square's edge.
float distanceToEdge(const Point& from, const Point& direction) {
    // Each nonzero component gives the distance to the one side it heads for, and the nearest
    // wins: from (0.5, 0.5) along (1, 0) that is 0.5. Zero components are skipped to avoid
    // dividing by zero, and a zero direction leaves infinity, answered as 0.
    float best = std::numeric_limits<float>::infinity();
    if (direction.x > 0) best = std::min(best, (1 - from.x) / direction.x);
    if (direction.x < 0) best = std::min(best, -from.x / direction.x);
    if (direction.y > 0) best = std::min(best, (1 - from.y) / direction.y);
    if (direction.y < 0) best = std::min(best, -from.y / direction.y);
    return std::isfinite(best) ? best : 0;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    return autoreleasedIfInitialised(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    type_ = Type::Radial;
    percentage_ = 0;
    midpoint_ = {0.5f, 0.5f};
    barChangeRate_ = {1, 1};
    reverseDirection_ = false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
    tintSprite();
}

Texture* ProgressTimer::getTexture() const { return sprite_ ? sprite_->getTexture() : nullptr; }

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Point& midpoint) { midpoint_ = clampToUnitSquare(midpoint); }

void ProgressTimer::setBarChangeRate(const Point& rate) { barChangeRate_ = clampToUnitSquare(rate); }

std::vector<SpriteVertex> ProgressTimer::getFanVertices() const {
    std::vector<SpriteVertex> vertices;
    // The percentage test is needed for bars too: with a change rate of (0, 0) the outline would
    // be the whole picture even at 0 %.
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return vertices;
    SpriteQuad quad = sprite_->getQuad();
    for (const Point& fraction : type_ == Type::Bar ? barOutline() : radialOutline())
        vertices.push_back(vertexAt(quad, fraction));
    return vertices;
}

// At 25 % with rate (1, 0) the width is 1 - 0.75 = 0.25 and the height 1. Midpoint x 0 gives the
// band 0 to 0.25; midpoint x 0.5 gives left = 0.5 × 0.75 = 0.375 and right = 0.625.
std::vector<Point> ProgressTimer::barOutline() const {
    float shown = percentage_ / 100;
    // Along each axis: the band's length, then its start, so that the midpoint divides the
    // band as it divides the whole picture.
    float width = 1 - barChangeRate_.x * (1 - shown);
    float height = 1 - barChangeRate_.y * (1 - shown);
    float left = midpoint_.x * (1 - width);
    float bottom = midpoint_.y * (1 - height);
    float right = left + width, top = bottom + height;
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// The outline is the midpoint, the point straight above it on the top edge, the corners already
// swept past, then the tip of the hand. At 25 % about the centre, only corner (1, 1), an eighth of
// a turn round, has been passed, so the points are (0.5, 0.5), (0.5, 1), (1, 1) and about (1,
// 0.5).
std::vector<Point> ProgressTimer::radialOutline() const {
    float sweep = percentage_ / 100 * fullTurn;
    float mirror = reverseDirection_ ? -1.0f : 1.0f;
    // Clock angle of a point about the midpoint: 0 at twelve o'clock, growing in the sweep's sense.
    auto clockAngle = [this, mirror](const Point& p) {
        // Passing x before y puts zero straight up and makes angles grow clockwise; mirroring x
        // turns the sense round.
        float angle = std::atan2(mirror * (p.x - midpoint_.x), p.y - midpoint_.y);
        return angle < 0 ? angle + fullTurn : angle;
    };
    std::vector<Point> corners{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    corners.erase(std::remove_if(corners.begin(), corners.end(),
                                 [&](const Point& corner) { return clockAngle(corner) >= sweep; }),
                  corners.end());
    // The fan needs the corners in sweep order, which depends on the midpoint and the direction;
    // out of order, its triangles would overlap.
    std::sort(corners.begin(), corners.end(),
              [&](const Point& a, const Point& b) { return clockAngle(a) < clockAngle(b); });

    Point direction(mirror * std::sin(sweep), std::cos(sweep));
    // The clamp takes off rounding error that could put the tip just outside the picture.
    Point end = clampToUnitSquare(midpoint_ + direction * distanceToEdge(midpoint_, direction));
    std::vector<Point> outline{midpoint_, {midpoint_.x, 1}};
    outline.insert(outline.end(), corners.begin(), corners.end());
    outline.push_back(end);
    return outline;
}

// Blends along the bottom and top edges by x, then between those two results by y.
SpriteVertex ProgressTimer::vertexAt(const SpriteQuad& quad, const Point& fraction) const {
    SpriteVertex bottom = mix(quad.bottomLeft, quad.bottomRight, fraction.x);
    SpriteVertex top = mix(quad.topLeft, quad.topRight, fraction.x);
    return mix(bottom, top, fraction.y);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform) {
    Texture* texture = getTexture();
    if (!renderer || !texture || !texture->isDrawable()) return;
    std::vector<SpriteVertex> fan = getFanVertices();
    // This also guards the unsigned subtraction below, which would wrap round for an empty fan.
    if (fan.size() < 3) return;
    // The fan's first vertex with each following pair is one triangle.
    std::vector<SpriteVertex> triangles;
    triangles.reserve((fan.size() - 2) * 3);
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) triangles.insert(triangles.end(), {fan[0], fan[i], fan[i + 1]});
    renderer->submitTriangles(sprite_->getMaterial(), triangles.data(), triangles.size(), transform);
}

// The base call comes first because tintSprite reads the displayed colour it updates.
void ProgressTimer::updateDisplayedColour(const Colour3& parentColour) {
    Node::updateDisplayedColour(parentColour);
    tintSprite();
}

void ProgressTimer::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    tintSprite();
}

void ProgressTimer::tintSprite() {
    // The sprite is no child: it takes the timer's displayed values by hand.
    if (!sprite_) return;
    sprite_->updateDisplayedColour(getDisplayedColour());
    sprite_->updateDisplayedOpacity(getDisplayedOpacity());
}

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer() = default;

}  // namespace engine
