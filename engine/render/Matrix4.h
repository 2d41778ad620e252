#pragma once

#include <array>

#include "engine/base/Geometry.h"

namespace engine {

// A 4 × 4 matrix of floats in column-major order, as GL uniforms take it.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    // The parallel projection of the box [left, right] × [bottom, top] × [near, far] onto clip space.
    static Matrix4 orthographic(float left, float right, float bottom, float top, float nearZ = -1024,
                                float farZ = 1024);
    // The 2D affine transform as a matrix acting on x and y.
    static Matrix4 fromAffine(const AffineTransform& t);

    // The matrix that applies `other` first, then this one.
    Matrix4 operator*(const Matrix4& other) const;
    // The point (x, y, 0, 1) transformed, divided by its w.
    Point transformPoint(const Point& p) const;
    bool operator==(const Matrix4& other) const { return m == other.m; }
    bool operator!=(const Matrix4& other) const { return m != other.m; }
    const float* data() const { return m.data(); }
};

}  // namespace engine
