#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class GlRenderer;
class Sprite;

// A node that nodes are drawn into off the screen: a texture of RGBA8888 pixels with a depth and
// stencil buffer, and a sprite that shows the result when the render texture itself is visited.
//
// Drawing into it goes through the renderer's queue like any drawing: `begin` (or
// `beginWithClear`), `drawNode` for each node, `end`. The pixels are there once the renderer has
// run those commands (at the end of the frame, or at `Renderer::executeQueuedCommands`);
// `newImage` runs them first when they are still waiting. Saving is queued the same way, so the
// completion runs when the renderer reaches it and sees the drawing queued before it.
//
// Headless (no GL renderer installed) a render texture keeps its size, draws nothing, reads back
// as transparent black and saves a transparent PNG of its size at once, so game logic that saves
// pictures can be tested everywhere.
class RenderTexture : public Node {
public:
    // Whether the texture gets a depth and stencil buffer (stencil clips need one).
    enum class DepthStencil { None, Depth24Stencil8 };
    // Receives the render texture, whether the file was written and the file's full path.
    using SaveCallback = std::function<void(RenderTexture* texture, bool saved, const std::string& fullPath)>;

    // A new auto-released render texture of width × height pixels; null for a size below one
    // pixel or above the largest picture side.
    static RenderTexture* create(int width, int height, Texture::PixelFormat format = Texture::PixelFormat::RGBA8888,
                                 DepthStencil depthStencil = DepthStencil::Depth24Stencil8);
    bool initWithSize(int width, int height, Texture::PixelFormat format, DepthStencil depthStencil);
    ~RenderTexture() override;
    std::string typeName() const override { return "RenderTexture"; }

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The texture drawn into (its rows run bottom-up, as GL draws them).
    Texture* getTexture() const { return texture_.get(); }
    // The sprite that shows the result, upright, centred in the render texture's content.
    Sprite* getSprite() const { return sprite_.get(); }

    // Starts drawing into the texture, keeping what it holds.
    void begin();
    // Starts drawing into the texture after clearing it to the colour (0 to 1 each).
    void beginWithClear(float red, float green, float blue, float alpha);
    // The same, clearing the depth buffer to `depth` and the stencil buffer to `stencil` as well.
    void beginWithClear(float red, float green, float blue, float alpha, float depth, int stencil);
    // Draws a node into the texture as if the texture were its parent: with its own position,
    // anchor, scale and rotation, from the texture's lower-left corner.
    void drawNode(Node* node);
    // Ends drawing into the texture.
    void end();
    // Clears the texture to a colour (a begin with clear and an end).
    void clear(float red, float green, float blue, float alpha);

    // The texture's picture, upright (rows from the top) and premultiplied; the queued drawing
    // runs first when it is still waiting. Transparent black headless.
    Image newImage();
    // Writes the picture as a PNG into the file utility's writable folder under `fileName`,
    // once the renderer reaches the command (at once headless), then calls `callback` with the
    // result and the full path, whether or not the write succeeded. False only when the name is
    // empty (nothing is queued then and the callback is not called).
    bool saveToFile(const std::string& fileName, SaveCallback callback = {});

    // Draws the result through the sprite.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    RenderTexture() = default;

private:
    GlRenderer* glRenderer() const;
    void queueBegin(bool clear, const Colour4F& colour, float depth, int stencil);
    // GL only, while the renderer runs the commands.
    void bindForDrawing(GlRenderer& renderer, bool clear, const Colour4F& colour, float depth, int stencil);
    bool makeFramebuffer(GlRenderer& renderer);
    void deleteFramebuffer();
    Image readPixels() const;
    Image transparentImage() const;
    void writeFile(const std::string& fullPath, const SaveCallback& callback);

    int width_ = 0;
    int height_ = 0;
    DepthStencil depthStencil_ = DepthStencil::Depth24Stencil8;
    Retained<Texture> texture_;
    Retained<Sprite> sprite_;
    unsigned framebuffer_ = 0;
    unsigned depthStencilBuffer_ = 0;
    std::uint64_t contextSerial_ = 0;
    // Begin/end pairs queued and not yet run.
    int pendingDraws_ = 0;
    bool began_ = false;
};

}  // namespace engine
