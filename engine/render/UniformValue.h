#pragma once

#include <array>
#include <iosfwd>

#include "engine/base/RefCounted.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Matrix4.h"

namespace engine {

// The value of one uniform of a GL program, as a program state records it.
struct UniformValue {
    enum class Type { Float, Vec2, Vec3, Vec4, Int, Sampler, Mat4 };

    Type type = Type::Float;
    // The components: 1 to 4 for floats and vectors, 16 (column-major) for a matrix.
    std::array<float, 16> floats{};
    // The value of an integer; the texture unit of a sampler.
    int integer = 0;
    // The texture a sampler reads (retained).
    Retained<Texture> texture;

    static UniformValue ofFloat(float x);
    static UniformValue ofVec2(float x, float y);
    static UniformValue ofVec3(float x, float y, float z);
    static UniformValue ofVec4(float x, float y, float z, float w);
    static UniformValue ofInt(int value);
    static UniformValue ofSampler(Texture* texture, int unit);
    static UniformValue ofMat4(const Matrix4& matrix);

    // The number of float components in use.
    int floatCount() const;
    // Equal type and equal values (a sampler compares its texture and unit).
    bool operator==(const UniformValue& other) const;
    bool operator!=(const UniformValue& other) const { return !(*this == other); }
};

// Readable values in test failures.
std::ostream& operator<<(std::ostream& os, const UniformValue& value);

}  // namespace engine
