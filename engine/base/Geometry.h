/*
 * Small value types for positions, sizes, rectangles, colours and 2D transforms, copied freely and
 * owning nothing. Rectangles are built from a point and a size and derive their edges on demand,
 * so moving the origin moves every edge. Colours convert between byte channels, for storage, and
 * float channels scaled to 0 to 1. Transforms map points, combine through after() and map whole
 * rectangles to bounding boxes. Equality is exact throughout, so computed floats are better
 * compared with the tolerance of near().
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <iosfwd>

namespace engine {

// A point or a vector in design points (y grows upwards).
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator-() const { return {-x, -y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: dividing by 0 gives infinities or NaN, not an error.
    Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    // The square of a coordinate must fit in a float, as the sum is formed before the root.
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    // True when both coordinates differ by at most `tolerance`.
    bool near(const Point& o, float tolerance = 1e-4f) const {
        // Each axis is tested on its own, so the accepted area is a square: points 1e-4 apart on
        // both axes pass although their distance is about 1.4e-4.
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
};

// A width and a height.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    // Edges are computed from the origin and the size, so a negative width puts maxX() below
    // minX() and containsPoint() then fails for every point.
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }
    // Edges count as inside.
    bool containsPoint(const Point& p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool intersects(const Rect& o) const {
        // Two rectangles are apart only when one ends strictly before the other begins on some
        // axis. Touching edges therefore count: {0, 0, 1, 1} and {1, 0, 1, 1} intersect.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& o) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// A colour of three byte channels.
struct Colour3 {
    // A default colour is opaque white in all three colour types, not black.
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Colour3() = default;
    constexpr Colour3(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const Colour3& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour3& o) const { return !(*this == o); }

    // Built from constants by a constexpr constructor, so they are ready before any static
    // initialiser that runs code and may be used there.
    static const Colour3 white, black, red, green, blue, yellow, grey;
};

// A colour of four byte channels.
struct Colour4 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Colour4() = default;
    constexpr Colour4(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Colour4(const Colour3& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    Colour3 rgb() const { return {r, g, b}; }
    bool operator==(const Colour4& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Colour4& o) const { return !(*this == o); }
};

// A colour of four float channels from 0 to 1.
struct Colour4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Colour4F() = default;
    constexpr Colour4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Dividing by 255 maps the full byte range onto 0 to 1, and toBytes() rounds, so a byte colour
    // survives the round trip unchanged.
    explicit Colour4F(const Colour4& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    explicit Colour4F(const Colour3& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(1) {}
    // Channels outside 0 to 1 are clamped, so 1.5 becomes 255 and does not wrap around.
    Colour4 toBytes() const;
    bool operator==(const Colour4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Colour4F& o) const { return !(*this == o); }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, which identity() relies on. Braced lists fill the fields in
    // this order, a column at a time: (a, b) is where the x axis goes, (c, d) where the y axis
    // goes, and (tx, ty) where the origin goes.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise rotation by `radians`.
    static AffineTransform rotation(float radians);

    // The linear part acts before the translation: scaling by 2 with tx = 10 takes x = 3 to 16.
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `first`, then this one.
    AffineTransform after(const AffineTransform& first) const;
    // Undoes this transform, within float rounding; when the determinant is exactly 0 the result
    // is all zeros, not the identity.
    AffineTransform inverse() const;
    // The bounding box of `r` once transformed.
    Rect applyToRect(const Rect& r) const;
    // Compares exactly, so a transform combined with its inverse may differ from identity() by
    // rounding.
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// Readable printers for test failures.
std::ostream& operator<<(std::ostream& os, const Point& p);
std::ostream& operator<<(std::ostream& os, const Size& s);
std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const Colour3& c);
std::ostream& operator<<(std::ostream& os, const Colour4& c);
std::ostream& operator<<(std::ostream& os, const Colour4F& c);
std::ostream& operator<<(std::ostream& os, const AffineTransform& t);

// Both conversions are constexpr and so can be used in constants: 180 degrees gives about 3.14159.
constexpr float degreesToRadians(float degrees) { return degrees * 0.01745329251994329577f; }
constexpr float radiansToDegrees(float radians) { return radians * 57.29577951308232f; }

}  // namespace engine
