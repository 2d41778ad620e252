/*
 * Checks the property list reader and the PropertyValue type it fills. Text goes through
 * PropertyList::parse or readFile into a tree of values, and the tests then read that tree by key,
 * by index and by converting getters that take a fallback. The parser tests cover every element
 * kind and malformed input, while the value tests build values directly to fix the rules for
 * conversion, clamping, geometry and copying. The tests in the last group need files and the log,
 * so they run on GfxFixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "GfxFixture.h"
#include "engine/gfx/PropertyList.h"
#include "engine/gfx/PropertyValue.h"

namespace gfx_test {
namespace {

using engine::Point;
using engine::PropertyList;
using engine::PropertyValue;
using engine::Rect;
using engine::Size;

// A failed parse is reported with the parser's own message, but the test goes on with whatever
// root then holds. That is why callers which index into the result check its type first.
PropertyValue parsed(const std::string& xml) {
    PropertyValue root;
    std::string error;
    EXPECT_TRUE(PropertyList::parse(xml, root, &error)) << error;
    return root;
}

// Supplies the XML declaration, the doctype and the plist element around a body. The malformed
// cases spell out their whole text instead, since there the wrapping itself may be what is wrong.
std::string inPlist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PropertyListTest, ReadsEveryValueType) {
    PropertyValue root = parsed(inPlist(R"(
        <dict>
          <key>name</key><string>cake &amp; cream</string>
          <key>count</key><integer>-12</integer>
          <key>scale</key><real>0.25</real>
          <key>on</key><true/>
          <key>off</key><false/>
          <key>blob</key><data>aGVs
              bG8=</data>
          <key>when</key><date>2024-03-05T09:07:03Z</date>
          <key>list</key><array><integer>1</integer><dict><key>deep</key><string>yes</string></dict></array>
          <key>empty</key><dict/>
        </dict>)"));
    // An assertion rather than an expectation, because none of the lookups below mean anything
    // unless the root is a dictionary.
    ASSERT_TRUE(root.isDictionary());
    EXPECT_EQ(root.size(), 9u);
    EXPECT_EQ(root["name"].asString(), "cake & cream");
    EXPECT_EQ(root["count"].type(), PropertyValue::Type::Integer);
    EXPECT_EQ(root["count"].asInt(), -12);
    EXPECT_EQ(root["scale"].type(), PropertyValue::Type::Real);
    EXPECT_FLOAT_EQ(root["scale"].asFloat(), 0.25f);
    EXPECT_TRUE(root["on"].asBool());
    // The fallback is the opposite of the expected result, so false can come from the element
    // alone and not from a failed read.
    EXPECT_FALSE(root["off"].asBool(true));
    // The base64 text is broken over two indented lines in the source, so getting "hello" back
    // depends on the decoder skipping white space inside the data.
    const PropertyValue::Bytes& blob = root["blob"].asData();
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "hello");
    // A date is read back as the exact text in the file; no calendar conversion takes place.
    EXPECT_EQ(root["when"].asString(), "2024-03-05T09:07:03Z");
    ASSERT_TRUE(root["list"].isArray());
    EXPECT_EQ(root["list"].size(), 2u);
    EXPECT_EQ(root["list"][0].asInt(), 1);
    EXPECT_EQ(root["list"][1]["deep"].asString(), "yes");
    EXPECT_TRUE(root["empty"].isDictionary());
    EXPECT_EQ(root["empty"].size(), 0u);
}

// Lookups never have to be guarded: a missing key, or an index past the end of an array, gives a
// None value, and None can be indexed again by key or number. Only has() tells a missing key from
// a present one directly.
TEST(PropertyListTest, MissingValuesReadAsNoneAndFallbacks) {
    PropertyValue root = parsed(inPlist("<dict><key>list</key><array/></dict>"));
    EXPECT_TRUE(root["absent"].isNone());
    EXPECT_TRUE(root["absent"]["deeper"][3].isNone());
    EXPECT_TRUE(root["list"][0].isNone());
    EXPECT_EQ(root["absent"].asInt(7), 7);
    EXPECT_EQ(root["absent"].asString("x"), "x");
    EXPECT_FALSE(root.has("absent"));
    EXPECT_TRUE(root.has("list"));
}

// One value with the results expected from its four reads. The text also labels the case in
// failure messages.
struct ConversionCase {
    PropertyValue value;
    long long integer;
    double real;
    bool flag;
    std::string text;
};

// A string converts through the number it spells: " 2.5" gives 2 and 2.5, yet keeps its leading
// blank as text. "true" and "cream" spell no number, so the numeric reads return the fallback -1,
// but "true" still counts as a true flag. Reals lose their fraction towards zero, so -1.75 becomes
// -1 and not -2.
TEST(PropertyValueTest, ScalarsConvertByTheirText) {
    const ConversionCase cases[] = {
        {PropertyValue::fromString("12"), 12, 12, true, "12"},
        {PropertyValue::fromString(" 2.5"), 2, 2.5, true, " 2.5"},
        {PropertyValue::fromString("true"), -1, -1, true, "true"},
        {PropertyValue::fromString("0"), 0, 0, false, "0"},
        {PropertyValue::fromString("cream"), -1, -1, false, "cream"},
        {PropertyValue::fromInteger(3), 3, 3, true, "3"},
        {PropertyValue::fromReal(-1.75), -1, -1.75, true, "-1.75"},
        {PropertyValue::fromBoolean(true), 1, 1, true, "true"},
        {PropertyValue::fromBoolean(false), 0, 0, false, "false"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.asInteger(-1), c.integer);
        EXPECT_DOUBLE_EQ(c.value.asReal(-1), c.real);
        EXPECT_EQ(c.value.asBool(false), c.flag);
        EXPECT_EQ(c.value.asString(), c.text);
    }
}

// Numbers a hostile file can hold: out of every range, or not numbers at all. Each reads the same
// on every processor: clamped to the nearest end of the result's range, NaN as the fallback.
TEST(PropertyValueTest, NumbersOutOfRangeAreClampedAndNaNGivesTheFallback) {
    constexpr long long longMax = std::numeric_limits<long long>::max();
    constexpr long long longMin = std::numeric_limits<long long>::min();
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr float floatMax = std::numeric_limits<float>::max();
    // The same input is read at three widths, because each result type has its own limits. A value
    // may fit one and be clamped in another.
    struct Case {
        const char* name;
        PropertyValue value;
        long long integer;
        int smallInteger;
        float real;
    };
    // 1e19 lies above the largest long long, about 9.22e18, so both integer reads clamp while the
    // float read keeps it. 2^32 fits a long long but not an int; cutting it to its low 32 bits
    // would give 0, where clamping gives the largest int. Infinity clamps like any number that is
    // too large, so only NaN reaches the fallback.
    const Case cases[] = {
        {"real 1e19", PropertyValue::fromReal(1e19), longMax, intMax, 1e19f},
        {"real -1e19", PropertyValue::fromReal(-1e19), longMin, intMin, -1e19f},
        {"real 1e300", PropertyValue::fromReal(1e300), longMax, intMax, floatMax},
        {"real -inf", PropertyValue::fromReal(-std::numeric_limits<double>::infinity()), longMin, intMin, -floatMax},
        {"real nan", PropertyValue::fromReal(std::nan("")), -7, -7, -7},
        {"text nan", PropertyValue::fromString("nan"), -7, -7, -7},
        {"text -nan", PropertyValue::fromString("-nan"), -7, -7, -7},
        {"text 1e19", PropertyValue::fromString("1e19"), longMax, intMax, 1e19f},
        {"text of twenty digits", PropertyValue::fromString("99999999999999999999"), longMax, intMax, 1e20f},
        {"integer 2^32", PropertyValue::fromInteger(4294967296LL), 4294967296LL, intMax, 4294967296.0f},
        {"integer -2^40", PropertyValue::fromInteger(-(1LL << 40)), -(1LL << 40), intMin, -1099511627776.0f},
        {"integer 2^31", PropertyValue::fromInteger(1LL << 31), 1LL << 31, intMax, 2147483648.0f},
    };
    // The fallback -7 differs from every clamped end, so a case cannot pass by taking the wrong
    // route.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInteger(-7), c.integer);
        EXPECT_EQ(c.value.asInt(-7), c.smallInteger);
        EXPECT_FLOAT_EQ(c.value.asFloat(-7), c.real);
    }
    // The table covers asInteger, asInt and asFloat; the double read has to treat NaN the same
    // way, both from a real and from text.
    EXPECT_DOUBLE_EQ(PropertyValue::fromReal(std::nan("")).asReal(2.5), 2.5);
    EXPECT_DOUBLE_EQ(PropertyValue::fromString("nan").asReal(2.5), 2.5);
}

// The geometry getters take no fallback, so a NaN part becomes 0 and the other part is still read.
// 1e999 is beyond even a double, 1e39 fits a double but exceeds the float limit of about 3.4e38,
// and both end at the largest float. 1e-999 is too small to represent and becomes 0.
TEST(PropertyValueTest, GeometryWithNumbersOutOfRangeIsClampedAndNaNReadsAsZero) {
    constexpr float floatMax = std::numeric_limits<float>::max();
    EXPECT_EQ(PropertyValue::fromString("{1e999,-1e999}").asPoint(), Point(floatMax, -floatMax));
    EXPECT_EQ(PropertyValue::fromString("{1e-999,5}").asPoint(), Point(0, 5));
    EXPECT_EQ(PropertyValue::fromString("{1e39,2}").asSize(), Size(floatMax, 2));
    EXPECT_EQ(PropertyValue::fromString("{-nan,3}").asPoint(), Point(0, 3));
}

// Through the reader, as a sheet's format or a particle file's counts arrive.
TEST(PropertyListTest, HostileNumbersInAFileReadClamped) {
    // The reader accepts "nan" in a real element, and it turns into the fallback only when the
    // value is read. The word "one" in the same element, by contrast, fails the whole parse in the
    // malformed cases below.
    PropertyValue root = parsed(inPlist(R"(
        <dict>
          <key>format</key><real>1e19</real>
          <key>maxParticles</key><integer>4294967296</integer>
          <key>duration</key><real>nan</real>
          <key>angle</key><string>1e300</string>
        </dict>)"));
    EXPECT_EQ(root["format"].asInt(0), std::numeric_limits<int>::max());
    EXPECT_EQ(root["maxParticles"].asInt(0), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(root["duration"].asFloat(-1), -1);
    EXPECT_FLOAT_EQ(root["angle"].asFloat(0), std::numeric_limits<float>::max());
}

// Blanks and exponents are allowed inside the braces. A rectangle with only its first pair gets a
// zero size, and text or numbers that hold no geometry read as zeros instead of reporting an
// error.
TEST(PropertyValueTest, ReadsGeometryInSheetNotation) {
    EXPECT_EQ(PropertyValue::fromString("{3,4}").asPoint(), Point(3, 4));
    EXPECT_EQ(PropertyValue::fromString("{ -1.5 , 2e1 }").asPoint(), Point(-1.5f, 20));
    EXPECT_EQ(PropertyValue::fromString("{40,30}").asSize(), Size(40, 30));
    EXPECT_EQ(PropertyValue::fromString("{{1,2},{30,40}}").asRect(), Rect(1, 2, 30, 40));
    EXPECT_EQ(PropertyValue::fromString("{{1,2}}").asRect(), Rect(1, 2, 0, 0));
    EXPECT_EQ(PropertyValue::fromString("none").asPoint(), Point());
    EXPECT_EQ(PropertyValue::fromInteger(5).asRect(), Rect());
}

TEST(PropertyValueTest, CopiesAreDeep) {
    // The value starts as None; the first set() makes it a dictionary, just as the first append()
    // below makes an array.
    PropertyValue original;
    original.set("inner", PropertyValue::makeArray());
    PropertyValue copy = original;
    // Changing the copy must leave the original at one entry, which would fail if the two shared
    // their children.
    copy.set("added", PropertyValue::fromInteger(1));
    EXPECT_EQ(original.size(), 1u);
    EXPECT_EQ(copy.size(), 2u);
    PropertyValue list;
    list.append(PropertyValue::fromString("a"));
    list.append(original);
    EXPECT_EQ(list[1]["inner"].type(), PropertyValue::Type::Array);
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct MalformedCase {
    const char* name;
    const char* xml;
};

class MalformedListTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedListTest, FailsWholeWithAReason) {
    // The output starts out filled, so finding None afterwards shows that a failed parse clears it
    // and leaves neither the old value nor a half-built tree.
    PropertyValue root = PropertyValue::fromString("left over");
    std::string error;
    EXPECT_FALSE(PropertyList::parse(GetParam().xml, root, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(root.isNone());
}

// These fail at different stages: the text is not XML, tags do not match, keys and values do not
// pair up, an element is unknown, or a scalar is bad. "12abc" shows that digits at the start are
// not enough; the whole text must be a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedListTest,
    ::testing::Values(MalformedCase{"NotXml", "frames: 1"}, MalformedCase{"Empty", ""},
                      MalformedCase{"Unclosed", "<plist><dict><key>a</key><string>b</string></plist>"},
                      MalformedCase{"EmptyPlist", "<plist></plist>"},
                      MalformedCase{"KeyWithoutValue", "<plist><dict><key>a</key></dict></plist>"},
                      MalformedCase{"ValueWithoutKey", "<plist><dict><string>b</string></dict></plist>"},
                      MalformedCase{"UnknownElement", "<plist><dict><key>a</key><colour/></dict></plist>"},
                      MalformedCase{"BadInteger", "<plist><integer>12abc</integer></plist>"},
                      MalformedCase{"BadReal", "<plist><real>one</real></plist>"},
                      MalformedCase{"BadBase64", "<plist><data>ab$c</data></plist>"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

class PropertyListFileTest : public GfxFixture {};

TEST_F(PropertyListFileTest, ReadsFilesThroughTheSearchPaths) {
    std::string text = inPlist("<dict><key>k</key><string>v</string></dict>");
    // The helper takes bytes, so the text is copied into a vector first. The file is then read
    // back by the same relative name.
    writeBytes("data/list.plist", std::vector<unsigned char>(text.begin(), text.end()));
    EXPECT_EQ(PropertyList::readFile("data/list.plist")["k"].asString(), "v");
}

// The caller sees None in both cases, so the log is what tells a file that was not found from one
// that did not parse.
TEST_F(PropertyListFileTest, AMissingOrBrokenFileGivesNoneAndALogLine) {
    EXPECT_TRUE(PropertyList::readFile("absent.plist").isNone());
    EXPECT_FALSE(logLinesWith("absent.plist").empty());
    std::string text = "<plist><dict>";
    writeBytes("broken.plist", std::vector<unsigned char>(text.begin(), text.end()));
    EXPECT_TRUE(PropertyList::readFile("broken.plist").isNone());
    EXPECT_FALSE(logLinesWith("cannot parse").empty());
}

}  // namespace
}  // namespace gfx_test
