// Every asset name the game's code spells out must be in the manifest, so the generated pack
// (and the shipped one) holds it. The scan reads the sources as the code names assets: string
// literals ending in an asset extension, a leading "#" naming a sheet frame, "%d" and "%s"
// standing for a number or a folder, bare names found through the search paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "AssetIndex.h"

namespace {

namespace fs = std::filesystem;

// The folders that hold the game's code (the engine names no asset of the game).
const char* const kGameFolders[] = {"foundation", "guilib", "kit", "cakes", "frontend", "minigames", "promotion"};

// Names that the code writes rather than loads.
const char* const kWrittenNames[] = {"%d_%d_%d_%d_%d_%d.png"};

struct NamedAsset {
    std::string name;
    std::string where;  // file:line
};

std::string withoutComments(const std::string& source) {
    std::string out;
    out.reserve(source.size());
    enum { Code, Line, Block, String, Char } state = Code;
    for (std::size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        char next = i + 1 < source.size() ? source[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && next == '/') {
                    state = Line;
                    ++i;
                    continue;
                }
                if (c == '/' && next == '*') {
                    state = Block;
                    ++i;
                    continue;
                }
                if (c == '"') state = String;
                if (c == '\'') state = Char;
                out += c;
                break;
            case Line:
                if (c == '\n') {
                    state = Code;
                    out += c;
                }
                break;
            case Block:
                if (c == '\n') out += c;
                if (c == '*' && next == '/') {
                    state = Code;
                    ++i;
                }
                break;
            case String:
            case Char:
                out += c;
                if (c == '\\') {
                    out += next;
                    ++i;
                } else if ((state == String && c == '"') || (state == Char && c == '\'')) {
                    state = Code;
                }
                break;
        }
    }
    return out;
}

// The asset names a source file spells out, with where they stand.
std::vector<NamedAsset> namesIn(const fs::path& file, const std::string& shownPath) {
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string code = withoutComments(buffer.str());
    static const std::regex literal(R"re("([^"\\\s]*\.(png|jpg|plist|wav|mp3|ttf|mp4|fsh|vsh|xml))")re");
    std::vector<NamedAsset> found;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), literal); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1].str();
        if (!name.empty() && name[0] == '#') name.erase(0, 1);
        // Suffixes joined to a stem at run time ("_1.png", ".png", "2.png") name no asset on their own.
        const std::string stem = name.substr(0, name.rfind('.'));
        if (name[0] == '_' || name[0] == '.' || stem.find_first_not_of("0123456789") == std::string::npos) continue;
        const auto line = 1 + std::count(code.begin(), code.begin() + it->position(), '\n');
        found.push_back({name, shownPath + ":" + std::to_string(line)});
    }
    return found;
}

// The source tree scanned: this one, or the one CAKE_ASSET_SCAN_DIR names (to check another
// branch's code against this manifest).
fs::path scannedSourceTree() {
    const char* other = std::getenv("CAKE_ASSET_SCAN_DIR");
    return fs::path(other && *other ? other : CAKE_SOURCE_DIR);
}

std::vector<NamedAsset> namesInGameCode() {
    std::vector<NamedAsset> names;
    const fs::path root = scannedSourceTree();
    for (const char* folder : kGameFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            for (NamedAsset& name : namesIn(entry.path(), fs::relative(entry.path(), root).string()))
                names.push_back(std::move(name));
        }
    }
    return names;
}

// The names under which the manifest's assets can be asked for: their paths, every tail of a
// path (the search paths reach into the folders), frame names, and the texture of each sheet.
std::set<std::string> reachableNames() {
    std::set<std::string> names;
    for (const asset_tests::IndexedAsset& asset : asset_tests::assetIndex()) {
        std::string path = asset.path;
        if (asset.kind == "sheet") path = path.substr(0, path.size() - std::string(".plist").size()) + ".png";
        for (const std::string& named : {asset.path, path}) {
            names.insert(named);
            for (std::size_t slash = named.find('/'); slash != std::string::npos; slash = named.find('/', slash + 1))
                names.insert(named.substr(slash + 1));
        }
    }
    return names;
}

