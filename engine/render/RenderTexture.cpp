/*
 * Drawing calls here only put commands on the renderer's queue; the GL work happens later, when
 * the renderer runs them. The first command run makes the frame buffer around the texture, and a
 * changed context serial makes a new one. Both ways of reading back end in readPixels: newImage
 * first runs draws that still wait, while saveToFile queues the write behind them. Without a
 * current GL renderer nothing is queued, and newImage gives a transparent picture.
 */
#include "engine/render/RenderTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Each side is widened before multiplying, so the product is not worked out in int. 2 x 3 pixels
// give 24 zero bytes.
std::vector<std::uint8_t> transparentPixels(int width, int height) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, Texture::PixelFormat format, DepthStencil depthStencil) {
    auto* texture = new RenderTexture();
    return autoreleasedIfInitialised(texture, texture->initWithSize(width, height, format, depthStencil));
}

// The format argument is unnamed and has no effect: the pixels are RGBA whichever format is asked
// for.
bool RenderTexture::initWithSize(int width, int height, Texture::PixelFormat, DepthStencil depthStencil) {
    if (!Node::init()) return false;
    // Tested before anything is stored or allocated, so a refused size leaves width_ and height_
    // at 0. Sides of exactly 1 and Image::maxSide pass.
    if (width < 1 || height < 1 || width > Image::maxSide || height > Image::maxSide) {
        log("RenderTexture: cannot make a texture of %d x %d pixels", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    depthStencil_ = depthStencil;
    Image blank;
    // What is drawn into it is premultiplied, as the renderer blends.
    if (!blank.initWithRgbaData(transparentPixels(width, height), width, height, true)) return false;
    texture_ = Texture::createWithImage(std::move(blank));
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!texture_ || !sprite_) return false;
    // The texture's rows run bottom-up, so the sprite turns them upright.
    sprite_->setFlippedY(true);
    sprite_->setPosition(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

// Queued commands hold a reference to the render texture, so this cannot run while one of them
// still waits.
RenderTexture::~RenderTexture() { deleteFramebuffer(); }

// Null when there is no director, when its renderer is not a GlRenderer, or when that one is not
// current. Asking for the existing instance avoids making a director as a side effect.
GlRenderer* RenderTexture::glRenderer() const {
    Director* director = Director::existingInstance();
    GlRenderer* renderer = director ? dynamic_cast<GlRenderer*>(director->getRenderer()) : nullptr;
    return renderer && renderer == GlRenderer::current() ? renderer : nullptr;
}

// --- Drawing -----------------------------------------------------------------------------

void RenderTexture::begin() { queueBegin(false, Colour4F(), 1, 0); }

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    queueBegin(true, Colour4F(red, green, blue, alpha), 1, 0);
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha, float depth, int stencil) {
    queueBegin(true, Colour4F(red, green, blue, alpha), depth, stencil);
}

void RenderTexture::queueBegin(bool clear, const Colour4F& colour, float depth, int stencil) {
    if (began_) log("RenderTexture: begin while drawing into it already");
    // Set before the renderer is looked up, so begin and end pair up headless too.
    began_ = true;
    GlRenderer* renderer = glRenderer();
    if (!renderer) return;
    // end() closes this group after queuing the pop, so the push, the nodes' drawing and the pop
    // all lie inside it.
    renderer->beginGroup();
    Retained<RenderTexture> self(this);
    renderer->submitCustom([self, clear, colour, depth, stencil]() {
        // The renderer is looked up again when the command runs, so the lambda holds no renderer
        // pointer that could go stale.
        if (GlRenderer* gl = GlRenderer::current()) self->bindForDrawing(*gl, clear, colour, depth, stencil);
    });
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    if (!began_) log("RenderTexture: drawing a node without begin");
    // The visit happens during this call, which places the node's commands between the push from
    // begin and the pop from end. Headless the node is still visited, with a null renderer.
    node->visit(glRenderer(), AffineTransform::identity());
}

void RenderTexture::end() {
    if (!began_) {
        log("RenderTexture: end without begin");
        return;
    }
    began_ = false;
    GlRenderer* renderer = glRenderer();
    if (!renderer) return;
    // Counted at end, not at begin, so an open pair is not yet pending. The command below takes
    // the count down again, even if no renderer is current by then.
    ++pendingDraws_;
    Retained<RenderTexture> self(this);
    renderer->submitCustom([self]() {
        if (GlRenderer* gl = GlRenderer::current()) gl->popTarget();
        --self->pendingDraws_;
    });
    renderer->endGroup();
}

void RenderTexture::clear(float red, float green, float blue, float alpha) {
    beginWithClear(red, green, blue, alpha);
    end();
}

void RenderTexture::draw(Renderer* renderer, const AffineTransform& transform) {
    // The sprite is not added as a child, so it is visited from here with the transform this node
    // was given.
    if (sprite_) sprite_->visit(renderer, transform);
}

void RenderTexture::bindForDrawing(GlRenderer& renderer, bool clear, const Colour4F& colour, float depth, int stencil) {
    if (!makeFramebuffer(renderer)) {
        // A target is pushed on failure too, because the command queued by end pops one either
        // way.
        renderer.pushDiscardingTarget(width_, height_);
        return;
    }
    renderer.pushTarget(framebuffer_, width_, height_);
    if (!clear) return;
    // glClear obeys the write masks, so whatever earlier drawing switched off must be opened first
    // or parts of the buffers would keep their old contents.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClearDepthf(depth);
    glClearStencil(stencil);
    GLbitfield buffers = GL_COLOR_BUFFER_BIT;
    if (depthStencil_ == DepthStencil::Depth24Stencil8) buffers |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glClear(buffers);
}

// --- Frame buffer ------------------------------------------------------------------------

bool RenderTexture::makeFramebuffer(GlRenderer& renderer) {
    std::uint64_t serial = renderer.getContextSerial();
    if (framebuffer_ != 0 && contextSerial_ == serial) return true;
    // Names of an earlier context went with it.
    framebuffer_ = depthStencilBuffer_ = 0;
    // On 0 the frame buffer's name stays 0, so the next begin command tries again.
    unsigned colour = renderer.getTextureUploader().prepare(texture_.get());
    if (colour == 0) return false;
    GLint previous = 0;
    // The binding found here is put back below, so making the frame buffer does not change the
    // target in use.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The sprite's own texture is the colour attachment, so what is drawn shows up there without a
    // copy.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    GLuint depthStencil = 0;
    if (depthStencil_ == DepthStencil::Depth24Stencil8) {
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
        // One packed buffer serves both attachment points, 24 bits of depth and 8 of stencil a
        // pixel.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    }
    // This reports on the frame buffer bound now, so it has to come before the old binding
    // returns.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Stored before the status is judged, since deleteFramebuffer works from these fields when the
    // buffer is incomplete.
    framebuffer_ = framebuffer;
    depthStencilBuffer_ = depthStencil;
    contextSerial_ = serial;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: the frame buffer of %d x %d pixels is incomplete (0x%x); it draws nothing", width_, height_,
            status);
        deleteFramebuffer();
        return false;
    }
    return true;
}

void RenderTexture::deleteFramebuffer() {
    // Names are deleted only in the context that made them; in another one the same numbers could
    // belong to other objects. The fields are reset either way, so a second call does nothing.
    if (contextSerial_ != 0 && contextSerial_ == GlContext::currentSerial()) {
        GLuint framebuffer = framebuffer_, depthStencil = depthStencilBuffer_;
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    }
    framebuffer_ = depthStencilBuffer_ = 0;
    contextSerial_ = 0;
}

// --- Reading back ------------------------------------------------------------------------

Image RenderTexture::newImage() {
    GlRenderer* renderer = glRenderer();
    if (!renderer) return transparentImage();
    // Called from inside a running command, this does not start the queue again; the picture then
    // shows only what has been drawn so far.
    if (pendingDraws_ > 0 && !renderer->isExecuting()) renderer->executeQueuedCommands();
    return readPixels();
}

Image RenderTexture::readPixels() const {
    // Also the answer before the first begin command has run, when there is no frame buffer yet.
    if (framebuffer_ == 0 || contextSerial_ != GlContext::currentSerial()) return transparentImage();
    std::vector<std::uint8_t> pixels = readFramebufferPixels(framebuffer_, width_, height_);
    Image picture;
    picture.initWithRgbaData(std::move(pixels), width_, height_, true);
    return picture;
}

Image RenderTexture::transparentImage() const {
    Image picture;
    picture.initWithRgbaData(transparentPixels(width_, height_), width_, height_, true);
    return picture;
}

bool RenderTexture::saveToFile(const std::string& fileName, SaveCallback callback) {
    if (fileName.empty()) {
        log("RenderTexture: cannot save under an empty name");
        return false;
    }
    std::string fullPath = FileUtility::getInstance()->getWritablePath() + fileName;
    GlRenderer* renderer = glRenderer();
    if (!renderer) {
        writeFile(fullPath, callback);
        return true;
    }
    Retained<RenderTexture> self(this);
    // The path and callback are captured by value because the command outlives this call. The true
    // returned below means the write was queued, not that it succeeded.
    renderer->submitCustom([self, fullPath, callback]() { self->writeFile(fullPath, callback); });
    return true;
}

void RenderTexture::writeFile(const std::string& fullPath, const SaveCallback& callback) {
    bool saved = readPixels().saveToPngFile(fullPath);
    if (!callback) return;
    // The callback may drop the last outside reference, and a write made at once has no queued
    // command holding one.
    KeepAlive keep(this);
    callback(this, saved, fullPath);
}

}  // namespace engine
