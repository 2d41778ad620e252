/*
 * Joins rectangles, converts float colours to bytes, and builds, chains, inverts and applies
 * affine transforms. A rectangle is stored as origin and size, so the code that makes a box finds
 * its extreme corners first and then subtracts. The printers build on one another: a rectangle
 * prints through its point and its size.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <ostream>

namespace engine {

const Colour3 Colour3::white{255, 255, 255};
const Colour3 Colour3::black{0, 0, 0};
const Colour3 Colour3::red{255, 0, 0};
const Colour3 Colour3::green{0, 255, 0};
const Colour3 Colour3::blue{0, 0, 255};
const Colour3 Colour3::yellow{255, 255, 0};
const Colour3 Colour3::grey{166, 166, 166};

// An empty rectangle still counts as a place: {0, 0, 0, 0} joined with {5, 5, 1, 1} gives {0, 0,
// 6, 6}.
Rect Rect::unionWith(const Rect& o) const {
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

static std::uint8_t toByte(float channel) {
    float clamped = std::clamp(channel, 0.f, 1.f);
    // The cast truncates, so adding a half rounds to nearest: 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(clamped * 255.f + 0.5f);
}

Colour4 Colour4F::toBytes() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

AffineTransform AffineTransform::rotation(float radians) {
    float s = std::sin(radians), co = std::cos(radians);
    return {co, s, -s, co, 0, 0};
}

AffineTransform AffineTransform::after(const AffineTransform& t) const {
    // this * t: apply t first.
    return {a * t.a + c * t.b, b * t.a + d * t.b,        a * t.c + c * t.d,
            b * t.c + d * t.d, a * t.tx + c * t.ty + tx, b * t.tx + d * t.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the all-zero result sends every point to
    // the origin and avoids dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    // The translation is undone through the inverted matrix: scaling by 2 with tx = 10 inverts to
    // a = 0.5, tx = -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // A rotation can make any corner the extreme one, so all four are transformed.
    Point p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                  apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }
std::ostream& operator<<(std::ostream& os, const Size& s) { return os << "[" << s.width << " x " << s.height << "]"; }
std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << "{" << r.origin << " " << r.size << "}"; }
std::ostream& operator<<(std::ostream& os, const Colour3& c) {
    // The casts make the channels print as numbers; a byte would print as a character.
    return os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
std::ostream& operator<<(std::ostream& os, const Colour4& c) {
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
std::ostream& operator<<(std::ostream& os, const Colour4F& c) {
    return os << "rgbaF(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
std::ostream& operator<<(std::ostream& os, const AffineTransform& t) {
    return os << "[" << t.a << " " << t.b << " " << t.c << " " << t.d << " | " << t.tx << " " << t.ty << "]";
}

}  // namespace engine
