/*
 * Builds, multiplies and applies matrices whose element at a row and column is m[column * 4 +
 * row], which puts translations in m[12] to m[14].
 */
#include "engine/render/Matrix4.h"

namespace engine {

Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Matrix4 r;
    // Opposite edges must differ, or these divide by zero. With left 0 and right 960, x = 480
    // gives 480 * 2 / 960 - 1 = 0, the centre.
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Matrix4 Matrix4::fromAffine(const AffineTransform& t) {
    Matrix4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * other.m[column * 4 + k];
            r.m[column * 4 + row] = sum;
        }
    }
    return r;
}

Point Matrix4::transformPoint(const Point& p) const {
    float x = m[0] * p.x + m[4] * p.y + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[13];
    float w = m[3] * p.x + m[7] * p.y + m[15];
    // A w of 0 has no quotient, so x and y are then returned undivided.
    if (w != 0 && w != 1) return {x / w, y / w};
    return {x, y};
}

}  // namespace engine
