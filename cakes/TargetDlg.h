#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/input/EventListener.h"
#include "foundation/BasicLayer.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

class MySprite;

// The order card of target mode. The controller's order generator builds it (at z 98 of the
// controller), the decorating station takes it over at the bowl hand-over
// (`CakeClassifyLayer::setTargetDlg`) and, at the finish, hands the order's picture, the card's
// cake, to the result dialog.
//
// The card shows big in the middle of the screen when it first enters a scene and a second later
// shrinks to a thumbnail in the upper right. A tap on the thumbnail brings it back big; then a
// touch inside the card is swallowed and a touch outside sends it back to the thumbnail, and that
// touch goes no further. While the card moves or scales the card layer claims no touch.
//
// There is no create function: whoever builds the card constructs it, calls `init` and
// auto-releases it.
class TargetDlg : public BasicLayer {
public:
    // The card's picture.
    static constexpr const char* cardPicture = "img/gongzhu_18_1.png";
    // The thumbnail's scale, and the seconds of every grow, shrink and move.
    static constexpr float thumbnailScale = 0.3f;
    static constexpr float animationSeconds = 0.25f;
    // How long the card shows big when it first enters.
    static constexpr float entranceSeconds = 1.0f;
    // The z order the card keeps in the controller and then in the station.
    static constexpr int cardZOrder = 98;

    TargetDlg() = default;
    ~TargetDlg() override;

    using BasicLayer::init;
    // A plain (non-dialog) layer with the card at the thumbnail place and no cake. Always true.
    bool init() override;
    // On the first entry only: the card shows big, then shrinks to the thumbnail.
    void onEnter() override;

    // The order's picture on the card, the root given last; none before one is set.
    virtual engine::Node* getTargetCake() const;
    // `setTargetCake(cake, 0)`.
    virtual void setTargetCake(engine::Node* cake);

    // The card picture, at the thumbnail place and scale.
    void initView();
    // Shows the picture on the card: the one shown before leaves the card, the new one is taken
    // from its parent into the card picture and placed so that its "centerNode" lies on the
    // card's centre, moved up by `yOffset`. A root without "centerNode" is placed by its origin.
    // Null only takes the old one off.
    void setTargetCake(engine::Node* cake, float yOffset);
    // The tap on the thumbnail: the card grows back to the middle, its picture disabled.
    void target_callBack(engine::Node* card);
    // Makes the card layer claim touches while the card is big and still.
    void addSwallow();
    // Ends that, enables the card picture again and marks the card still.
    void removeSwallow();

    // --- Reading the state ---------------------------------------------------------------
    // The card picture.
    MySprite* getCardSprite() const { return cardSprite; }
    // True while the card moves or scales.
    bool getIsAnimating() const { return isAnimating; }
    // True once the entrance has started.
    bool getEntered() const { return entered; }
    // The thumbnail place, in the card layer's space.
    static engine::Point thumbnailPosition();

    std::string typeName() const override { return "TargetDlg"; }

private:
    // What a touch begun while the card layer claims touches does.
    bool swallowTouchBegan(engine::Touch* touch, engine::Event* event);
    // Moves and scales the card over `animationSeconds`; the scale's end calls `then`.
    void animateCard(const engine::Point& to, float scale, std::function<void()> then);

    bool entered = false;
    MySprite* cardSprite = nullptr;  // a child of the background layer
    bool isAnimating = false;
    // The card layer's own swallowing listeners, added by `addSwallow`.
    std::vector<engine::Retained<engine::TouchOneByOneListener>> swallowListeners;
    // The picture root; kept when the result dialog takes it over, so the result dialog and the
    // station both see the same root.
    engine::Retained<engine::Node> targetCake;
};
