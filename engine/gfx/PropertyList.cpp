/*
 * Turns XML property list text into a tree of values. The file reader fetches the bytes and hands
 * them to the parser, which lets tinyxml2 build its document and then walks the elements with a
 * builder. Containers recurse for each child, while other elements convert their text directly.
 * The first error stops the whole walk, and the caller then gets the none value instead of a
 * partial tree.
 */
#include "engine/gfx/PropertyList.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// The digit's value from 0 to 63 ('a' is 26, '0' is 52), or -1 for a character outside the
// alphabet, the padding sign included.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Decodes base64, skipping white space (property lists wrap long data); stops at padding.
bool decodeBase64(const char* text, PropertyValue::Bytes& bytes) {
    unsigned accumulator = 0;
    int bits = 0;
    for (const char* c = text; *c; ++c) {
        if (isSpace(*c)) continue;
        if (*c == '=') break;
        int digit = base64Digit(*c);
        if (digit < 0) return false;
        // Only the bits not yet written matter, so older ones may run off the top. In "TWFu", T
        // and W (19 and 22) make 1238 with 12 bits held; shifting right by 4 gives 77, the byte
        // 'M', and 4 bits wait for the next digit.
        accumulator = (accumulator << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    // Fewer than eight bits can be left over here, and they are dropped.
    return true;
}

std::string trimmed(const char* text) {
    if (!text) return {};
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (begin < end && isSpace(*begin)) ++begin;
    while (end > begin && isSpace(end[-1])) --end;
    return std::string(begin, end);
}

// Reads an element's whole text as a number. Missing or blank text counts as 0, while "12abc", a
// number out of the type's range, or "3.7" for an integer fails.
template <typename T>
bool parseNumber(const char* text, T& number) {
    std::string digits = trimmed(text);
    if (digits.empty()) {
        number = 0;
        return true;
    }
    const char* begin = digits.data();
    // from_chars does not accept a leading plus.
    if (*begin == '+') ++begin;
    auto result = std::from_chars(begin, digits.data() + digits.size(), number);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

// Converts elements recursively into `out`. A failure is recorded where it happens and each caller
// up the chain returns false at once, so the message names the innermost element. After a failure
// `out` may be half filled and must be discarded.
class TreeBuilder {
public:
    bool convert(const XMLElement& element, PropertyValue& out);
    const std::string& error() const { return error_; }

private:
    bool convertDictionary(const XMLElement& element, PropertyValue& out);
    bool convertArray(const XMLElement& element, PropertyValue& out);
    bool convertScalar(const XMLElement& element, PropertyValue& out);
    bool fail(const XMLElement& element, const char* what) {
        error_ = std::string(what) + " at line " + std::to_string(element.GetLineNum());
        return false;
    }

    std::string error_;
};

bool TreeBuilder::convert(const XMLElement& element, PropertyValue& out) {
    const char* name = element.Name();
    if (std::strcmp(name, "dict") == 0) return convertDictionary(element, out);
    if (std::strcmp(name, "array") == 0) return convertArray(element, out);
    return convertScalar(element, out);
}

bool TreeBuilder::convertDictionary(const XMLElement& element, PropertyValue& out) {
    out = PropertyValue::makeDictionary();
    for (const XMLElement* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0) return fail(*key, "expected a key");
        const XMLElement* value = key->NextSiblingElement();
        if (!value) return fail(*key, "key without a value");
        PropertyValue converted;
        if (!convert(*value, converted)) return false;
        // An empty key element has null text and becomes the empty key. A repeated key replaces
        // the earlier value.
        out.set(key->GetText() ? key->GetText() : "", std::move(converted));
        // Keys and values are siblings, so each turn uses up two: from the value, the loop's own
        // step moves on to the next key.
        key = value;
    }
    return true;
}

bool TreeBuilder::convertArray(const XMLElement& element, PropertyValue& out) {
    out = PropertyValue::makeArray();
    for (const XMLElement* item = element.FirstChildElement(); item; item = item->NextSiblingElement()) {
        PropertyValue converted;
        if (!convert(*item, converted)) return false;
        out.append(std::move(converted));
    }
    return true;
}

bool TreeBuilder::convertScalar(const XMLElement& element, PropertyValue& out) {
    const char* name = element.Name();
    // Null for an empty element, which is why it is tested wherever it is used below.
    const char* text = element.GetText();
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
        out = PropertyValue::fromString(text ? text : "");
    } else if (std::strcmp(name, "integer") == 0) {
        long long number = 0;
        if (!parseNumber(text, number)) return fail(element, "bad integer");
        out = PropertyValue::fromInteger(number);
    } else if (std::strcmp(name, "real") == 0) {
        double number = 0;
        if (!parseNumber(text, number)) return fail(element, "bad real");
        out = PropertyValue::fromReal(number);
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        // Only two names get here, so the first letter tells them apart.
        out = PropertyValue::fromBoolean(name[0] == 't');
    } else if (std::strcmp(name, "data") == 0) {
        PropertyValue::Bytes bytes;
        if (!decodeBase64(text ? text : "", bytes)) return fail(element, "bad base64 data");
        out = PropertyValue::fromData(std::move(bytes));
    } else {
        return fail(element, "unknown element");
    }
    return true;
}

}  // namespace

bool PropertyList::parse(const char* text, std::size_t length, PropertyValue& root, std::string* error) {
    // Cleared first, so a caller's earlier tree does not survive a failure.
    root = PropertyValue();
    tinyxml2::XMLDocument document;
    if (!text || document.Parse(text, length) != tinyxml2::XML_SUCCESS) {
        if (error) *error = text ? document.ErrorStr() : "no text";
        return false;
    }
    const XMLElement* top = document.RootElement();
    // The plist wrapper is optional, and only its first child element is read.
    if (top && std::strcmp(top->Name(), "plist") == 0) top = top->FirstChildElement();
    if (!top) {
        if (error) *error = "empty property list";
        return false;
    }
    TreeBuilder builder;
    if (!builder.convert(*top, root)) {
        // Throws away whatever was converted before the error.
        root = PropertyValue();
        if (error) *error = builder.error();
        return false;
    }
    return true;
}

PropertyValue PropertyList::readFile(const std::string& path) {
    std::vector<std::uint8_t> bytes = FileUtility::getInstance()->getDataFromFile(path);
    // A file that yields no bytes is reported here, so the parser is not asked to read empty text.
    if (bytes.empty()) {
        log("PropertyList: cannot read \"%s\"", path.c_str());
        return {};
    }
    PropertyValue root;
    std::string error;
    // A failed parse leaves `root` as the none value, so it can be returned in either case.
    if (!parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), root, &error))
        log("PropertyList: cannot parse \"%s\": %s", path.c_str(), error.c_str());
    return root;
}

}  // namespace engine
