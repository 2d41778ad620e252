#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/sched/Scheduler.h"

namespace engine {

class Action;
class EventListener;
class Renderer;
class Scene;
class Touch;

// The base of everything in the scene graph.
//
// Placement: a node's transform is translate(position) * rotate(-rotation) * scale *
// translate(-anchor * contentSize); rotation is in degrees, clockwise, as on screen. Nodes that
// ignore their anchor for placement (layers, scenes) leave out the last term.
//
// Order: children are visited by local z, equal z in order of arrival; children with z < 0
// come before the node itself. Touches by scene-graph priority go in exactly the reverse order.
//
// Lifetime: a parent retains its children. `onEnter` runs when the node joins a running scene,
// `onExit` when it leaves one; they propagate to the children. While a node is not running its
// timers, actions and touch listeners are paused, and they resume when it enters again, so a
// node taken off without clean-up and added elsewhere keeps them. `cleanup` stops and removes
// them for good, recursively.
class Node : public RefCounted {
public:
    static constexpr int invalidTag = -1;

    // An empty, auto-released node.
    static Node* create();
    virtual bool init();

    ~Node() override;

    // --- Placement -----------------------------------------------------------------------
    virtual void setPosition(const Point& position);
    virtual void setPosition(float x, float y);
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }

    // The anchor in fractions of the content size: (0.5, 0.5) by default.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    // The anchor in points: anchor × content size.
    Point getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- Look ----------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // Opacity 0 to 255. With cascading on, the displayed opacity is this node's times its
    // parent's displayed opacity / 255, passed on to the children.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColour(const Colour3& colour);
    const Colour3& getColour() const { return colour_; }
    const Colour3& getDisplayedColour() const { return displayedColour_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColourEnabled(bool enabled);
    bool isCascadeColourEnabled() const { return cascadeColour_; }
    // Called by the parent when its displayed values change.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColour(const Colour3& parentColour);

    // --- Identity ------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // An object kept alive by the node (retained).
    void setUserObject(RefCounted* object);
    RefCounted* getUserObject() const { return userObject_; }
    // A plain pointer the node neither owns nor touches.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // A short type name for tree dumps and logs.
    virtual std::string typeName() const { return "Node"; }

    // --- Tree ----------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes a child; with `cleanup` its actions, timers and listeners stop for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Lookups are virtual: a container widget may answer for an inner node that holds its children.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <typename T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Children in order of arrival until the next sort (`sortAllChildren`, done by visits).
    virtual const std::vector<Node*>& getChildren() const { return children_; }
    // The node's real children, whatever a container widget answers above; engine walks use it.
    const std::vector<Node*>& getOwnChildren() const { return children_; }
    virtual std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is in, or null.
    Scene* getScene() const;

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Children by (z, arrival); visits call it.
    void sortAllChildren();
    // The arrival stamp that breaks ties of equal z.
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- Life cycle ----------------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its descendants.
    virtual void cleanup();

    // --- Transforms ----------------------------------------------------------------------
    // Node space to parent space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    // Node space to world (the scene's) space, through every ancestor.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // The same, with local points measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- Actions -------------------------------------------------------------------------
    // Runs an action on this node; it waits while the node is not running.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Timers --------------------------------------------------------------------------
    // Calls the virtual `update` every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(TimerCallback callback, const std::string& key);
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses or resumes this node's actions, timers and listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- Drawing -------------------------------------------------------------------------
    // Visits the subtree in drawing order; `renderer` may be null headless.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    // Draws this node alone with its world transform.
    virtual void draw(Renderer* renderer, const AffineTransform& transform);
    // Called for every node of the subtree in visit order (invisible ones too), node before
    // children as drawing goes: children with z < 0, the node, the others.
    void walkInVisitOrder(const std::function<void(Node*)>& fn);

protected:
    Node();
    // Transform caches depend on these; subclasses that move their content call it.
    void markTransformDirty() { transformDirty_ = true; }

    std::vector<Node*> children_;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void propagateDisplayedOpacity();
    void propagateDisplayedColour();

    Point position_;
    Point anchor_{0.5f, 0.5f};
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    std::uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Colour3 colour_ = Colour3::white, displayedColour_ = Colour3::white;
    bool cascadeOpacity_ = false, cascadeColour_ = false;

    int tag_ = invalidTag;
    std::string name_;
    RefCounted* userObject_ = nullptr;
    void* userData_ = nullptr;

    Node* parent_ = nullptr;
    int localZ_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    bool reorderDirty_ = false;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace engine
