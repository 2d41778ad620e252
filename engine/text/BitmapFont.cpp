/*
 * Turns the text of a bitmap font description into glyph, kerning and page tables. parse splits
 * each line into a kind and its pairs, and readLine hands it to the reader for that kind; the
 * first error ends the parse. Characters may be listed before their pages, so facts that need the
 * whole text are gathered in ParseState and checked by finish, which also builds the page paths. A
 * font is handed out only after finish succeeds, and from then on glyph and kerning are plain
 * lookups.
 */
#include "engine/text/BitmapFont.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>

namespace engine {

struct BitmapFont::FontLine {
    std::string kind;
    std::map<std::string, std::string> values;
};

struct BitmapFont::ParseState {
    bool hasCommon = false;
    // The common line's page count; -1 when it gives none.
    long declaredPages = -1;
    // Ordered by page id, whatever the order of the lines; finish relies on this.
    std::map<long, std::string> pageFiles;
    // One entry per "char" line, so the page of a glyph that a later line replaces is checked as
    // well.
    std::vector<long> glyphPages;
};

namespace {

// The carriage return counts as a blank because getline removes just the newline; in a file with
// CRLF line ends it would otherwise stick to the last unquoted value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::size_t skipBlanks(const std::string& text, std::size_t i) {
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

// Reads a value at `i`: quoted up to the closing quote, else up to the next blank.
bool readValue(const std::string& text, std::size_t& i, std::string& value) {
    if (i < text.size() && text[i] == '"') {
        const std::size_t close = text.find('"', i + 1);
        // There are no escapes: the next quote ends the value, and without one the call fails with
        // `i` and `value` untouched.
        if (close == std::string::npos) return false;
        value = text.substr(i + 1, close - i - 1);
        i = close + 1;
        return true;
    }
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    // The value is empty when a blank or the end of the line follows the equals sign directly.
    value = text.substr(start, i - start);
    return true;
}

// Accepts a decimal number only when it takes up the whole text, so "12px" fails. The int limits
// matter where long is wider, since callers later cast the result to int. `value` may be
// overwritten even when the result is false.
bool parseInteger(const std::string& text, long& value) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= INT_MIN && value <= INT_MAX;
}

// "fonts" and "a.png" give "fonts/a.png"; a file starting with a slash ignores the folder. `file`
// must not be empty, which readPage ensures.
std::string joinPath(const std::string& folder, const std::string& file) {
    if (folder.empty() || file.front() == '/') return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

// Splits a line into its kind and pairs; false when a token is not key=value or a quote is open.
// The line type is private to the font, so this and the next helper take it as a template argument.
template <typename Line>
bool splitLine(const std::string& text, Line& line, std::string& error) {
    // A blank line ends up with an empty kind and no pairs, which readLine passes over.
    std::size_t i = skipBlanks(text, 0);
    const std::size_t kindStart = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    line.kind = text.substr(kindStart, i - kindStart);
    // For page id=0 file="a b.png" the kind is "page" and the loop stores id as "0" and file as "a
    // b.png".
    for (i = skipBlanks(text, i); i < text.size(); i = skipBlanks(text, i)) {
        const std::size_t keyStart = i;
        while (i < text.size() && text[i] != '=' && !isBlank(text[i])) ++i;
        // The key ends at a blank too, so "id =5" is refused: no equals sign follows the key
        // directly.
        if (i >= text.size() || text[i] != '=') {
            error = "a \"" + line.kind + "\" line has a token without a value";
            return false;
        }
        const std::string key = text.substr(keyStart, i - keyStart);
        std::string value;
        ++i;
        if (!readValue(text, i, value)) {
            error = "a \"" + line.kind + "\" line has an unclosed quote";
            return false;
        }
        // A key repeated within a line keeps its last value.
        line.values[key] = value;
    }
    return true;
}

// Reads an integer value; a missing key gives `fallback` unless the value is required.
template <typename Line>
bool readInteger(const Line& line, const char* key, long& value, std::string& error, bool required = true,
                 long fallback = 0) {
    const auto found = line.values.find(key);
    if (found == line.values.end()) {
        value = fallback;
        if (!required) return true;
        error = "a \"" + line.kind + "\" line lacks " + key;
        return false;
    }
    // A key that is present must hold a good number even when it is optional; the fallback covers
    // absence alone.
    if (parseInteger(found->second, value)) return true;
    error = "a \"" + line.kind + "\" line has a bad " + key + " \"" + found->second + "\"";
    return false;
}

}  // namespace

// `error` is written only on failure. A failed parse can leave the tables partly filled, so that
// font is released instead of returned.
BitmapFont* BitmapFont::createWithText(const std::string& text, const std::string& folder, std::string* error) {
    auto* font = new BitmapFont();
    std::string reason;
    if (!font->parse(text, folder, reason)) {
        font->release();
        if (error) *error = reason;
        return nullptr;
    }
    font->autorelease();
    return font;
}

bool BitmapFont::parse(const std::string& text, const std::string& folder, std::string& error) {
    ParseState state;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        FontLine line;
        // Splitting comes before the kind is looked at, so a malformed line fails the font even if
        // its kind would be ignored.
        if (!splitLine(raw, line, error) || !readLine(line, state, error)) return false;
    }
    return finish(state, folder, error);
}

bool BitmapFont::readLine(const FontLine& line, ParseState& state, std::string& error) {
    if (line.kind == "info") return readInfo(line, error);
    if (line.kind == "common") return readCommon(line, state, error);
    if (line.kind == "page") return readPage(line, state, error);
    if (line.kind == "char") return readCharacter(line, state, error);
    if (line.kind == "kerning") return readKerning(line, error);
    // "chars" and "kernings" only count what follows; other kinds are not ours to judge.
    return true;
}

