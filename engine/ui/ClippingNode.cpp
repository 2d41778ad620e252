/*
 * Works out the area a node clips its children to and brackets their drawing with calls to one
 * painter shared by all clipping nodes. makeClip is the common path: visit feeds it the transform
 * of the target being drawn, getWorldClip the node-to-world one. The area is first found in node
 * space, from the stencil's subtree or the content size, and then boxed in the target's space.
 * Since the stencil is not a child, the scene events are passed on to it by hand.
 */
#include "engine/ui/ClippingNode.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {
namespace {

ClippingNode::Painter* installedPainter = nullptr;

// The box around everything the subtree of `node` covers, in the space `toSpace` leads into.
// Nodes without a size add nothing; invisible branches add nothing, since they draw nothing.
std::optional<Rect> subtreeBounds(const Node* node, const AffineTransform& toSpace) {
    if (!node->isVisible()) return std::nullopt;
    AffineTransform transform = toSpace.after(node->getNodeToParentTransform());
    // Stays empty until something has a size; starting from an empty rectangle instead would
    // stretch the union to the origin.
    std::optional<Rect> bounds;
    const Size& size = node->getContentSize();
    if (size.width > 0 && size.height > 0) bounds = transform.applyToRect(Rect(0, 0, size.width, size.height));
    for (const Node* child : node->getChildren()) {
        std::optional<Rect> childBounds = subtreeBounds(child, transform);
        if (!childBounds) continue;
        bounds = bounds ? bounds->unionWith(*childBounds) : *childBounds;
    }
    return bounds;
}

// The comparison with zero is exact, so the slightest rotation or skew makes it false, while
// moving and scaling keep it true.
bool isAxisAligned(const AffineTransform& t) { return t.b == 0 && t.c == 0; }

}  // namespace

// Only the pointer is kept and visit calls through it, so install null or another painter before
// destroying this one.
void ClippingNode::setPainter(Painter* painter) { installedPainter = painter; }

ClippingNode::Painter* ClippingNode::getPainter() { return installedPainter; }

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return autoreleasedIfInitialised(node, node->initWithStencil(stencil));
}

bool ClippingNode::init() { return initWithStencil(nullptr); }

bool ClippingNode::initWithStencil(Node* stencil) {
    // Node::init is named explicitly because this class's own init calls back into initWithStencil
    // and would recurse.
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() { assignRetained(stencil_, static_cast<Node*>(nullptr)); }

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // The stencil follows the clipping node in and out of scenes, so swap it in the same state.
    Retained<Node> old(stencil_);
    // The reference held by old keeps the previous stencil alive through this release, so its
    // onExit can still run.
    assignRetained(stencil_, stencil);
    if (!isRunning()) return;
    if (old) old->onExit();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

Rect ClippingNode::clippedAreaInNodeSpace() const {
    if (stencil_) return subtreeBounds(stencil_, AffineTransform::identity()).value_or(Rect());
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height);
}

ClippingNode::Clip ClippingNode::makeClip(const AffineTransform& toTarget) const {
    Clip clip;
    clip.stencil = stencil_;
    clip.transform = toTarget;
    clip.area = clippedAreaInNodeSpace();
    clip.bounds = toTarget.applyToRect(clip.area);
    clip.axisAligned = isAxisAligned(toTarget);
    clip.alphaThreshold = alphaThreshold_;
    clip.inverted = inverted_;
    return clip;
}

ClippingNode::Clip ClippingNode::getWorldClip() const { return makeClip(getNodeToWorldTransform()); }

Rect ClippingNode::getClippingRectInWorld() const { return getWorldClip().bounds; }

bool ClippingNode::isWorldPointInside(const Point& world) const {
    if (!clippingEnabled_) return true;
    // Judged in node space, so a rotated clipping node is tested against its true rectangle.
    bool inside = clippedAreaInNodeSpace().containsPoint(convertToNodeSpace(world));
    // Inversion flips the answer: for a point in the area of an inverted node, true != true gives
    // false.
    return inside != inverted_;
}

bool ClippingNode::isWorldPointShown(const Node* node, const Point& world) {
    for (const Node* n = node; n; n = n->getParent()) {
        auto* clipper = dynamic_cast<const ClippingNode*>(n);
        if (clipper && !clipper->isWorldPointInside(world)) return false;
    }
    return true;
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!clippingEnabled_) {
        lastClip_.reset();
        Node::visit(renderer, parentTransform);
        return;
    }
    // Recorded even without a painter, so getLastClip also works when nothing is really clipped.
    lastClip_ = makeClip(parentTransform.after(getNodeToParentTransform()));
    // The painter gets its own copy: a child's visit may change this node's settings.
    Clip clip = *lastClip_;
    // Read once, so beginClip and endClip reach the same painter even if a child installs another
    // during its visit.
    Painter* painter = installedPainter;
    if (painter) painter->beginClip(renderer, clip);
    Node::visit(renderer, parentTransform);
    if (painter) painter->endClip(renderer, clip);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The check keeps a stencil that is already running from being entered a second time.
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    // The stencil leaves before this node does, the reverse of the order in onEnter.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

}  // namespace engine
