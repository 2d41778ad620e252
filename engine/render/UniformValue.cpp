/*
 * Builds, compares and prints uniform values, where the type decides which of the other fields
 * count. The float and vector factories share one helper, and both comparison and printing use
 * floatCount to stay within the components in use.
 */
#include "engine/render/UniformValue.h"

#include <ostream>

namespace engine {
namespace {

// Takes at most 16 components, the size of the array; slots not given stay 0. ofVec2(3, 4) sets
// the first two slots to 3 and 4.
UniformValue vector(UniformValue::Type type, std::initializer_list<float> components) {
    UniformValue value;
    value.type = type;
    std::size_t i = 0;
    for (float c : components) value.floats[i++] = c;
    return value;
}

const char* typeName(UniformValue::Type type) {
    switch (type) {
        case UniformValue::Type::Float:
            return "float";
        case UniformValue::Type::Vec2:
            return "vec2";
        case UniformValue::Type::Vec3:
            return "vec3";
        case UniformValue::Type::Vec4:
            return "vec4";
        case UniformValue::Type::Int:
            return "int";
        case UniformValue::Type::Sampler:
            return "sampler";
        case UniformValue::Type::Mat4:
            return "mat4";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

}  // namespace

UniformValue UniformValue::ofFloat(float x) { return vector(Type::Float, {x}); }
UniformValue UniformValue::ofVec2(float x, float y) { return vector(Type::Vec2, {x, y}); }
UniformValue UniformValue::ofVec3(float x, float y, float z) { return vector(Type::Vec3, {x, y, z}); }
UniformValue UniformValue::ofVec4(float x, float y, float z, float w) { return vector(Type::Vec4, {x, y, z, w}); }

UniformValue UniformValue::ofInt(int value) {
    UniformValue v;
    v.type = Type::Int;
    v.integer = value;
    return v;
}

UniformValue UniformValue::ofSampler(Texture* texture, int unit) {
    UniformValue v;
    v.type = Type::Sampler;
    v.integer = unit;
    v.texture = texture;
    return v;
}

UniformValue UniformValue::ofMat4(const Matrix4& matrix) {
    UniformValue v;
    v.type = Type::Mat4;
    v.floats = matrix.m;
    return v;
}

int UniformValue::floatCount() const {
    switch (type) {
        case Type::Float:
            return 1;
        case Type::Vec2:
            return 2;
        case Type::Vec3:
            return 3;
        case Type::Vec4:
            return 4;
        case Type::Mat4:
            return 16;
        // These keep their value in `integer`, so loops over the floats do not run for them.
        case Type::Int:
        case Type::Sampler:
            return 0;
    }
    return 0;
}

bool UniformValue::operator==(const UniformValue& other) const {
    if (type != other.type) return false;
    if (type == Type::Int) return integer == other.integer;
    // Textures compare by identity: two textures with the same pixels are still different values.
    if (type == Type::Sampler) return integer == other.integer && texture.get() == other.texture.get();
    // The comparison is exact, without a tolerance, so a NaN component makes a value unequal even
    // to itself.
    for (int i = 0; i < floatCount(); ++i) {
        if (floats[static_cast<std::size_t>(i)] != other.floats[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& os, const UniformValue& value) {
    os << typeName(value.type) << "(";
    if (value.type == UniformValue::Type::Int) return os << value.integer << ")";
    if (value.type == UniformValue::Type::Sampler) return os << "unit " << value.integer << ")";
    // The separator goes before each component but the first, so ofVec2(1, 2.5) prints as vec2(1,
    // 2.5).
    for (int i = 0; i < value.floatCount(); ++i) os << (i ? ", " : "") << value.floats[static_cast<std::size_t>(i)];
    return os << ")";
}

}  // namespace engine
