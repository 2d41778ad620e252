#pragma once

#include "engine/ui/ClippingNode.h"

namespace engine {

// Turns the clips of clipping nodes (and so of scroll and table views) into the renderer's clips:
// a plain upright rectangle becomes a scissor box, anything else (a stencil node, a rotated or
// skewed rectangle, an inverted clip) a stencil clip whose mask is the stencil node, or the
// rectangle, drawn with the clipping node's transform. The GL renderer installs one while it
// exists.
class ClipPainter : public ClippingNode::Painter {
public:
    void beginClip(Renderer* renderer, const ClippingNode::Clip& clip) override;
    void endClip(Renderer* renderer, const ClippingNode::Clip& clip) override;

private:
    static bool fitsAScissorBox(const ClippingNode::Clip& clip);
};

}  // namespace engine
