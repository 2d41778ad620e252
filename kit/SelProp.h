#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/gfx/Sprite.h"

namespace engine {
class Touch;
}  // namespace engine

// A draggable copy of a tray item: it follows the finger, snaps when it comes close enough to its
// target and then flies to its aim by itself, or flies back onto its item, shrinking and turning
// to match it on the way. Each arrival is reported through a callback.
//
// A prop is a child of its station layer, which lies at the world origin and is not scaled, so
// its position, origin position and aim world position are all world positions in design
// points. Both flights run at 1000 design points per second. The moving flag is set from the
// start of either flight until the end of the return flight, so a prop at its aim stays
// "moving" and the station's touch handlers leave it alone.
class SelProp : public engine::Sprite {
public:
    // Run on arrival at the aim, always with true.
    using ToAimPosCallBack = std::function<void(bool)>;
    // Run on arrival back at the origin.
    using ToOriginPosCallBack = std::function<void()>;

    // The flights' speed in design points per second.
    static constexpr float flightSpeed = 1000.0f;

    // A new, auto-released prop showing the picture ("#frame" or a file); never null.
    static SelProp* create(const std::string& image);

    SelProp() = default;
    ~SelProp() override;

    using engine::Sprite::init;
    // Shows the picture (an empty sprite when it names nothing) and sets every field to its
    // default. Always true.
    virtual bool init(const std::string& image);

    // Where the return flight ends: the world position of the item the prop was taken from.
    virtual engine::Point getOrginPos();
    virtual void setOrginPos(const engine::Point& position);
    // The scale the prop reaches on the return flight.
    virtual float getOriginScale();
    virtual void setOriginScale(float scale);
    // True from the start of either flight until the end of the return flight.
    virtual bool getIsMoving();
    virtual void setIsMoving(bool moving);
    // The tray item (or the picture in it) the prop stands for; retained.
    virtual engine::Node* getBindedNode();
    // Releases the node held before and retains the new one; null is allowed.
    virtual void setBindedNode(engine::Node* node);
    // Where the flight to the aim ends.
    virtual engine::Point getAimWorldPos();
    virtual void setAimWorldPos(const engine::Point& position);
    // The snap distance in design points.
    virtual int getEffectRadius();
    virtual void setEffectRadius(int radius);
    // True from the arrival at the aim until the next return flight starts.
    virtual bool getIsInAimPos();
    virtual void setIsInAimPos(bool inAim);
    // Asks the owner to remove the prop once it is back at its origin.
    virtual bool getNeedRemoveSelf();
    virtual void setNeedRemoveSelf(bool needRemove);
    // What the arrival at the aim runs; empty by default.
    virtual ToAimPosCallBack getToAimPosCallBack();
    virtual void setToAimPosCallBack(ToAimPosCallBack callBack);
    // What the arrival back at the origin runs; empty by default.
    virtual ToOriginPosCallBack getToOriginPosCallBack();
    virtual void setToOriginPosCallBack(ToOriginPosCallBack callBack);
    // The owner's tag-along; by convention the item's index in its tray.
    virtual int getExtraData();
    virtual void setExtraData(int data);

    // The snap test: true when the prop's world position lies strictly closer than the effect
    // radius to the aim (useAim) or to the fixed point 160 design points above the window's
    // centre. The point argument is not used.
    bool canPlaceInRightPos(const engine::Point& pos, bool useAim);
    // Flies to the aim, then sets in-aim and runs the to-aim callback.
    void toAimPos();
    // Flies home while scaling to the origin scale and turning to the bound node's rotation,
    // then clears moving, shows the bound node and runs the to-origin callback. It cancels a
    // flight to the aim under way.
    void toOriginPos();
    // Sets every field to its default, as `init` does.
    void initData();

    // The prop's position converted to world space by its parent (its own position without one).
    engine::Point getWorldPos() const;

    // --- The station's side of the drag protocol, shared by every station ------------------
    // Lays the prop over a tray item as every station's item handler does: the item's rotation,
    // position and origin its world position (the station lies at the world origin), extra data
    // its tag, bound node the item, origin scale the item's scale times its height over the
    // prop's height (the item's scale alone for an empty prop). The station then sets the tag,
    // aim, radius and callbacks, and may change any of these.
    void takeFromItem(engine::Node* item);
    // Whether a station with this current prop (null for none) claims a touch that begins:
    // always without a prop, otherwise only while the prop is not moving.
    static bool canClaimTouch(SelProp* currentProp);
    // A move of the station's touch: while not moving, snaps (flies to the aim) when the snap
    // test passes, else follows the touch's delta.
    void dragByTouch(const engine::Touch* touch, bool useAim);
    // The end of the station's touch: while not moving, flies home.
    void letGo();

    std::string typeName() const override { return "SelProp"; }

private:
    // Runs a flight's actions, then marks the prop moving.
    void startFlight(engine::Action* flight);
    // The end of the flight to the aim.
    void arriveAtAim();
    // The end of the return flight.
    void arriveAtOrigin();
    // Seconds a flight from the current world position to the point takes.
    float flightSeconds(const engine::Point& to) const;

    engine::Point orginPos;
    float originScale = 1.0f;
    bool isMoving = false;
    engine::Node* bindedNode = nullptr;  // retained
    engine::Point aimWorldPos;
    int effectRadius = 100;
    bool isInAimPos = false;
    bool needRemoveSelf = true;
    ToAimPosCallBack toAimPosCallBack;
    ToOriginPosCallBack toOriginPosCallBack;
    int extraData = -1;
};
