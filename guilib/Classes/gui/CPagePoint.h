#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

// A row of page dots centred on the node's origin; the selected page's dot shows a picture of
// its own.
class CPagePoint : public engine::Node {
public:
    // `count` dots side by side, the one at `selectedIndex` showing `selectedName` and the
    // others `normalName`; no dots for a count of 0 or less. Auto-released.
    static CPagePoint* create(const std::string& selectedName, const std::string& normalName, short count,
                              short selectedIndex);

    // Marks the dot of that page; an index outside the row leaves every dot normal.
    void setShowIndex(int index);
    // Spaces the dots `gap` points apart, keeping the row centred; heights stay.
    void updatePosition(float gap);

    // The dots from left to right.
    const std::vector<engine::Sprite*>& getDots() const { return dots; }

    std::string typeName() const override { return "CPagePoint"; }

protected:
    CPagePoint(const std::string& selectedName, const std::string& normalName, short count, short selectedIndex);

private:
    short dotCount = 0;
    std::string selectedName;
    std::string normalName;
    std::vector<engine::Sprite*> dots;  // children
};
