/*
 * Creates sprites, buttons and counters, places them and hands them to their parent; the returned
 * pointers are for later access, not ownership. Offsets count from the window's centre whatever
 * the parent is, so the parent should share the window's coordinates.
 */
#include "frontend/ScreenParts.h"

#include <utility>

#include "engine/gfx/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"

namespace {

const char* const kDigits = "fonts/home_font.png";
// The strip starts at '0', so a digit's cell begins at its value times the width: '7' at 7 * 21 =
// 147.
constexpr int kDigitWidth = 21;
constexpr int kDigitHeight = 24;
const engine::Point kCounterOffset{-38, 0};

}  // namespace

engine::Sprite* addPicture(engine::Node* parent, const std::string& picture, engine::Point offset, int z) {
    engine::Sprite* sprite = createSp(picture);
    sprite->setPosition(vec2Creater(offset.x, offset.y));
    parent->addChild(sprite, z);
    return sprite;
}

MySprite* addButton(engine::Node* parent, const std::string& picture, engine::Point offset, int z,
                    MySprite::Callback tap) {
    MySprite* button = MySprite::create(picture, std::move(tap));
    button->setPosition(vec2Creater(offset.x, offset.y));
    parent->addChild(button, z);
    return button;
}

engine::CharMapLabel* addCounterPanel(engine::Node* parent, const std::string& panelPicture, engine::Point offset,
                                      int z, int count) {
    engine::Sprite* panel = addPicture(parent, panelPicture, offset, z);

    engine::CharMapLabel* counter =
        engine::CharMapLabel::create(std::to_string(count), kDigits, kDigitWidth, kDigitHeight, U'0');
    // Anchored on the left, so the first digit stays put and longer numbers grow to the right.
    counter->setAnchorPoint({0, 0.5f});
    counter->setPosition(vec2Creater(kCounterOffset.x, kCounterOffset.y, panel));
    panel->addChild(counter);
    return counter;
}

void showCount(engine::CharMapLabel* counter, int count) {
    if (counter) counter->setString(std::to_string(count));
}
