#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class Event;
class Touch;
class TouchOneByOneListener;
}  // namespace engine

// A cover-flow carousel: cards laid along one axis at a fixed spacing on a layer the player
// drags. The card nearest the middle of the box is drawn at full size and in front; the others
// shrink and move behind in proportion to their distance from the middle. A release snaps the
// nearest card to the middle in 0.2 s and reports it; a release that barely moved the layer counts
// as a tap, which the cards' own release handlers ask about through `getIsMove`.
//
// Touch order: the carousel's listener lies on a node added after the viewport, so it hears every
// touch event before any card does, and a card's release handler reads the result of its own
// release. The carousel never swallows.
class CoverView : public engine::Node, public engine::ScrollViewDelegate {
public:
    // The middle card and its index, after each snap and after `startMiddleIndex`.
    using CardSelectedCallback = std::function<void(engine::Node* card, int index)>;
    using PlainCallback = std::function<void()>;

    // How long a snap takes, and how long after a tap-like release the snap ends.
    static constexpr float snapSeconds = 0.2f;
    // A release closer than this to where the last snap left the layer is a tap.
    static constexpr float tapDistance = 5.0f;
    // The speed of the opening slide, in units a second along the axis.
    static constexpr float slideSpeed = 1000.0f;

    // A carousel with the touch box (in its own space; its size is also the viewport's), the
    // scroll layer's size, the spacing of the cards and the scale lost per spacing; null when
    // initialisation fails. Auto-released.
    static CoverView* create(const engine::Rect& box, const engine::Size& layerSize, float disDistance, float disScale);

    ~CoverView() override;

    using engine::Node::init;
    // Stores the geometry, builds the layer, the viewport and the listener; false only when the
    // node's own initialisation fails.
    virtual bool init(const engine::Rect& box, const engine::Size& layerSize, float disDistance, float disScale);

    // The viewport's notifications: nothing to do.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Plain accessors; only `setOffsetPosition` does more than store (it re-lays the cards).
    virtual engine::Point getSwPosition() const { return swPosition; }
    virtual void setSwPosition(const engine::Point& value) { swPosition = value; }
    virtual engine::Size getSwSize() const { return swSize; }
    virtual void setSwSize(const engine::Size& value) { swSize = value; }
    virtual engine::Size getSlSize() const { return slSize; }
    virtual void setSlSize(const engine::Size& value) { slSize = value; }
    virtual float getDisDistance() const { return disDistance; }
    virtual void setDisDistance(float value) { disDistance = value; }
    virtual float getDisScale() const { return disScale; }
    virtual void setDisScale(float value) { disScale = value; }
    virtual engine::Rect getSwBox() const { return swBox; }
    virtual void setSwBox(const engine::Rect& value) { swBox = value; }
    virtual engine::Node* getscrollLayer() const { return scrollLayer; }
    virtual void setscrollLayer(engine::Node* value) { scrollLayer = value; }
    virtual int getCardNum() const { return cardNum; }
    virtual void setCardNum(int value) { cardNum = value; }
    virtual engine::Point getOffsetPosition() const { return offsetPosition; }
    // Card 0's place on the scroll layer; every card is laid out again from it.
    virtual void setOffsetPosition(const engine::Point& position);
    virtual engine::Point getSlayerPosition() const { return slayerPosition; }
    virtual void setSlayerPosition(const engine::Point& value) { slayerPosition = value; }
    // False only between a release that counts as a tap and the end of the snap it started.
    virtual bool getIsMove() const { return isMove; }
    virtual void setIsMove(bool value) { isMove = value; }
    // The axis; setting it does not move the cards already placed.
    virtual bool getIsHorizontal() const { return isHorizontal; }
    virtual void setIsHorizontal(bool value) { isHorizontal = value; }
    virtual bool getIsIgnoreScale() const { return isIgnoreScale; }
    virtual void setIsIgnoreScale(bool value) { isIgnoreScale = value; }

    // Places a card after the last one, at z 1000 minus the number of cards, with its own tag;
    // null is ignored.
    void addCard(engine::Node* card);
    // The same at the given z.
    void addCard(engine::Node* card, int z);
    // The same at the given z and tag.
    void addCard(engine::Node* card, int z, int tag);

    // Card i in placement order; null outside the list.
    engine::Node* getCardByIndex(int index) const;
    // The index of the card at the middle, held within the list (0 without cards).
    int getCurCardIndex() const;

    // Re-lays the cards so that card i sits at the middle without moving the layer, and reports
    // it; nothing for an index outside the list.
    void startMiddleIndex(int index);
    // Opens on the last card and slides, frame by frame, until the first one has passed the
    // middle; the snap then pulls it back.
    void fromLastToFirst();
    // One frame of that slide.
    void slideUpdate(float dt);

    // The touch handlers of the carousel's own listener.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // Moves the layer by the delta's part along the axis, at once.
    void adjustScrollView(const engine::Point& delta);
    // Rescales and reorders the cards by their distance from the middle (the delta is not used).
    void adjustCardScale(const engine::Point& delta = {});
    // The snap: the nearest card moves to the middle in 0.2 s.
    void adjusetEndScrollView();
    // The end of a snap: remembers the layer's place and reports the middle card.
    void cardViewEnd_callBack(engine::Node* node);

    std::string typeName() const override { return "CoverView"; }

    // Reports the middle card after every snap and after `startMiddleIndex`.
    CardSelectedCallback cardSelectedCallback;
    // Runs when a touch begins inside the box.
    PlainCallback touchBeganCallback;
    // Runs at the first drag step of the carousel's life, once.
    PlainCallback firstMoveCallback;
    // The viewport holding the scroll layer; its owner may switch its clipping off.
    engine::ScrollView* scrollView = nullptr;

protected:
    CoverView() = default;

    void initData();
    void initListener();

private:
    // A point's coordinate on the active axis.
    float axisOf(const engine::Point& point) const;
    // The point moved by `amount` along the active axis.
    engine::Point alongAxis(const engine::Point& point, float amount) const;
    // Half the box along the axis: the middle used for scaling, snapping and indexing.
    float middle() const;
    // The scroll layer's coordinate on the axis.
    float layerOffset() const;
    // How far the card lies from the middle, before truncation.
    float distanceFromMiddle(const engine::Node* card) const;
    // The scale and z order of a card that far from the middle.
    float scaleAt(int offset) const;
    static int zOrderAt(int offset);
    // Reports the card at the middle when someone listens.
    void reportMiddleCard();

    engine::Point swPosition;
    engine::Size swSize;
    engine::Size slSize;
    float disDistance = 0;
    float disScale = 0;
    engine::Rect swBox;
    engine::Node* scrollLayer = nullptr;  // the viewport's content
    int cardNum = 0;
    engine::Point offsetPosition;
    engine::Point slayerPosition;
    bool isMove = true;
    bool isHorizontal = false;
    bool isIgnoreScale = false;
    engine::Size winSize;
    std::vector<engine::Node*> cards;  // children of the scroll layer
    bool firstMoveReported = false;
    engine::Node* listenerNode = nullptr;               // a child
    engine::TouchOneByOneListener* listener = nullptr;  // held by the dispatcher
};
