#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One value of a property list: a dictionary, an array, a string, an integer, a real, a
// boolean or raw data; or none, for what is missing.
//
// Reading never fails: a missing key, an index out of range or a value of another type gives
// the "none" value or the fallback of the conversion, so a reader can walk a file of unknown
// quality without checks at every step. Conversions between scalar types follow the text:
// the string "12" reads as the integer 12, the real 2.5 as the integer 2, true as 1.
class PropertyValue {
public:
    enum class Type { None, Dictionary, Array, String, Integer, Real, Boolean, Data };
    using Dictionary = std::map<std::string, PropertyValue>;
    using Array = std::vector<PropertyValue>;
    using Bytes = std::vector<std::uint8_t>;

    PropertyValue() = default;
    PropertyValue(const PropertyValue& other);
    PropertyValue(PropertyValue&& other) noexcept = default;
    PropertyValue& operator=(const PropertyValue& other);
    PropertyValue& operator=(PropertyValue&& other) noexcept = default;
    ~PropertyValue();

    // Values of each type.
    static PropertyValue makeDictionary();
    static PropertyValue makeArray();
    static PropertyValue fromString(std::string text);
    static PropertyValue fromInteger(long long value);
    static PropertyValue fromReal(double value);
    static PropertyValue fromBoolean(bool value);
    static PropertyValue fromData(Bytes bytes);

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Scalar conversions; the fallback when the value has no such reading. A number beyond the
    // range of the result ("1e19" as an int, 1e300 as a float) is clamped to the range's nearest
    // end, and NaN ("nan") has no reading: it gives the fallback.
    std::string asString(const std::string& fallback = "") const;
    long long asInteger(long long fallback = 0) const;
    int asInt(int fallback = 0) const;
    double asReal(double fallback = 0) const;
    float asFloat(float fallback = 0) const;
    // Booleans, non-zero numbers and the strings "true", "yes" and non-zero numbers read as true.
    bool asBool(bool fallback = false) const;
    // The bytes of a data value; empty for every other type.
    const Bytes& asData() const;

    // Geometry in the text form sprite sheets use: "{x,y}", "{w,h}" and "{{x,y},{w,h}}".
    // Missing numbers (and NaN) read as 0; numbers beyond a float's range are clamped.
    Point asPoint() const;
    Size asSize() const;
    Rect asRect() const;

    // Dictionary access: the value under the key, or none.
    const PropertyValue& operator[](const std::string& key) const;
    const PropertyValue& operator[](const char* key) const { return (*this)[std::string(key)]; }
    // The value under the key, or null.
    const PropertyValue* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    // The entries of a dictionary (empty for other types).
    const Dictionary& entries() const;
    // Sets an entry, turning a none value into a dictionary first.
    void set(const std::string& key, PropertyValue value);

    // Array access: the item at the index, or none.
    const PropertyValue& operator[](std::size_t index) const;
    const PropertyValue& operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
    // The items of an array (empty for other types).
    const Array& items() const;
    // Appends an item, turning a none value into an array first.
    void append(PropertyValue value);

    // The number of entries or items; 0 for scalars.
    std::size_t size() const;

private:
    static const PropertyValue& none();
    std::vector<float> numbersInText() const;

    Type type_ = Type::None;
    std::string text_;
    long long integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    std::unique_ptr<Dictionary> dictionary_;
    std::unique_ptr<Array> array_;
    std::unique_ptr<Bytes> data_;
};

}  // namespace engine
