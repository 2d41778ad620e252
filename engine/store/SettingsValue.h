#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The type a setting was written as; the numbers are what the settings file stores.
enum class SettingsType { Bool = 1, Integer = 2, Float = 3, Double = 4, String = 5 };

// One typed setting, and the rule for reading it as another type.
//
// Numbers convert among themselves: bool, int, float and double may be read as any of the
// four. A bool reads as 1 or 0; a number reads as a bool "true" when it is not zero; a float or
// double reads as an int truncated toward zero and clamped to the int range; a double too large
// for a float reads as an infinity. NaN has no bool or int reading. Strings never convert,
// either way. Where there is no reading, the caller's default applies.
class SettingsValue {
public:
    // Values of each type.
    static SettingsValue ofBool(bool value);
    static SettingsValue ofInteger(std::int64_t value);
    static SettingsValue ofFloat(float value);
    static SettingsValue ofDouble(double value);
    static SettingsValue ofString(std::string value);

    // The type it was written as.
    SettingsType getType() const { return type_; }
    // True for every type but string.
    bool isNumeric() const { return type_ != SettingsType::String; }

    // Readings under each type; empty when the rule above gives none.
    std::optional<bool> asBool() const;
    std::optional<int> asInteger() const;
    std::optional<float> asFloat() const;
    std::optional<double> asDouble() const;
    std::optional<std::string> asString() const;

    // The stored forms: the whole number of a bool or int, the real of a float or double, the text
    // of a string.
    std::int64_t getWholeNumber() const { return whole_; }
    double getRealNumber() const { return real_; }
    const std::string& getText() const { return text_; }

private:
    explicit SettingsValue(SettingsType type) : type_(type) {}
    bool isWhole() const { return type_ == SettingsType::Bool || type_ == SettingsType::Integer; }

    SettingsType type_;
    std::int64_t whole_ = 0;
    double real_ = 0.0;
    std::string text_;
};

}  // namespace engine
