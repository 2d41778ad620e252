/*
 * Implements the scene tree: links between nodes, transforms, inherited opacity and colour, the
 * enter and exit hooks, and the ordered visit that draws. A parent retains its children and a
 * child points back without retaining, so insertChild and detachChild keep links, references and
 * running state in step. Changes of placement or z mark data dirty, and the rebuild waits until it
 * is next needed. Timers, actions and listeners sit in the director's managers under the node's
 * address, so cleanup and the destructor have to remove them there.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

std::uint64_t nextArrival() {
    // One count serves all parents; it settles the order of siblings with equal z.
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

}  // namespace

Node::Node() = default;

// The release pool will release the new node, so it has to be added to a parent or retained to
// last beyond the drain.
Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

Node::~Node() {
    // Children outlive nothing of ours: detach them without calling back into us.
    for (Node* child : children_) {
        // Someone else may still retain the child, so its link is cleared before it could point at
        // a freed parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    assignRetained(userObject_, static_cast<RefCounted*>(nullptr));
    NotificationCentre::getInstance().removeAllObservers(this);
    if (Director* director = Director::existingInstance()) {
        director->getActionManager()->discardActionsOfDyingTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this, false);
    }
}

// --- Placement ---------------------------------------------------------------------------

void Node::setPosition(const Point& position) { setPosition(position.x, position.y); }

void Node::setPosition(float x, float y) {
    if (position_.x == x && position_.y == y) return;
    position_ = {x, y};
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

// The anchor is a fraction of the size: (0.5, 0.5) on 200 by 100 gives (100, 50).
Point Node::getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

// --- Look --------------------------------------------------------------------------------

void Node::setVisible(bool visible) { visible_ = visible; }

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    // A parent that does not cascade counts as 255, the factor that leaves the node's own opacity
    // unchanged.
    std::uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Integer division rounds down: own opacity 128 under a parent at 128 shows as 64 (16384 /
    // 255). The own value stays untouched, so it comes back in full when the parent does.
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_) propagateDisplayedOpacity();
}

void Node::propagateDisplayedOpacity() {
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColour(const Colour3& colour) {
    colour_ = colour;
    Colour3 parentColour = (parent_ && parent_->cascadeColour_) ? parent_->displayedColour_ : Colour3::white;
    updateDisplayedColour(parentColour);
}

void Node::updateDisplayedColour(const Colour3& parent) {
    // Each channel is scaled like opacity: 200 under a parent's 100 gives 78. White leaves the
    // node's own colour as it is.
    displayedColour_ = {static_cast<std::uint8_t>(colour_.r * parent.r / 255),
                        static_cast<std::uint8_t>(colour_.g * parent.g / 255),
                        static_cast<std::uint8_t>(colour_.b * parent.b / 255)};
    if (cascadeColour_) propagateDisplayedColour();
}

void Node::propagateDisplayedColour() {
    for (Node* child : children_) child->updateDisplayedColour(displayedColour_);
}

// Switching off recomputes the children against 255; without that they would keep the share last
// handed down to them.
void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    if (enabled)
        propagateDisplayedOpacity();
    else
        for (Node* child : children_) child->updateDisplayedOpacity(255);
}

void Node::setCascadeColourEnabled(bool enabled) {
    cascadeColour_ = enabled;
    if (enabled)
        propagateDisplayedColour();
    else
        for (Node* child : children_) child->updateDisplayedColour(Colour3::white);
}

void Node::setUserObject(RefCounted* object) { assignRetained(userObject_, object); }

// --- Tree --------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0, child ? child->tag_ : invalidTag); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : invalidTag); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    insertChild(child, localZOrder);
    child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    insertChild(child, localZOrder);
    child->name_ = name;
}

void Node::insertChild(Node* child, int z) {
    // A child that has a parent is refused, not moved. To move one, remove it first, with cleanup
    // false if its actions and timers are to survive.
    if (child->parent_ || child == this) {
        log("Node::addChild: a node can have only one parent");
        return;
    }
    child->retain();
    children_.push_back(child);
    child->parent_ = this;
    child->localZ_ = z;
    child->orderOfArrival_ = nextArrival();
    reorderDirty_ = true;
    child->transformDirty_ = true;
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColour_) child->updateDisplayedColour(displayedColour_);
    // The hooks come last, when the child is linked and has its z and displayed look, because they
    // may walk the tree. The addChild overloads assign the tag or name after this returns, so a
    // hook run here sees the earlier one.
    if (running_) {
        child->onEnter();
        // A child added after its scene finished its transition would otherwise never hear it.
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // The list's reference may be the last one, and a hook may drop it, so the child is held until
    // this function ends.
    KeepAlive keep(child);
    // The exit hooks and cleanup run while the child is still linked, so they can still reach its
    // parent and scene.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A hook has removed the child already, and that nested call released the list's
        // reference; a second release would be one too many.
        if (it == children_.end()) return;
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Taking from the back spares shifting the rest. The list is tested afresh each round, so children
// added by an exit hook go too.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so callers should not touch this node afterwards
    // unless they retain it.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Asking for invalidTag finds nothing, even if children carry it. When several share a tag,
    // the first in list order wins, and sorting by z can change which that is.
    if (tag == invalidTag) return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    // Climbs to the topmost ancestor; the answer is null when that is not a Scene, as in a subtree
    // not yet added to one.
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::setLocalZOrder(int z) {
    if (localZ_ == z) return;
    localZ_ = z;
    // The parent sorts at its next visit, so many z changes cost one sort.
    if (parent_) parent_->reorderDirty_ = true;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // Lower z comes first, then earlier arrival: (z 1, arrival 5), (z 0, arrival 7), (z 0, arrival
    // 6) end up as arrivals 6, 7, 5. Changing z keeps the arrival number.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

// --- Life cycle --------------------------------------------------------------------------

void Node::onEnter() {
    KeepAlive keep(this);
    // Set before the children enter, so a child that a hook adds meanwhile is entered by
    // insertChild.
    running_ = true;
    // The loop walks a copy because hooks may change children_. A child taken out and added again
    // by a hook has already entered through insertChild, and the running_ test keeps it from
    // entering twice.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        KeepAlive keepChild(child);
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    // Sets going the timers and actions that were registered as paused before the node entered;
    // this node's own start after its children have entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    KeepAlive keep(this);
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        KeepAlive keepChild(child);
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    KeepAlive keep(this);
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        KeepAlive keepChild(child);
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    KeepAlive keep(this);
    pause();
    // Cleared before the children exit, so a child added by one of their hooks is not entered into
    // a tree that is leaving.
    running_ = false;
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        KeepAlive keepChild(child);
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Drops the actions, timers and listeners of the whole subtree. onExit merely pauses timers and
// actions, which a later onEnter resumes; after this they have to be set up again.
void Node::cleanup() {
    KeepAlive keep(this);
    // Without a director there is nothing of ours to stop, and none is made for it.
    if (Director* director = Director::existingInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this, false);
    }
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        KeepAlive keepChild(child);
        child->cleanup();
    }
}

// --- Transforms --------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // The matrix is cached and rebuilt after a setter marked it dirty. A point is moved by minus
    // the anchor, scaled, rotated, then moved to the position. With size 100 by 100, centre
    // anchor, scale 2 and position (300, 200), local (100, 50) becomes (50, 0), then (100, 0),
    // then (400, 200).
    if (transformDirty_) {
        AffineTransform t = AffineTransform::translation(position_.x, position_.y);
        if (rotation_ != 0) t = t.after(AffineTransform::rotation(-degreesToRadians(rotation_)));
        if (scaleX_ != 1 || scaleY_ != 1) t = t.after(AffineTransform::scaling(scaleX_, scaleY_));
        if (!ignoreAnchor_) {
            Point anchor = getAnchorPointInPoints();
            if (anchor.x != 0 || anchor.y != 0) t = t.after(AffineTransform::translation(-anchor.x, -anchor.y));
        }
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's matrix is applied after those below it. The product is not cached, since a
    // move of any ancestor would make it stale.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
    return t;
}

// Needs non-zero scales on this node and its ancestors: a zero scale flattens the plane, and such
// a matrix has no inverse.
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Point Node::convertToNodeSpace(const Point& world) const { return getWorldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(const Point& local) const { return getNodeToWorldTransform().apply(local); }

Point Node::convertToNodeSpaceAR(const Point& world) const {
    // Measures from the anchor instead of the lower-left corner: with the anchor at (100, 50),
    // node point (120, 50) becomes (20, 0).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's own content size; children that
    // reach outside it are not counted.
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- Actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is not running, or is paused, starts paused and waits for
    // resume, which onEnter calls.
    actionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- Timers ------------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a plain this and retains nothing, so the timer must be gone before the node
    // is; cleanup and the destructor both see to that.
    scheduler()->scheduleUpdate(this, priority, !running_ || paused_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(TimerCallback callback, const std::string& key) { schedule(std::move(callback), 0, key); }

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::repeatForever, 0, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    // The key together with this node identifies the timer, so unschedule and isScheduled need the
    // same key.
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_ || paused_, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    scheduler()->schedule(std::move(callback), this, 0, 0, delay, !running_ || paused_, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    // The flag makes timers and actions added later start paused as well. Children are not paused
    // with the node.
    paused_ = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    // Since onEnter ends here, a pause made before the node enters does not outlast entering.
    paused_ = false;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- Drawing -----------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    // A draw or visit below may change the tree, even take this node away: the walk holds the
    // node and the children it started with, and skips the ones that left meanwhile.
    KeepAlive keep(this);
    AffineTransform world = parentTransform.after(getNodeToParentTransform());
    // Has to come before the copy, because the split around draw relies on ascending z.
    sortAllChildren();
    std::vector<Retained<Node>> walk(children_.begin(), children_.end());
    auto visitChild = [&](Node* child) {
        if (child->parent_ == this) child->visit(renderer, world);
    };
    std::size_t i = 0;
    // Children with negative z are drawn behind this node, the rest in front: with z -1, 0 and 2
    // the order is -1, this node, 0, 2.
    for (; i < walk.size() && walk[i]->localZ_ < 0; ++i) visitChild(walk[i].get());
    draw(renderer, world);
    for (; i < walk.size(); ++i) visitChild(walk[i].get());
}

void Node::draw(Renderer*, const AffineTransform&) {}

// Calls fn in the order visit draws, but includes hidden nodes. It indexes the live list, so fn
// must not add, remove or reorder children, or some could be skipped or met twice.
void Node::walkInVisitOrder(const std::function<void(Node*)>& fn) {
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->walkInVisitOrder(fn);
    fn(this);
    for (; i < children_.size(); ++i) children_[i]->walkInVisitOrder(fn);
}

}  // namespace engine