// A name with "%d" or "%s" in it is a pattern: it must match at least one manifest name.
std::regex patternOf(const std::string& name) {
    std::string expression;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 1 < name.size() && name[i + 1] == 'd') {
            expression += "-?[0-9]+";
            ++i;
        } else if (name[i] == '%' && i + 1 < name.size() && name[i + 1] == 's') {
            expression += "[^/]+";
            ++i;
        } else {
            if (std::string("\\^$.|?*+()[]{}").find(name[i]) != std::string::npos) expression += '\\';
            expression += name[i];
        }
    }
    return std::regex(expression);
}

bool isReachable(const std::string& name, const std::set<std::string>& reachable) {
    if (reachable.count(name)) return true;
    if (name.find('%') == std::string::npos) return false;
    const std::regex pattern = patternOf(name);
    return std::any_of(reachable.begin(), reachable.end(),
                       [&](const std::string& candidate) { return std::regex_match(candidate, pattern); });
}

TEST(ManifestCoverageTest, EveryAssetTheCodeNamesIsInTheManifest) {
    ASSERT_FALSE(asset_tests::assetIndex().empty()) << "no asset index at " << CAKE_ASSET_INDEX;
    const std::set<std::string> reachable = reachableNames();
    const std::vector<NamedAsset> named = namesInGameCode();
    ASSERT_FALSE(named.empty()) << "the scan found no asset name in the game's code";
    std::set<std::string> missing;
    std::string report;
    for (const NamedAsset& asset : named) {
        if (std::find(std::begin(kWrittenNames), std::end(kWrittenNames), asset.name) != std::end(kWrittenNames))
            continue;
        if (isReachable(asset.name, reachable)) continue;
        if (missing.insert(asset.name).second) report += "\n  " + asset.name + "    (" + asset.where + ")";
    }
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " asset name(s) in the code are missing from assets/manifest.txt:" << report;
}

TEST(ManifestCoverageTest, TheScanReadsNamesTheWayTheCodeWritesThem) {
    struct Case {
        std::string source;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {R"(createSp("#zhibei_1_1.png");)", {"zhibei_1_1.png"}},
        {R"(load("img/cake/papercake.plist"); // "commented.png")", {"img/cake/papercake.plist"}},
        {R"(/* "old.png" */ f("minigame/%s/x_t_12.png", lang);)", {"minigame/%s/x_t_12.png"}},
        {R"(stem + "_1.png"; name + ".png"; prefix + "2.png"; s = "a \"quoted.png\"";)", {}},
        {R"(play("audio/push_milk.mp3"); play("audio/click_sub.wav");)",
         {"audio/push_milk.mp3", "audio/click_sub.wav"}},
    };
    for (const Case& c : cases) {
        const fs::path file = fs::temp_directory_path() / "manifest_scan_case.cpp";
        std::ofstream(file) << c.source;
        std::vector<std::string> names;
        for (const NamedAsset& asset : namesIn(file, "case")) names.push_back(asset.name);
        fs::remove(file);
        EXPECT_EQ(names, c.names) << c.source;
    }
}

TEST(ManifestCoverageTest, PatternsMatchNumberedAndFolderNames) {
    const std::set<std::string> reachable = {"zhibei_1_8_3_1.png", "minigame/english/x_t_12.png", "x_t_12.png"};
    EXPECT_TRUE(isReachable("zhibei_1_8_%d_1.png", reachable));
    EXPECT_TRUE(isReachable("minigame/%s/x_t_12.png", reachable));
    EXPECT_FALSE(isReachable("zhibei_1_8_%d_2.png", reachable));
    EXPECT_FALSE(isReachable("zhibei_1_8_3_1.jpg", reachable));
}

}  // namespace
