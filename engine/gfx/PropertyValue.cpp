/*
 * Holds one node of a property tree and reads it as whatever type the caller asks for. The
 * factories set the type together with the field that goes with it; the `as` methods convert
 * between scalar types and give the fallback when no reading exists. Lookups that miss return a
 * shared none value, so chains of them need no checks. Numbers are clamped into the requested
 * range before conversion. Copies are deep, and each node owns its children.
 */
#include "engine/gfx/PropertyValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

template <typename T>
std::unique_ptr<T> copyOf(const std::unique_ptr<T>& source) {
    // Copying the container copies its elements through PropertyValue's copy constructor, so whole
    // subtrees are duplicated and never shared.
    return source ? std::make_unique<T>(*source) : nullptr;
}

// Parses the whole text as a number of type T; false when anything but the number is there.
template <typename T>
bool parseWhole(const std::string& text, T& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')) ++begin;
    // from_chars accepts neither leading white space nor a plus, so both are stepped over.
    // Trailing space is not: " 12" reads, "12 " does not.
    if (begin < end && *begin == '+') ++begin;
    auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// A real as an integer: NaN has no reading and gives the fallback; anything beyond the range of
// the type (infinities included) is clamped to its nearest end, so a hostile file reads the same
// on every processor instead of converting out of range, which C++ leaves undefined.
template <typename Integer>
Integer clampedInteger(double real, Integer fallback) {
    if (std::isnan(real)) return fallback;
    // Both ends are powers of two (or one less), and 2^63 is exact in a double: comparing against
    // the first double past each end keeps the conversion itself in range.
    constexpr double low = static_cast<double>(std::numeric_limits<Integer>::min());
    // For long long this is 2^63, one more than the type can hold, so a real equal to it must
    // already take the maximum.
    constexpr double high = -low;
    if (real <= low) return std::numeric_limits<Integer>::min();
    if (real >= high) return std::numeric_limits<Integer>::max();
    // The fraction is dropped towards zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<Integer>(real);
}

// Reads a number of text that can be out of the range of long long ("99999999999999999999"):
// clamped like a real rather than refused.
bool parseIntegerText(const std::string& text, long long fallback, long long& value) {
    // "12.7" fails as an integer at the point, then reads as a real and gives 12. `value` counts
    // only when the result is true, since a failed first try may already have written to it.
    if (parseWhole(text, value)) return true;
    double real = 0;
    if (!parseWhole(text, real) || std::isnan(real)) return false;
    value = clampedInteger(real, fallback);
    return true;
}

// The float a number out of a double's range stands for: 0 for one too small to tell from it
// (a negative exponent, or only zeros before the point), else the largest float of its sign.
double outOfRangeValue(const char* begin, const char* end) {
    // "-1e400" gives the lowest float and "1e-400" gives 0. The caller passes only text that
    // from_chars has matched as a number, so there is a first character to look at.
    bool negative = *begin == '-';
    const char* exponent = std::find_if(begin, end, [](char c) { return c == 'e' || c == 'E'; });
    if (exponent + 1 < end && exponent[1] == '-') return 0;
    const char* digits = begin + (negative ? 1 : 0);
    const char* point = std::find(digits, exponent, '.');
    if (std::all_of(digits, point, [](char c) { return c == '0'; })) return 0;
    constexpr double largest = std::numeric_limits<float>::max();
    return negative ? -largest : largest;
}

bool startsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

}  // namespace

PropertyValue::PropertyValue(const PropertyValue& other)
    : type_(other.type_),
      text_(other.text_),
      integer_(other.integer_),
      real_(other.real_),
      boolean_(other.boolean_),
      dictionary_(copyOf(other.dictionary_)),
      array_(copyOf(other.array_)),
      data_(copyOf(other.data_)) {}

PropertyValue& PropertyValue::operator=(const PropertyValue& other) {
    // The copy is complete before the old content goes, so `other` may be a node inside this very
    // tree. The temporary must reach a move assignment; without one this line would call itself
    // endlessly.
    if (this != &other) *this = PropertyValue(other);
    return *this;
}

PropertyValue::~PropertyValue() = default;

