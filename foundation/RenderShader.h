#pragma once

#include <cstdint>
#include <set>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/render/GlProgram.h"
#include "engine/scene/Node.h"

namespace engine {
class Renderer;
}

// An effect node that draws chosen nodes a second time, off the screen, into a frame buffer of
// the view's size, and then paints that capture over the screen in grey.
//
// Nodes are queued for one frame with `push2Draw`; the node's next `draw` visits them (as if they
// were its children) between two commands of the renderer's queue: the first makes the frame
// buffer the target, the second goes back to the screen and paints the capture through the
// node's own program over the visible area. The frame buffer and its texture are made by `init`
// in the GL context current then; headless, or when they cannot be made, the node paints
// nothing and only lets go of the queued nodes.
class RenderShader : public engine::Node {
public:
    // A new auto-released grey highlight; null when `init` fails.
    static RenderShader* create();
    ~RenderShader() override;

    // Makes the frame buffer and builds the grey program over the standard vertex shader.
    bool init() override;
    // The same as `init` with the given shader sources; true.
    virtual bool LoadByteArray(const char* vertexSource, const char* fragmentSource);
    // Run by the renderer before the queued nodes: makes the frame buffer the target, cleared.
    virtual void onBegin();
    // Run by the renderer after them: goes back to the previous target and paints the capture.
    virtual void onEnd();
    // Paints the capture over the visible area of the target bound now.
    virtual void Render();
    // Makes the frame buffer and its colour texture in the current GL context, unless made.
    virtual void CreateFrameBuffer();

    // Asks for the node to be drawn in the next frame; null and nodes already queued are ignored.
    // A queued node is retained until it has been drawn.
    void push2Draw(engine::Node* node);
    // Opens the render group the queued nodes are drawn in, with `onBegin` first.
    void begin(engine::Renderer* renderer);
    // Closes it, with `onEnd` last.
    void end(engine::Renderer* renderer);
    // Draws the queued nodes through the frame buffer and lets go of them.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override;

    // The GL names made by `CreateFrameBuffer`; 0 while there are none.
    unsigned getFrameBuffer() const { return frameBuffer; }
    unsigned getTexture() const { return texture; }
    // The program that paints the capture; null before `init`.
    engine::GlProgram* getProgram() const { return program.get(); }
    // The view's frame size in pixels when the node was made; zero without a GL view.
    const engine::Size& getFrameSize() const { return frameSize; }
    // The number of nodes waiting for the next frame.
    std::size_t getQueuedNodeCount() const { return drawNodes.size(); }

    std::string typeName() const override { return "RenderShader"; }

protected:
    RenderShader();

    // Replaces the program by one of the two sources; true.
    bool buildProgram(const char* vertexSource, const char* fragmentSource);
    // True when the frame buffer exists in the GL context current now.
    bool hasFrameBuffer() const;
    // Generates the frame buffer in the current context unless there is one; false when there
    // is no context or generation gave no name.
    bool generateFrameBuffer();
    // A texture of the frame size for captures, on texture unit 0, linear and clamped, without
    // pixels; 0 (nothing left behind) when its image cannot be allocated.
    unsigned makeCaptureTexture() const;
    // Attaches a texture as the colour of the frame buffer, which must be bound.
    static void attachToFrameBuffer(unsigned colourTexture);
    // Clears the bound frame buffer to transparent black.
    static void clearToTransparent();
    // Deletes a texture of this node's context, if it is one, and sets its name to 0.
    void deleteTexture(unsigned& name) const;
    // While the renderer runs: makes the frame buffer the renderer's target with the matrices in
    // force kept, remembering the target before it in `oldFrameBuffer`.
    void pushCaptureTarget();
    // Draws the capture texture over the visible area, moved by `shift` points.
    void paintCapture(unsigned captureTexture, const engine::Point& shift) const;
    // Visits the queued nodes with the renderer and transform of this node's draw.
    void visitQueuedNodes(engine::Renderer* renderer, const engine::AffineTransform& transform);
    // Lets go of the queued nodes and empties the queue.
    void releaseQueuedNodes();
    // True when something was queued for this frame.
    bool hasQueuedNodes() const { return !drawNodes.empty(); }

    unsigned frameBuffer = 0;
    unsigned texture = 0;
    engine::Retained<engine::GlProgram> program;
    int oldFrameBuffer = 0;
    std::set<engine::Node*> drawNodes;
    engine::Size frameSize;
    // The GL context the names above belong to; 0 while there are none.
    std::uint64_t contextSerial = 0;
    // True from `pushCaptureTarget` until `onEnd` has gone back to the target before.
    bool targetPushed = false;
};