bool BitmapFont::readInfo(const FontLine& line, std::string& error) {
    long size = 0;
    if (!readInteger(line, "size", size, error, false, 0)) return false;
    fontSize_ = static_cast<int>(size);
    const auto face = line.values.find("face");
    if (face != line.values.end()) faceName_ = face->second;
    return true;
}

bool BitmapFont::readCommon(const FontLine& line, ParseState& state, std::string& error) {
    long lineHeight = 0, base = 0;
    // lineHeight has to be read first because it is the fallback for base: lineHeight=40 without a
    // base gives a base of 40. Whether it is positive is left to finish.
    if (!readInteger(line, "lineHeight", lineHeight, error) ||
        !readInteger(line, "base", base, error, false, lineHeight) ||
        !readInteger(line, "pages", state.declaredPages, error, false, -1)) {
        return false;
    }
    lineHeight_ = static_cast<float>(lineHeight);
    base_ = static_cast<float>(base);
    state.hasCommon = true;
    return true;
}

bool BitmapFont::readPage(const FontLine& line, ParseState& state, std::string& error) {
    long id = 0;
    if (!readInteger(line, "id", id, error)) return false;
    const auto file = line.values.find("file");
    if (file == line.values.end() || file->second.empty()) {
        error = "a \"page\" line names no file";
        return false;
    }
    // emplace does not replace an existing entry, so its result reveals a repeated id.
    if (!state.pageFiles.emplace(id, file->second).second) {
        error = "page " + std::to_string(id) + " is listed twice";
        return false;
    }
    return true;
}

bool BitmapFont::readCharacter(const FontLine& line, ParseState& state, std::string& error) {
    long code, x, y, width, height, xoffset, yoffset, xadvance, page;
    // The chain stops at the first failure and returns, so the variables left without a value are
    // never used.
    if (!readInteger(line, "id", code, error) || !readInteger(line, "x", x, error) ||
        !readInteger(line, "y", y, error) || !readInteger(line, "width", width, error) ||
        !readInteger(line, "height", height, error) || !readInteger(line, "xoffset", xoffset, error) ||
        !readInteger(line, "yoffset", yoffset, error) || !readInteger(line, "xadvance", xadvance, error) ||
        !readInteger(line, "page", page, error, false, 0)) {
        return false;
    }
    // 0x10FFFF is the last Unicode code point. Offsets and advance are not checked for sign, as
    // they may be negative.
    if (code < 0 || code > 0x10FFFF || x < 0 || y < 0 || width < 0 || height < 0) {
        error = "a \"char\" line has a value out of range";
        return false;
    }
    // A second line for the same character overwrites the first one's metrics.
    GlyphMetrics& metrics = glyphs_[static_cast<char32_t>(code)];
    metrics.advance = static_cast<float>(xadvance);
    metrics.offsetX = static_cast<float>(xoffset);
    metrics.offsetTop = static_cast<float>(yoffset);
    metrics.width = static_cast<float>(width);
    metrics.height = static_cast<float>(height);
    metrics.sourceRect = Rect(static_cast<float>(x), static_cast<float>(y), metrics.width, metrics.height);
    metrics.page = static_cast<int>(page);
    state.glyphPages.push_back(page);
    return true;
}

bool BitmapFont::readKerning(const FontLine& line, std::string& error) {
    long first, second, amount;
    if (!readInteger(line, "first", first, error) || !readInteger(line, "second", second, error) ||
        !readInteger(line, "amount", amount, error)) {
        return false;
    }
    // The left character fills the upper 32 bits of the key and the right one the lower, so "AV"
    // and "VA" are separate pairs. A repeated pair keeps the last amount.
    kernings_[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = static_cast<float>(amount);
    return true;
}

// The page paths are built before the last two checks, which both compare against their count.
bool BitmapFont::finish(const ParseState& state, const std::string& folder, std::string& error) {
    if (!state.hasCommon) {
        error = "there is no \"common\" line";
        return false;
    }
    if (!(lineHeight_ > 0)) {
        error = "lineHeight is not positive";
        return false;
    }
    // The map is ordered, so pages numbered 0 to n - 1 come out in turn.
    for (const auto& [id, file] : state.pageFiles) {
        // The number of paths so far is the id expected next: with pages 0 and 2, the second finds
        // a size of 1 and fails. A negative id sorts first and fails against 0.
        if (id != static_cast<long>(pagePaths_.size())) {
            error = "pages are not numbered from 0 without gaps";
            return false;
        }
        pagePaths_.push_back(joinPath(folder, file));
    }
    if (pagePaths_.empty()) {
        error = "there is no \"page\" line";
        return false;
    }
    // A negative count, which includes the -1 for an absent one, skips this comparison.
    if (state.declaredPages >= 0 && static_cast<std::size_t>(state.declaredPages) != pagePaths_.size()) {
        error = "the common line counts " + std::to_string(state.declaredPages) + " pages, the file lists " +
                std::to_string(pagePaths_.size());
        return false;
    }
    // After this loop each glyph's page is a valid index into pagePaths_.
    for (long page : state.glyphPages) {
        if (page < 0 || static_cast<std::size_t>(page) >= pagePaths_.size()) {
            error = "a character lies on page " + std::to_string(page) + ", which does not exist";
            return false;
        }
    }
    return true;
}

std::optional<GlyphMetrics> BitmapFont::glyph(char32_t c) const {
    const auto found = glyphs_.find(c);
    if (found == glyphs_.end()) return std::nullopt;
    return found->second;
}

// A pair without an entry needs no adjustment, so it gives 0 rather than an error.
float BitmapFont::kerning(char32_t left, char32_t right) const {
    const auto found = kernings_.find(pairKey(left, right));
    return found == kernings_.end() ? 0.f : found->second;
}

}  // namespace engine
