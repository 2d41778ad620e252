#pragma once

#include <cstddef>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/RenderQuad.h"

namespace engine {

class RefCounted;
class Texture;

// What a draw looks like apart from its shape: the texture it samples (null for plain colour),
// the node's own program state (null for the default program) and how it blends with what is
// under it, as the GL source and destination factors. Draws of equal materials that follow one
// another are batched into one draw call.
struct Material {
    // The factors of premultiplied blending, the default (GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
    static constexpr int blendOne = 1;
    static constexpr int blendOneMinusSourceAlpha = 0x0303;

    Texture* texture = nullptr;
    RefCounted* programState = nullptr;
    int blendSource = blendOne;
    int blendDestination = blendOneMinusSourceAlpha;

    bool operator==(const Material& o) const {
        return texture == o.texture && programState == o.programState && blendSource == o.blendSource &&
               blendDestination == o.blendDestination;
    }
    bool operator!=(const Material& o) const { return !(*this == o); }
};

// The drawing layer as every node sees it: a queue of commands filled while the scene is visited
// and executed at the end of the frame (or at once, on request).
//
// Positions are submitted in the submitting node's space together with the transform that takes
// them into the target's space: design points for the screen, pixels for a render texture. The
// director installs one renderer; headless there is none and nodes draw nothing, so every node's
// `draw` must accept a null renderer.
//
// Commands run in the order they were queued. Begin/end pairs (groups, clips) must nest.
class Renderer {
public:
    virtual ~Renderer();

    // --- Frame ---------------------------------------------------------------------------
    // Starts a frame: queues the clearing of the screen. The director calls it before its visit.
    virtual void beginFrame() = 0;
    // Runs everything queued. The director calls it after its visit.
    virtual void endFrame() = 0;
    // Runs the commands queued so far, in order, and empties the queue; later submissions of
    // the same frame are drawn after them.
    virtual void executeQueuedCommands() = 0;

    // --- Drawing -------------------------------------------------------------------------
    // Queues textured quads of one material.
    virtual void submitQuads(const Material& material, const RenderQuad* quads, std::size_t count,
                             const AffineTransform& transform) = 0;
    // Queues triangles of one material, three vertices each (a count that is no multiple of three
    // drops the rest).
    virtual void submitTriangles(const Material& material, const RenderVertex* vertices, std::size_t count,
                                 const AffineTransform& transform) = 0;
    // Queues one quad of one material.
    void submitQuad(const Material& material, const RenderQuad& quad, const AffineTransform& transform) {
        submitQuads(material, &quad, 1, transform);
    }
    // Queues one quad of plain colour: the vertices' colours, blended by the two factors.
    void submitSolidQuad(const RenderQuad& quad, int blendSource, int blendDestination,
                         const AffineTransform& transform) {
        submitQuads(Material{nullptr, nullptr, blendSource, blendDestination}, &quad, 1, transform);
    }
    // Queues a function that runs when the queue reaches it, with the current target bound and
    // its viewport set. It may change any GL state; the renderer sets its own again afterwards,
    // except the bound frame buffer and the viewport, which stay as the function leaves them.
    virtual void submitCustom(std::function<void()> command) = 0;

    // --- Groups and clips ----------------------------------------------------------------
    // Opens a group: whatever the commands inside change of the target, the matrices and the
    // clips is undone when the group closes, and no batch reaches across its edges.
    virtual void beginGroup() = 0;
    virtual void endGroup() = 0;
    // Limits drawing to a rectangle of the target's space (intersected with the current clip).
    virtual void beginScissorClip(const Rect& area) = 0;
    virtual void endScissorClip() = 0;
    // What is submitted from here until `useStencilClip` marks the clipped area instead of
    // drawing; pixels whose alpha is at or below the threshold do not count (1 lets every pixel
    // count). Inverted, the clipped content shows only outside the area.
    virtual void beginStencilClip(float alphaThreshold, bool inverted) = 0;
    // What is submitted from here until `endStencilClip` is drawn inside the area (outside, inverted).
    virtual void useStencilClip() = 0;
    virtual void endStencilClip() = 0;
};

}  // namespace engine
