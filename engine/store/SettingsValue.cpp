/*
 * Builds typed settings and reads them back under other types. Each factory fills the one field
 * its type uses: whole_ for bools and integers, real_ for floats and doubles, text_ for strings.
 * The number readings test isWhole first and isNumeric next, so the code past both tests deals
 * with real_ alone.
 */
#include "engine/store/SettingsValue.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr double lowestInt = static_cast<double>(std::numeric_limits<int>::min());
constexpr double highestInt = static_cast<double>(std::numeric_limits<int>::max());

// Compares in 64 bits before narrowing: with a 32-bit int, 3000000000 gives 2147483647 rather than
// a wrapped number.
int clampedInt(std::int64_t value) {
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

SettingsValue SettingsValue::ofBool(bool value) {
    SettingsValue result(SettingsType::Bool);
    result.whole_ = value ? 1 : 0;
    return result;
}

SettingsValue SettingsValue::ofInteger(std::int64_t value) {
    SettingsValue result(SettingsType::Integer);
    result.whole_ = value;
    return result;
}

SettingsValue SettingsValue::ofFloat(float value) {
    SettingsValue result(SettingsType::Float);
    // Widening a float to double is exact, so asFloat gives the same number back.
    result.real_ = value;
    return result;
}

SettingsValue SettingsValue::ofDouble(double value) {
    SettingsValue result(SettingsType::Double);
    result.real_ = value;
    return result;
}

SettingsValue SettingsValue::ofString(std::string value) {
    SettingsValue result(SettingsType::String);
    result.text_ = std::move(value);
    return result;
}

std::optional<bool> SettingsValue::asBool() const {
    if (isWhole()) return whole_ != 0;
    // NaN compares unequal to zero and would otherwise read as true.
    if (!isNumeric() || std::isnan(real_)) return std::nullopt;
    return real_ != 0.0;
}

std::optional<int> SettingsValue::asInteger() const {
    if (isWhole()) return clampedInt(whole_);
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (!isNumeric() || std::isnan(real_)) return std::nullopt;
    // Clamping before the conversion keeps it defined for values beyond the int range.
    double truncated = std::trunc(real_);
    if (truncated <= lowestInt) return std::numeric_limits<int>::min();
    if (truncated >= highestInt) return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

std::optional<float> SettingsValue::asFloat() const {
    if (isWhole()) return static_cast<float>(whole_);
    if (!isNumeric()) return std::nullopt;
    // A double beyond the float range becomes an infinity of its sign rather than an undefined
    // conversion.
    if (std::isfinite(real_) && std::fabs(real_) > std::numeric_limits<float>::max()) {
        constexpr float infinity = std::numeric_limits<float>::infinity();
        return std::signbit(real_) ? -infinity : infinity;
    }
    // Infinities and NaN skip the range test above and stay what they are through this cast.
    return static_cast<float>(real_);
}

std::optional<double> SettingsValue::asDouble() const {
    if (isWhole()) return static_cast<double>(whole_);
    if (!isNumeric()) return std::nullopt;
    return real_;
}

std::optional<std::string> SettingsValue::asString() const {
    // An empty string still counts as a reading, so it does not bring in the caller's default.
    if (isNumeric()) return std::nullopt;
    return text_;
}

}  // namespace engine