// A dictionary, array or data value gets its container even when it is empty, which is why the
// accessors below can test the pointer instead of the type.
PropertyValue PropertyValue::makeDictionary() {
    PropertyValue value;
    value.type_ = Type::Dictionary;
    value.dictionary_ = std::make_unique<Dictionary>();
    return value;
}

PropertyValue PropertyValue::makeArray() {
    PropertyValue value;
    value.type_ = Type::Array;
    value.array_ = std::make_unique<Array>();
    return value;
}

PropertyValue PropertyValue::fromString(std::string text) {
    PropertyValue value;
    value.type_ = Type::String;
    value.text_ = std::move(text);
    return value;
}

PropertyValue PropertyValue::fromInteger(long long number) {
    PropertyValue value;
    value.type_ = Type::Integer;
    value.integer_ = number;
    return value;
}

PropertyValue PropertyValue::fromReal(double number) {
    PropertyValue value;
    value.type_ = Type::Real;
    value.real_ = number;
    return value;
}

PropertyValue PropertyValue::fromBoolean(bool flag) {
    PropertyValue value;
    value.type_ = Type::Boolean;
    value.boolean_ = flag;
    return value;
}

PropertyValue PropertyValue::fromData(Bytes bytes) {
    PropertyValue value;
    value.type_ = Type::Data;
    value.data_ = std::make_unique<Bytes>(std::move(bytes));
    return value;
}

std::string PropertyValue::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String:
            return text_;
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real: {
            char buffer[64];
            // Writes the shortest text that reads back as the same double, 0.5 as "0.5". That
            // takes at most 24 characters, so the buffer cannot run out and the error code is not
            // tested.
            auto result = std::to_chars(buffer, buffer + sizeof buffer, real_);
            return std::string(buffer, result.ptr);
        }
        case Type::Boolean:
            return boolean_ ? "true" : "false";
        default:
            return fallback;
    }
}

long long PropertyValue::asInteger(long long fallback) const {
    switch (type_) {
        case Type::Integer:
            return integer_;
        case Type::Real:
            // Reals are clamped and cut to a whole number, so 1e30 gives the largest long long;
            // only NaN gives the fallback.
            return clampedInteger(real_, fallback);
        case Type::Boolean:
            return boolean_ ? 1 : 0;
        case Type::String: {
            long long number = 0;
            return parseIntegerText(text_, fallback, number) ? number : fallback;
        }
        default:
            return fallback;
    }
}

// NaN gives the fallback whether stored or read from text, and so does text outside a double's
// range, such as "1e400". Infinity is passed on. Integers beyond 2^53 may lose their last digits.
double PropertyValue::asReal(double fallback) const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Real:
            return std::isnan(real_) ? fallback : real_;
        case Type::Boolean:
            return boolean_ ? 1 : 0;
        case Type::String: {
            double number = 0;
            return parseWhole(text_, number) && !std::isnan(number) ? number : fallback;
        }
        default:
            return fallback;
    }
}

bool PropertyValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Boolean:
            return boolean_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Real:
            return real_ != 0;
        case Type::String:
            if (text_ == "true" || text_ == "yes") return true;
            if (text_ == "false" || text_ == "no") return false;
            // Other text is read as a number: "2" is true and "0" is false. Text that is no number
            // gives back the 1 or 0 passed in, and so the fallback.
            return asReal(fallback ? 1 : 0) != 0;
        default:
            return fallback;
    }
}

