/*
 * Builds a row of sprites once, in the constructor, and keeps them both as children and in a
 * left-to-right list. Later calls only swap the pictures or move the sprites, so the list keeps
 * its length and order. Construction and respacing share one placement formula.
 */
#include "guilib/Classes/gui/CPagePoint.h"

#include <algorithm>

#include "engine/gfx/Sprite.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

namespace {

// The x of dot `index`'s centre in a row of `count` dots `pitch` apart: the row's length is
// truncated to whole points and halved in whole points before it is taken off.
float centreInRow(int index, std::size_t count, float pitch) {
    // With 3 dots 15 apart, the length 45 is halved to 22, so dot 0 lies at -22 and dot 1 at -7.
    return static_cast<float>(index) * pitch -
           static_cast<float>(static_cast<int>(static_cast<float>(count) * pitch) / 2);
}

}  // namespace

CPagePoint* CPagePoint::create(const std::string& selectedName, const std::string& normalName, short count,
                               short selectedIndex) {
    auto* row = new CPagePoint(selectedName, normalName, count, selectedIndex);
    row->init();
    row->autorelease();
    return row;
}

CPagePoint::CPagePoint(const std::string& selected, const std::string& normal, short count, short selectedIndex)
    : dotCount(count), selectedName(selected), normalName(normal) {
    // A negative count must become 0 first, since converting it to an unsigned total would give a
    // huge number.
    const std::size_t total = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t i = 0; i < total; ++i) {
        const int index = static_cast<int>(i);
        engine::Sprite* dot = brx_CreateSprite(index == selectedIndex ? selectedName : normalName);
        dot->setPosition(centreInRow(index, total, dot->getContentSize().width), 0);
        addChild(dot);
        dots.push_back(dot);
    }
}

void CPagePoint::setShowIndex(int index) {
    const int shown = std::min(static_cast<int>(dotCount), static_cast<int>(dots.size()));
    for (int i = 0; i < shown; ++i) dots[i]->setSpriteFrame(brx_GetSpriteFrame(i == index ? selectedName : normalName));
}

void CPagePoint::updatePosition(float gap) {
    for (std::size_t i = 0; i < dots.size(); ++i) {
        engine::Sprite* dot = dots[i];
        // Each dot's own width sets its pitch, so even spacing needs pictures of equal width.
        dot->setPositionX(centreInRow(static_cast<int>(i), dots.size(), dot->getContentSize().width + gap));
    }
}
