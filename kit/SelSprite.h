#pragma once

#include <string>

#include "foundation/MySprite.h"

namespace engine {
class Sprite;
}  // namespace engine

// A tray item: a tap icon that fires the moment a finger touches it, neither greying nor
// swallowing the touch, so the station's drag listener above it keeps the same touch and can
// drag the prop that the icon's callback lays over it. It can show a finished mark once.
class SelSprite : public MySprite {
public:
    // A listening icon of the picture ("#frame" or a file) calling onTouch when a touch begins
    // on it; null for a name of fewer than 2 characters.
    static SelSprite* create(const std::string& image, const Callback& onTouch);

    SelSprite() = default;
    ~SelSprite() override;

    // Shows the finished mark with its sparkle and sound; nothing when it shows already.
    void showFinishSp();
    // No finished mark, no grey press, firing on touch begin, not swallowing: the tail of `create`.
    void initData();

    // The finished mark; null until `showFinishSp` first runs.
    engine::Sprite* getFinishSp() const { return finishSp; }

    std::string typeName() const override { return "SelSprite"; }

private:
    // The sparkle that turns, shrinks and fades away over the new mark.
    void playSparkle(const engine::Point& at);

    engine::Sprite* finishSp = nullptr;  // a child once made
};
