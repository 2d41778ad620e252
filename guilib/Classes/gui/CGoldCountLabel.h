#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class CharMapLabel;
class RefCounted;
class Sprite;
}  // namespace engine

// A number from the settings store shown in character-map digits on a background picture,
// optionally with an icon. The number is read again whenever a notification named like its
// settings key is posted (the game data posts "coinNumChange" and "jewelNumChange").
//
// The counter takes the background's size; the background and the icon sit at the counter's
// origin, and the digits are centred on the background, shifted left by a quarter of the
// icon's width.
class CGoldCountLabel : public engine::Node {
public:
    // A counter of the number under `key` (empty: no number, no notification) drawn with the
    // character map `charMap` of `itemWidth` × `itemHeight` cells starting at `startChar`, on
    // the background picture, with the icon picture unless `icon` is empty; auto-released.
    static CGoldCountLabel* create(const std::string& icon, const std::string& background, const std::string& charMap,
                                   int itemWidth, int itemHeight, int startChar, const std::string& key);
    // Stops listening for the key's notification.
    ~CGoldCountLabel() override;

    // Shows the number stored under the key now (0 when there is none).
    void upgold(engine::RefCounted* sender);
    // The digits.
    engine::CharMapLabel* getLabel() const { return countLabel; }
    // The background picture and the icon (null without one).
    engine::Sprite* getBackground() const { return counterBg; }
    engine::Sprite* getIcon() const { return counterIcon; }

    std::string typeName() const override { return "CGoldCountLabel"; }

protected:
    CGoldCountLabel(const std::string& icon, const std::string& background, const std::string& charMap, int itemWidth,
                    int itemHeight, int startChar, const std::string& key);

private:
    // Adds the icon when there is one; returns half its width, rounded down to whole points.
    int addIcon(const std::string& icon);

    engine::CharMapLabel* countLabel = nullptr;  // a child of counterBg
    engine::Sprite* counterBg = nullptr;         // a child
    engine::Sprite* counterIcon = nullptr;       // a child, or null
    std::string counterKey;
};
