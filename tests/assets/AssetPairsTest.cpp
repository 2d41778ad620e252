// Pictures that a player matches by eye: a tray item and what it places on the cake, the order
// card's picture, a cup's front and back. Every picture of one item shows the item's colour, and
// the items of one tray differ from each other. Pictures are read from the generated pack as the
// game sees them: frames cut out of their sheets' textures and turned upright.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AssetIndex.h"
#include "AssetPackFixture.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"

namespace {

using asset_tests::assetIndex;
using asset_tests::IndexedAsset;

// A picture in straight (not premultiplied) colours, upright, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<engine::Colour4> pixels;

    const engine::Colour4& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

engine::Colour4 straight(engine::Colour4 colour) {
    if (colour.a == 0 || colour.a == 255) return colour;
    auto channel = [&](std::uint8_t c) {
        return static_cast<std::uint8_t>(std::min(255, (c * 255 + colour.a / 2) / colour.a));
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

// The frame's region of its sheet's texture, turned back upright when the sheet stores it rotated.
Picture cutOut(const engine::Image& texture, const engine::SpriteFrame& frame) {
    const engine::Rect& rect = frame.getRect();
    Picture picture;
    picture.width = static_cast<int>(rect.size.width);
    picture.height = static_cast<int>(rect.size.height);
    const int left = static_cast<int>(rect.origin.x);
    const int top = static_cast<int>(rect.origin.y);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Rotated regions are stored turned 90 degrees clockwise.
            const engine::Colour4 stored = frame.isRotated() ? texture.getPixel(left + picture.height - 1 - y, top + x)
                                                             : texture.getPixel(left + x, top + y);
            picture.pixels.push_back(straight(stored));
        }
    return picture;
}

Picture wholePicture(const engine::Image& image) {
    Picture picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(straight(image.getPixel(x, y)));
    return picture;
}

// The colour a player sees a picture as: its most common clearly coloured pixel where such
// pixels cover a tenth of it, else its most common pixel. Outlines, skin and paper are too pale or
// too grey to count as colour; name labels and shadows are too faint to count at all.
struct Dominant {
    engine::Colour3 colour;
    bool found = false;
};

float saturationOf(const engine::Colour3& c) {
    const int high = std::max({c.r, c.g, c.b});
    return high == 0 ? 0.0f : static_cast<float>(high - std::min({c.r, c.g, c.b})) / high;
}

int chromaOf(const engine::Colour3& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

float hueOf(const engine::Colour3& c) {
    const float r = c.r, g = c.g, b = c.b;
    const float high = std::max({r, g, b});
    const float spread = high - std::min({r, g, b});
    if (spread == 0) return 0;
    float hue = high == r ? (g - b) / spread : high == g ? 2 + (b - r) / spread : 4 + (r - g) / spread;
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

Dominant dominantColour(const Picture& picture) {
    std::map<std::uint32_t, int> all;
    std::map<std::uint32_t, int> vivid;
    int drawn = 0;
    int vividCount = 0;
    for (const engine::Colour4& pixel : picture.pixels) {
        if (pixel.a < 128) continue;
        const std::uint32_t key = pixel.r << 16 | pixel.g << 8 | pixel.b;
        ++drawn;
        ++all[key];
        if (saturationOf(pixel.rgb()) >= 0.3f) {
            ++vivid[key];
            ++vividCount;
        }
    }
    const std::map<std::uint32_t, int>& counted = vividCount * 10 >= drawn && vividCount > 0 ? vivid : all;
    if (counted.empty()) return {};
    const auto most = std::max_element(counted.begin(), counted.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::uint32_t key = most->first;
    return {{static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)},
            true};
}

// One colour to the eye: the same hue where both are coloured, close values where either is grey.
bool sameColour(const engine::Colour3& a, const engine::Colour3& b) {
    if (chromaOf(a) >= 15 && chromaOf(b) >= 15) {
        const float apart = std::fabs(hueOf(a) - hueOf(b));
        return std::min(apart, 360 - apart) <= 12;
    }
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db <= 30 * 30;
}

std::string describe(const engine::Colour3& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The picture scaled to a square grid by nearest sampling: nothing where it is faint.
std::vector<engine::Colour4> grid(const Picture& picture, int side) {
    std::vector<engine::Colour4> cells;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            engine::Colour4 pixel =
                picture.at((2 * x + 1) * picture.width / (2 * side), (2 * y + 1) * picture.height / (2 * side));
            cells.push_back(pixel.a > 200 ? pixel : engine::Colour4(0, 0, 0, 0));
        }
    return cells;
}

// How many cells of two scaled pictures differ in shape or plainly in colour. A picture's name,
// drawn small and faint in its corner, changes a few cells at most.
int differingCells(const Picture& a, const Picture& b, int side) {
    const std::vector<engine::Colour4> cellsA = grid(a, side);
    const std::vector<engine::Colour4> cellsB = grid(b, side);
    int differing = 0;
    for (std::size_t i = 0; i < cellsA.size(); ++i) {
        const engine::Colour4& p = cellsA[i];
        const engine::Colour4& q = cellsB[i];
        if ((p.a == 0) != (q.a == 0)) {
            ++differing;
            continue;
        }
        const int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
        if (dr * dr + dg * dg + db * db > 40 * 40) ++differing;
    }
    return differing;
}

std::string numbered(const char* pattern, int number) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

const IndexedAsset* findAsset(const std::string& path) {
    for (const IndexedAsset& asset : assetIndex())
        if (asset.path == path) return &asset;
    return nullptr;
}

bool drawn(const IndexedAsset& asset) { return asset.kind == "picture" || asset.kind == "frame"; }

class AssetPairsTest : public asset_tests::AssetPackFixture {
protected:
    // The pictures of the assets, as the game shows them; a frame comes from the first sheet
    // that holds it.
    std::map<std::string, Picture> picturesOf(const std::vector<const IndexedAsset*>& assets) {
        std::map<std::string, Picture> pictures;
        std::map<std::string, std::vector<const IndexedAsset*>> framesOf;
        for (const IndexedAsset* asset : assets) {
            if (asset->kind == "frame") {
                framesOf[asset->sheets.at(0)].push_back(asset);
            } else {
                engine::Image image = decodedPicture(asset->path);
                EXPECT_TRUE(image.isValid()) << asset->path;
                if (image.isValid()) pictures[asset->path] = wholePicture(image);
            }
        }
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        for (const auto& [sheet, frames] : framesOf) {
            // Frames of one name can sit in several sheets: each sheet is read on its own.
            cache->removeSpriteFrames();
            EXPECT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
            const engine::Image texture = decodedPicture(textureOf(sheet));
            EXPECT_TRUE(texture.isValid()) << textureOf(sheet);
            for (const IndexedAsset* asset : frames) {
                engine::SpriteFrame* frame = cache->getSpriteFrameByName(asset->path);
                EXPECT_NE(frame, nullptr) << asset->path << " in " << sheet;
                if (frame && texture.isValid()) pictures[asset->path] = cutOut(texture, *frame);
            }
        }
        cache->removeSpriteFrames();
        return pictures;
    }

    std::map<std::string, Picture> picturesOf(const std::vector<std::string>& paths) {
        std::vector<const IndexedAsset*> assets;
        for (const std::string& path : paths) {
            const IndexedAsset* asset = findAsset(path);
            EXPECT_NE(asset, nullptr) << path << " is not in the manifest";
            if (asset) assets.push_back(asset);
        }
        return picturesOf(assets);
    }

    static void expectSameColour(const std::string& pathA, const Picture& a, const std::string& pathB,
                                 const Picture& b) {
        const Dominant colourA = dominantColour(a);
        const Dominant colourB = dominantColour(b);
        ASSERT_TRUE(colourA.found) << pathA << " shows nothing";
        ASSERT_TRUE(colourB.found) << pathB << " shows nothing";
        EXPECT_TRUE(sameColour(colourA.colour, colourB.colour))
            << pathA << " is " << describe(colourA.colour) << " but " << pathB << " is " << describe(colourB.colour);
    }
};

TEST_F(AssetPairsTest, EveryPictureOfOneItemShowsTheItemsColour) {
    std::map<std::string, std::vector<const IndexedAsset*>> itemPictures;
    for (const IndexedAsset& asset : assetIndex())
        if (drawn(asset) && !asset.identity.empty()) itemPictures[asset.identity].push_back(&asset);
    std::vector<const IndexedAsset*> paired;
    int items = 0;
    for (const auto& [identity, assets] : itemPictures)
        if (assets.size() > 1) {
            ++items;
            paired.insert(paired.end(), assets.begin(), assets.end());
        }
    ASSERT_GT(items, 100) << "the index names too few items with several pictures";
    const std::map<std::string, Picture> pictures = picturesOf(paired);
    for (const auto& [identity, assets] : itemPictures) {
        if (assets.size() < 2) continue;
        const std::string& first = assets.front()->path;
        for (const IndexedAsset* other : assets) {
            if (!pictures.count(first) || !pictures.count(other->path)) continue;
            SCOPED_TRACE("item " + identity);
            expectSameColour(first, pictures.at(first), other->path, pictures.at(other->path));
        }
    }
}

// A tray item and the picture it places (or the picture the order card and the finished cake
// show): "%d" is the item's number, from `first` to `last`.
struct Pairing {
    const char* tray;
    const char* placed;
    int first;
    int last;
};

const Pairing kPairings[] = {
    {"gongzhu_%d.png", "gongzhu_%d_1.png", 1, 11},                       // princess heads and dress creams
    {"gongzhu_12_%d_1.png", "gongzhu_12_%d.png", 1, 4},                  // princess dress decorations
    {"zhibei_zs_2_%d_1.png", "zhibei_zs_2_%d.png", 1, 5},                // paper-cup decorations
    {"zhibei_zs_3_%d_1.png", "zhibei_zs_3_%d.png", 1, 5},                // paper-cup creams
    {"zhibei_zs_4_%d_1.png", "zhibei_zs_4_%d.png", 1, 4},                // candy jar in the tray, in hand
    {"zhibei_zs_4_%d_1.png", "zhibei_zs_4_%d_2.png", 1, 4},              // and its candies on the cake
    {"zhibei_zs_5_%d_1.png", "zhibei_zs_5_%d.png", 1, 4},                // sugar shaker in the tray, in hand
    {"zhibei_zs_5_%d_1.png", "zhibei_zs_5_%d_2.png", 1, 4},              // and its sprinkles
    {"zhibei_zs_6_%d.png", "zhibei_zs_6_%d_1.png", 1, 4},                // paper-cup fruit
    {"hunlidangao_2_%d_3.png", "hunlidangao_2_%d_1.png", 1, 8},          // wedding cream, lower tier
    {"hunlidangao_2_%d_3.png", "hunlidangao_2_%d_2.png", 1, 8},          // wedding cream, upper tier
    {"hunlidangao_3_%d_1.png", "hunlidangao_3_%d.png", 1, 3},            // wedding toppers
    {"shengri_5_%d.png", "shengri_5_%d_2.png", 1, 4},                    // birthday fruit bowl in hand
    {"shengri_5_%d.png", "shengri_5_%d_1.png", 1, 4},                    // and its fruit ring
    {"shengri_6_%d.png", "shengri_6_%d_1.png", 1, 5},                    // birthday cream rings
    {"shengri_7_%d_2.png", "shengri_7_%d_1.png", 1, 4},                  // birthday decorations
    {"shengri_8_%d_1.png", "shengri_8_%d.png", 1, 4},                    // birthday banners
    {"shengri_9_%d.png", "shengri_9_%d_1.png", 1, 9},                    // birthday candles
    {"zhibei_1_8_%d.png", "zhibei_1_8_%d_1.png", 1, 8},                  // batter colour swatch, bottle
    {"zhibei_1_8_%d.png", "zhibei_1_8_%d_2.png", 1, 8},                  // and its pool in the batter
    {"zhibei_%d_1.png", "img/cake/zhibei_%d_1_1.png", 4, 8},             // paper cup in the tray, its front
    {"img/cake/zhibei_%d_1_1.png", "img/cake/zhibei_%d_1_2.png", 4, 8},  // and its back
};

TEST_F(AssetPairsTest, ATrayItemAndWhatItPlacesAreOneItemInOneColour) {
    std::vector<std::string> paths;
    for (const Pairing& pairing : kPairings)
        for (int n = pairing.first; n <= pairing.last; ++n) {
            paths.push_back(numbered(pairing.tray, n));
            paths.push_back(numbered(pairing.placed, n));
        }
    const std::map<std::string, Picture> pictures = picturesOf(paths);
    for (const Pairing& pairing : kPairings)
        for (int n = pairing.first; n <= pairing.last; ++n) {
            const std::string tray = numbered(pairing.tray, n);
            const std::string placed = numbered(pairing.placed, n);
            const IndexedAsset* trayAsset = findAsset(tray);
            const IndexedAsset* placedAsset = findAsset(placed);
            if (!trayAsset || !placedAsset || !pictures.count(tray) || !pictures.count(placed)) continue;
            EXPECT_FALSE(trayAsset->identity.empty()) << tray << " has no identity in the index";
            EXPECT_EQ(trayAsset->identity, placedAsset->identity) << tray << " and " << placed;
            expectSameColour(tray, pictures.at(tray), placed, pictures.at(placed));
        }
}

TEST_F(AssetPairsTest, LooseCandiesTakeTheColourOfTheirJar) {
    std::vector<std::pair<std::string, std::string>> jarAndCandy;
    std::vector<std::string> paths;
    for (int jar = 1; jar <= 4; ++jar) {
        const std::string tray = numbered("zhibei_zs_4_%d_1.png", jar);
        paths.push_back(tray);
        for (int piece = 3; piece <= 5; ++piece) {
            const std::string candy = "zhibei_zs_4_" + std::to_string(jar) + "_" + std::to_string(piece) + ".png";
            if (!findAsset(candy)) continue;
            paths.push_back(candy);
            jarAndCandy.emplace_back(tray, candy);
        }
    }
    ASSERT_GE(jarAndCandy.size(), 4u);
    const std::map<std::string, Picture> pictures = picturesOf(paths);
    for (const auto& [jar, candy] : jarAndCandy)
        if (pictures.count(jar) && pictures.count(candy))
            expectSameColour(jar, pictures.at(jar), candy, pictures.at(candy));
}

// The items of one tray, numbered "%d" from `first` to `last`.
struct Family {
    const char* pattern;
    int first;
    int last;
};

const Family kFamilies[] = {
    {"gongzhu_12_%d.png", 1, 4},    {"gongzhu_12_%d_1.png", 1, 4},    {"zhibei_zs_2_%d.png", 1, 5},
    {"zhibei_zs_2_%d_1.png", 1, 5}, {"hunlidangao_3_%d.png", 1, 3},   {"hunlidangao_3_%d_1.png", 1, 3},
    {"gongzhu_%d.png", 1, 5},       {"gongzhu_%d_1.png", 1, 5},       {"gongzhu_%d.png", 6, 11},
    {"gongzhu_%d_1.png", 6, 11},    {"hunlidangao_2_%d_3.png", 1, 8}, {"shengri_6_%d.png", 1, 5},
    {"zhibei_zs_3_%d_1.png", 1, 5}, {"shengri_7_%d_2.png", 1, 4},     {"shengri_5_%d.png", 1, 4},
    {"zhibei_zs_4_%d_1.png", 1, 4}, {"zhibei_zs_5_%d_1.png", 1, 4},   {"shengri_9_%d.png", 1, 9},
};

TEST_F(AssetPairsTest, TheItemsOfOneTrayDifferWhenScaledToOneSize) {
    constexpr int side = 32;
    // More than a name label's worth of the picture.
    constexpr int enough = side * side / 20;
    for (const Family& family : kFamilies) {
        std::vector<std::string> paths;
        for (int n = family.first; n <= family.last; ++n) paths.push_back(numbered(family.pattern, n));
        const std::map<std::string, Picture> pictures = picturesOf(paths);
        for (std::size_t i = 0; i < paths.size(); ++i)
            for (std::size_t j = i + 1; j < paths.size(); ++j) {
                if (!pictures.count(paths[i]) || !pictures.count(paths[j])) continue;
                EXPECT_GT(differingCells(pictures.at(paths[i]), pictures.at(paths[j]), side), enough)
                    << paths[i] << " and " << paths[j] << " look alike";
            }
    }
}

}  // namespace
