#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// What a `BasicLayer` keeps behind its content: a dimming colour, a background picture and a
// modal touch listener that swallows what the content leaves and may close the owner when a
// tap lands outside the picture.
class BackgroundLayer : public engine::Layer {
public:
    // A new, auto-released, window-sized background layer.
    static BackgroundLayer* create();

    BackgroundLayer() = default;
    ~BackgroundLayer() override;

    bool init() override;

    // The background picture; a new empty sprite that belongs to nothing when there is none.
    engine::Sprite* getBgSprite();
    // True when a background picture is set.
    bool hasBgSprite() const { return static_cast<bool>(bgSprite); }
    // Adds the sprite as the background picture, or shows its frame in the one already set.
    void setBgSprite(engine::Sprite* sprite);
    // Makes the background picture from a name, or shows that picture in the one already set.
    void setBgSprite(const std::string& name);
    // Scales the background picture, when there is one.
    void setBgSpriteScale(float scale);
    // Sets the dimming colour and its opacity, making the colour layer on the first call.
    void setColor4B(const engine::Colour4& colour);
    // The dimming colour layer, or null before `setColor4B`.
    engine::ColourLayer* getColorLayer() const { return colorLayer; }

    // Replaces any listener of this layer with a swallowing modal one and stores the flags.
    void addSwallowTouches(bool closeOnTouchOutside, bool closeWithEffect);
    // Removes every listener of this layer (not those of its children).
    void removeSwallowTouches();

    bool getCloseOnTouchOutside() const { return closeOnTouchOutside; }
    bool getCloseWithEffect() const { return closeWithEffect; }

    std::string typeName() const override { return "BackgroundLayer"; }

private:
    // The modal test: claims every touch while shown, closing the owner on a tap outside the
    // picture when asked to.
    bool modalTouchBegan(engine::Touch* touch, engine::Event* event);
    // True when the touch lies on the background picture, edges included.
    bool isOnBgSprite(const engine::Touch* touch) const;
    // Shows the named picture in the existing background picture, keeping its size.
    void showPictureInBgSprite(const std::string& name);

    engine::Retained<engine::Sprite> bgSprite;  // normally a child too
    engine::ColourLayer* colorLayer = nullptr;  // a child once made
    bool closeOnTouchOutside = false;
    bool closeWithEffect = false;
};
