/*
 * Brackets the drawing of a clipped node's content: the begin call sets up a scissor or stencil
 * clip and the end call takes down the same sort. Both choose by the same test, so the clip must
 * not change in between.
 */
#include "engine/render/ClipPainter.h"

#include "engine/scene/RenderQuad.h"
#include "engine/scene/Renderer.h"

namespace engine {

bool ClipPainter::fitsAScissorBox(const ClippingNode::Clip& clip) {
    return !clip.stencil && clip.axisAligned && !clip.inverted;
}

void ClipPainter::beginClip(Renderer* renderer, const ClippingNode::Clip& clip) {
    if (!renderer) return;
    if (fitsAScissorBox(clip)) {
        renderer->beginScissorClip(clip.bounds);
        return;
    }
    // The order matters: what is drawn between this call and `useStencilClip` forms the mask, and
    // what follows is clipped by it.
    renderer->beginStencilClip(clip.alphaThreshold, clip.inverted);
    if (clip.stencil) {
        clip.stencil->visit(renderer, clip.transform);
    } else {
        // Only where the mask lands counts; its colour never shows.
        renderer->submitSolidQuad(makeRectQuad(clip.area, Colour4(255, 255, 255, 255)), Material::blendOne,
                                  Material::blendOneMinusSourceAlpha, clip.transform);
    }
    renderer->useStencilClip();
}

void ClipPainter::endClip(Renderer* renderer, const ClippingNode::Clip& clip) {
    if (!renderer) return;
    if (fitsAScissorBox(clip))
        renderer->endScissorClip();
    else
        renderer->endStencilClip();
}

}  // namespace engine
