#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/text/GlyphSource.h"

namespace engine {

// A bitmap font read from the text form of a ".fnt" file: "info", "common", "page", "char" and
// "kerning" lines of key=value pairs (values in double quotes may hold spaces).
//
// A file is malformed, and gives no font, when it has no "common" line with a positive
// lineHeight, when its pages are not numbered 0 to n - 1 (n at least 1, and equal to the
// common "pages" count when that is given) each with a file, when a needed value is missing
// or not an integer, when a character lies on a page that does not exist, or when a quote is
// not closed. Other kinds of line are ignored. Characters the font lacks are skipped.
class BitmapFont : public RefCounted, public GlyphSource {
public:
    // Parses the text of a ".fnt" file whose page pictures are named relative to `folder`.
    // Returns an auto-released font, or null with the reason in `error` (when given).
    static BitmapFont* createWithText(const std::string& text, const std::string& folder, std::string* error = nullptr);

    // The "face" and "size" of the info line (empty and 0 when absent).
    const std::string& getFaceName() const { return faceName_; }
    int getFontSize() const { return fontSize_; }
    // The distance from a line's top to its baseline.
    float getBase() const { return base_; }
    // The page pictures by page number, each the folder joined with the file the page names.
    const std::vector<std::string>& getPagePaths() const { return pagePaths_; }
    std::size_t getCharacterCount() const { return glyphs_.size(); }

    float lineHeight() const override { return lineHeight_; }
    std::optional<GlyphMetrics> glyph(char32_t c) const override;
    float kerning(char32_t left, char32_t right) const override;

private:
    // One line of a file split into its kind and key=value pairs.
    struct FontLine;
    // What the lines read so far say about the file as a whole.
    struct ParseState;

    BitmapFont() = default;
    bool parse(const std::string& text, const std::string& folder, std::string& error);
    bool readLine(const FontLine& line, ParseState& state, std::string& error);
    bool readInfo(const FontLine& line, std::string& error);
    bool readCommon(const FontLine& line, ParseState& state, std::string& error);
    bool readPage(const FontLine& line, ParseState& state, std::string& error);
    bool readCharacter(const FontLine& line, ParseState& state, std::string& error);
    bool readKerning(const FontLine& line, std::string& error);
    // Checks what only the whole file can tell: a common line, pages 0 to n - 1, known pages.
    bool finish(const ParseState& state, const std::string& folder, std::string& error);
    static std::uint64_t pairKey(char32_t left, char32_t right) {
        return (static_cast<std::uint64_t>(left) << 32) | right;
    }

    std::string faceName_;
    int fontSize_ = 0;
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<std::string> pagePaths_;
    std::unordered_map<char32_t, GlyphMetrics> glyphs_;
    std::unordered_map<std::uint64_t, float> kernings_;
};

}  // namespace engine