int PropertyValue::asInt(int fallback) const {
    long long number = asInteger(fallback);
    // Clamped rather than cut to its low bits: 5000000000 gives 2147483647.
    return static_cast<int>(
        std::clamp<long long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float PropertyValue::asFloat(float fallback) const {
    double number = asReal(fallback);
    constexpr double largest = std::numeric_limits<float>::max();
    // Converting a double beyond a float's range is undefined, so it is clamped first; 1e300 and
    // infinity both give the largest float.
    return static_cast<float>(std::clamp(number, -largest, largest));
}

const PropertyValue::Bytes& PropertyValue::asData() const {
    // A static empty value lets the method return a reference even when there is no data.
    static const Bytes empty;
    return data_ ? *data_ : empty;
}

Point PropertyValue::asPoint() const {
    std::vector<float> numbers = numbersInText();
    // Pads with zeros or cuts to two, so "{5}" gives 5 and 0, and "{1,2,3}" gives 1 and 2.
    numbers.resize(2, 0.0f);
    return {numbers[0], numbers[1]};
}

Size PropertyValue::asSize() const {
    std::vector<float> numbers = numbersInText();
    numbers.resize(2, 0.0f);
    return {numbers[0], numbers[1]};
}

Rect PropertyValue::asRect() const {
    std::vector<float> numbers = numbersInText();
    // The nesting of the braces plays no part: "{{10,20},{30,40}}" gives 10, 20, 30 and 40 in that
    // order.
    numbers.resize(4, 0.0f);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

const PropertyValue& PropertyValue::operator[](const std::string& key) const {
    const PropertyValue* value = find(key);
    // The none value has no dictionary either, so looking up a further key in it gives none again.
    return value ? *value : none();
}

// The result points into this value's own dictionary and must not be used after the value is
// destroyed or reassigned.
const PropertyValue* PropertyValue::find(const std::string& key) const {
    if (!dictionary_) return nullptr;
    auto it = dictionary_->find(key);
    return it == dictionary_->end() ? nullptr : &it->second;
}

const PropertyValue::Dictionary& PropertyValue::entries() const {
    static const Dictionary empty;
    return dictionary_ ? *dictionary_ : empty;
}

void PropertyValue::set(const std::string& key, PropertyValue value) {
    // A none value becomes a dictionary on its first entry. On a value of any other type without a
    // dictionary the call does nothing.
    if (type_ == Type::None) *this = makeDictionary();
    if (dictionary_) (*dictionary_)[key] = std::move(value);
}

const PropertyValue& PropertyValue::operator[](std::size_t index) const {
    // An index past the end, like an index into a value that is no array, gives the none value.
    if (!array_ || index >= array_->size()) return none();
    return (*array_)[index];
}

const PropertyValue::Array& PropertyValue::items() const {
    static const Array empty;
    return array_ ? *array_ : empty;
}

void PropertyValue::append(PropertyValue value) {
    // As with `set`, a none value becomes the container needed, and other types ignore the call.
    if (type_ == Type::None) *this = makeArray();
    if (array_) array_->push_back(std::move(value));
}

std::size_t PropertyValue::size() const {
    // Only containers have a size; a string or data value gives 0 however long it is.
    if (dictionary_) return dictionary_->size();
    if (array_) return array_->size();
    return 0;
}

const PropertyValue& PropertyValue::none() {
    // One constant shared by all failed lookups, so references to it stay valid after the value
    // that was searched is gone.
    static const PropertyValue value;
    return value;
}

// Collects the numbers in a string from left to right, taking braces, commas and other characters
// as mere separators. Values that are not strings give an empty list, which the callers fill up
// with zeros.
std::vector<float> PropertyValue::numbersInText() const {
    std::vector<float> numbers;
    if (type_ != Type::String) return numbers;
    const char* cursor = text_.data();
    const char* end = cursor + text_.size();
    while (cursor < end) {
        if (!startsNumber(*cursor)) {
            ++cursor;
            continue;
        }
        if (*cursor == '+') ++cursor;
        double number = 0;
        auto result = std::from_chars(cursor, end, number);
        if (result.ec == std::errc::invalid_argument) {
            // A sign or point with no number after it is stepped over and the search goes on;
            // without this step the loop would not end.
            ++cursor;
            continue;
        }
        // NaN reads as a missing number; anything beyond a float's range is clamped.
        if (result.ec == std::errc::result_out_of_range) number = outOfRangeValue(cursor, result.ptr);
        // Words such as "nan" are skipped as separators, but behind a sign, as in "-nan" or
        // "-inf", from_chars reads them, so both cases must be handled here.
        if (std::isnan(number)) number = 0;
        constexpr double largest = std::numeric_limits<float>::max();
        numbers.push_back(static_cast<float>(std::clamp(number, -largest, largest)));
        // Continues right after the number just read, so "1-2" gives 1 and -2.
        cursor = result.ptr;
    }
    return numbers;
}

}  // namespace engine
