#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that draws its children only inside a clip: where its stencil node draws, or, when it
// has no stencil, inside its own content rectangle (the form the scroll views use). Inverted,
// it draws them only outside that area.
//
// The clip is worked out at every visit from the transform that visit receives, so it follows
// whatever target is being drawn: the screen, or a render texture that visits the node with a
// transform of its own. Headless, the node only records the clip of its last visit; the drawing
// layer installs a painter that turns each clip into stencil-buffer or scissor state around the
// children.
//
// The stencil is not a child: it is visited by the painter with the clipping node's transform,
// and it enters and leaves scenes together with the clipping node so its actions run.
class ClippingNode : public Node {
public:
    // One clip, as a painter needs it to draw.
    struct Clip {
        // The node to draw into the stencil buffer; null for the rectangle form.
        Node* stencil = nullptr;
        // The clipping node's transform into the target being drawn; the stencil is drawn with it.
        AffineTransform transform;
        // The clipped area in the target's space: the content rectangle, or the stencil's bounds,
        // transformed and boxed.
        Rect bounds;
        // The clipped area in the clipping node's own space, before the transform.
        Rect area;
        // True when the transform neither rotates nor skews, so `bounds` is exact and a scissor
        // box can do the work of the stencil buffer.
        bool axisAligned = true;
        // A stencil pixel counts where its alpha is above this; 1 counts every pixel drawn.
        float alphaThreshold = 1;
        // True when the children show only outside the area.
        bool inverted = false;
    };

    // What the drawing layer installs to clip for real. It is called for every clipped visit,
    // with the renderer the visit got (null when a test visits by hand).
    class Painter {
    public:
        virtual ~Painter() = default;
        // Called before the children are drawn: sets up the stencil or scissor for the clip.
        virtual void beginClip(Renderer* renderer, const Clip& clip) = 0;
        // Called after the children: restores the state that was there before `beginClip`.
        virtual void endClip(Renderer* renderer, const Clip& clip) = 0;
    };

    // Installs the painter for every clipping node (not owned); null, the default, draws the
    // children unclipped.
    static void setPainter(Painter* painter);
    static Painter* getPainter();

    // A clipping node without a stencil: it clips to its content rectangle.
    static ClippingNode* create();
    // A clipping node that clips to where the stencil draws; a null stencil gives the rectangle form.
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool initWithStencil(Node* stencil);
    ~ClippingNode() override;

    // --- Settings ------------------------------------------------------------------------
    // The stencil (retained); null clips to the content rectangle.
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    // Stencil pixels with alpha at or below the threshold do not count; 1 (the default) lets
    // every drawn pixel count.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    // Inverted, the children show only outside the clipped area; off by default.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // With clipping off the node draws its children like a plain node; on by default.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    // --- Queries -------------------------------------------------------------------------
    // The clip as it would be drawn on screen now, from the node-to-world transform.
    Clip getWorldClip() const;
    // The clipped area in world space: the bounds of `getWorldClip`.
    Rect getClippingRectInWorld() const;
    // The clip of the last visit, in that visit's target space; none before the first visit
    // and after a visit with clipping off.
    const std::optional<Clip>& getLastClip() const { return lastClip_; }
    // True when the children would show at this world point (always with clipping off). A
    // stencil is judged by its bounds, not by its pixels.
    bool isWorldPointInside(const Point& world) const;
    // True when no clipping node from `node` up to the root (the node included) cuts the world
    // point away; widgets use it so that touches on clipped-off parts reach nothing.
    static bool isWorldPointShown(const Node* node, const Point& world);

    // --- Node ----------------------------------------------------------------------------
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    std::string typeName() const override { return "ClippingNode"; }

protected:
    ClippingNode() = default;

private:
    // The clip for a node-to-target transform.
    Clip makeClip(const AffineTransform& toTarget) const;
    // The area clipped, in this node's own space.
    Rect clippedAreaInNodeSpace() const;

    Node* stencil_ = nullptr;  // retained
    float alphaThreshold_ = 1;
    bool inverted_ = false;
    bool clippingEnabled_ = true;
    std::optional<Clip> lastClip_;
};

}  // namespace engine
