#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/ClipPainter.h"
#include "engine/render/FrameStatistics.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/TextureUploader.h"
#include "engine/scene/Renderer.h"

namespace engine {

class GlProgram;
class ProgramState;
class Texture;

// The renderer on OpenGL ES 2.
//
// Submissions are queued; their vertices are taken into the target's space at once and kept in
// one vertex array for the frame. A quad or triangle run of the same material as the command
// before it joins that command, so sprites of one texture, program state and blend function
// that follow one another cost one draw call; anything else in between (another material, a
// custom command, a group or clip edge) starts a new one.
//
// Execution state: a stack of targets (the screen, then render textures), the projection and
// model-view matrix stacks, the scissor and stencil clips of each target. At the start of each
// execution the screen is the only target: its frame buffer is the one bound when the frame
// began, its viewport the view's, its projection the design space (0, 0) to the design size.
//
// With the director's statistics display on, each frame ends with a line of figures over it
// (see `FrameStatistics`).
//
// One renderer draws in one GL context, which must be current while it exists and while
// commands run; it is the context's current renderer from construction to destruction, and
// while it exists clipping nodes clip through it (it installs their painter).
class GlRenderer : public Renderer {
public:
    // Needs a current GL context; installs the texture releaser for it.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The renderer of the current context; null headless.
    static GlRenderer* current();
    std::uint64_t getContextSerial() const { return contextSerial_; }

    // --- Renderer ------------------------------------------------------------------------
    void beginFrame() override;
    void endFrame() override;
    void executeQueuedCommands() override;
    void submitQuads(const Material& material, const RenderQuad* quads, std::size_t count,
                     const AffineTransform& transform) override;
    void submitTriangles(const Material& material, const RenderVertex* vertices, std::size_t count,
                         const AffineTransform& transform) override;
    void submitCustom(std::function<void()> command) override;
    void beginGroup() override;
    void endGroup() override;
    void beginScissorClip(const Rect& area) override;
    void endScissorClip() override;
    void beginStencilClip(float alphaThreshold, bool inverted) override;
    void useStencilClip() override;
    void endStencilClip() override;

    // --- Settings and figures ------------------------------------------------------------
    // The colour the screen is cleared to at the start of each frame; opaque black by default.
    void setClearColour(const Colour4F& colour) { clearColour_ = colour; }
    // Draw calls made since the current frame began (or since the renderer was made).
    std::size_t getDrawCallCount() const { return drawCalls_; }
    // The draws since the current frame began whose texture or program state differs from the
    // draw's before them, or that follow a clip edge or a custom command (the first draw counts):
    // the fewest draw calls the frame's draw order allows.
    std::size_t getMaterialChangeCount() const { return materialChanges_; }
    // Triangles drawn since the current frame began.
    std::size_t getTriangleCount() const { return triangles_; }
    // Commands waiting to run.
    std::size_t getQueuedCommandCount() const { return commands_.size(); }
    bool isExecuting() const { return executing_; }
    TextureUploader& getTextureUploader() { return textures_; }

    // --- For commands while they run ----------------------------------------------------
    MatrixStack& getProjectionStack() { return projection_; }
    MatrixStack& getModelViewStack() { return modelView_; }
    // Makes a frame buffer of width × height pixels the target: bound, its viewport set, the
    // projection its pixels, no clips. Paired with `popTarget`.
    void pushTarget(unsigned framebuffer, int width, int height);
    // A target of width × height pixels that draws nowhere (for a frame buffer that could not be
    // made), so what was meant for it does not land on the target below. Paired with `popTarget`.
    void pushDiscardingTarget(int width, int height);
    // Goes back to the target before, with its frame buffer, viewport, projection and clips.
    void popTarget();
    // The frame buffer of the current target.
    unsigned getTargetFramebuffer() const;
    // Sets the current target's viewport again (after GL code changed it).
    void resetViewport();
    // Makes a program current with the built-in uniforms of the matrices in force; false when it
    // cannot draw. For custom commands that draw themselves.
    bool useProgram(GlProgram* program);
    // Forgets the GL state the renderer believes is set, after GL code of others ran.
    void invalidateState();

private:
    struct StencilLevel {
        unsigned bit = 0;
        bool inverted = false;
        float alphaThreshold = 1;
        bool markingArea = true;
    };
    struct Target {
        unsigned framebuffer = 0;
        Rect viewport;  // in pixels
        float pixelsPerPointX = 1;
        float pixelsPerPointY = 1;
        std::vector<Rect> scissors;  // in pixels, each inside the one before
        std::vector<StencilLevel> stencils;
        bool discards = false;
    };
    struct GroupMark {
        std::size_t targets = 0;
        std::size_t projection = 0;
        std::size_t modelView = 0;
        std::size_t scissors = 0;
        std::size_t stencils = 0;
    };
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };

    ProgramState* resolveState(RefCounted* object) const;
    render_command::Draw& openRun(const Material& material, ProgramState* state, std::size_t vertices);
    void appendVertex(const RenderVertex& vertex, const AffineTransform& transform);

    void startExecution();
    void finishExecution();
    void uploadGeometry();
    void bindGeometry();
    void run(render_command::Draw& command);
    void run(render_command::Custom& command);
    void run(const render_command::ClearScreen& command);
    void run(const render_command::Group& command);
    void run(const render_command::Scissor& command);
    void run(const render_command::Stencil& command);
    GlProgram* programFor(const render_command::Draw& command, bool& alphaTest) const;
    bool bindTexture(Texture* texture, int unit);
    void applyBlend(int source, int destination);
    void pointAttributesAt(std::size_t firstVertex);

    Target screenTarget() const;
    Target& target() { return targets_.back(); }
    void applyTarget();
    void applyScissor();
    void applyStencil();
    void endGroupAt(const GroupMark& mark);

    std::uint64_t contextSerial_ = 0;
    TextureUploader textures_;
    ClipPainter clipPainter_;
    FrameStatistics statistics_;
    std::size_t lastFrameDrawCalls_ = 0;
    std::size_t lastFrameTriangles_ = 0;
    Colour4F clearColour_{0, 0, 0, 1};

    // The queue, and the vertex and index arrays its draws point into.
    std::vector<RenderCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;

    // Execution state.
    bool executing_ = false;
    unsigned screenFramebuffer_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::vector<Target> targets_;
    std::vector<GroupMark> groups_;
    MatrixStack projection_;
    MatrixStack modelView_;
    unsigned currentProgram_ = 0;
    Matrix4 programProjection_;
    Matrix4 programModelView_;
    int blendSource_ = -1;
    int blendDestination_ = -1;

    std::size_t drawCalls_ = 0;
    std::size_t materialChanges_ = 0;
    // Only compared, never followed: the texture and program state of the frame's last draw.
    const Texture* lastDrawTexture_ = nullptr;
    const ProgramState* lastDrawState_ = nullptr;
    bool drewThisFrame_ = false;
    std::size_t triangles_ = 0;
};

}  // namespace engine
