/*
 * Makes an OpenGL ES 2 context that has no EGL surface and gives it a frame buffer object to draw
 * into instead. The factory opens the shared display, creates the context, makes it current, pins
 * the driver's modules and then builds the frame buffer; a failure at a checked step gives null. A
 * resize rebuilds the frame buffer within the same context, while closing frees both and leaves
 * the display open for later views.
 */
#include "engine/render/OffscreenView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/GraphicsDriverPin.h"

namespace engine {
namespace {

// The surfaceless display, opened on first use and kept for the process: terminating it would
// unload the driver while views of other tests may still come.
EGLDisplay surfacelessDisplay() {
    // The initialiser runs once, on the first call, and its result is kept even when it is
    // EGL_NO_DISPLAY, so a failed opening is not tried again.
    static EGLDisplay display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            log("OffscreenView: EGL has no platform displays");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
            log("OffscreenView: no surfaceless EGL display (0x%x)", eglGetError());
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

EGLContext createContext(EGLDisplay display) {
    // The bound API decides which kind of context eglCreateContext makes, so it has to be chosen
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return EGL_NO_CONTEXT;
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // Without surfaces the context needs no configuration.
    return eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
}

}  // namespace

std::unique_ptr<OffscreenView> OffscreenView::create(const std::string& title, const Size& frameSize,
                                                     const ContextAttributes& attributes) {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    EGLContext context = createContext(display);
    if (context == EGL_NO_CONTEXT) {
        log("OffscreenView: no OpenGL ES 2 context (0x%x)", eglGetError());
        return nullptr;
    }
    std::unique_ptr<OffscreenView> view(new OffscreenView(title, frameSize, attributes));
    // The view owns the context from here on, so the failing returns below destroy it through the
    // destructor.
    view->context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        log("OffscreenView: cannot make the context current (0x%x)", eglGetError());
        return nullptr;
    }
    // Pinning finds only modules that are already loaded, so it waits until the context has
    // brought the driver in.
    pinGraphicsDriverModules();
    if (!view->makeFramebuffer()) return nullptr;
    return view;
}

OffscreenView::~OffscreenView() { close(); }

void OffscreenView::swapBuffers() {
    if (context_) glFinish();
}

void OffscreenView::close() {
    if (!context_) return;
    EGLDisplay display = surfacelessDisplay();
    // Frame buffer and renderbuffer names belong to a context, so this one must be current while
    // they are deleted. It is released before it is destroyed because EGL puts off destroying a
    // context that is still current. Clearing the pointer makes a second close, such as the
    // destructor's, return at once.
    makeCurrent();
    deleteFramebuffer();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    context_ = nullptr;
}

void OffscreenView::makeCurrent() const {
    if (!context_) return;
    eglMakeCurrent(surfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenView::setFrameSize(const Size& size) {
    // The base class takes the size first because makeFramebuffer reads it back through
    // getFrameSize. On a closed view only that size changes.
    View::setFrameSize(size);
    if (!context_) return;
    makeCurrent();
    deleteFramebuffer();
    makeFramebuffer();
}

bool OffscreenView::makeFramebuffer() {
    // Cuts off fractions and keeps at least one pixel a side, so a size of 0 × 0 still gets 1 × 1
    // storage.
    auto width = static_cast<GLsizei>(std::max(1.0f, getFrameSize().width));
    auto height = static_cast<GLsizei>(std::max(1.0f, getFrameSize().height));
    GLuint names[2] = {0, 0};
    glGenRenderbuffers(2, names);
    colourBuffer_ = names[0];
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    framebuffer_ = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    // Asking for either depth or stencil gives both, since one packed buffer of 24 depth and 8
    // stencil bits serves the two attachments. Otherwise the second name is given back and the
    // field stays 0.
    if (attributes_.depth > 0 || attributes_.stencil > 0) {
        depthStencilBuffer_ = names[1];
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
    } else {
        glDeleteRenderbuffers(1, &names[1]);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("OffscreenView: the frame buffer is incomplete (0x%x)", status);
        return false;
    }
    // A context first made current without a surface starts with an empty viewport, and after a
    // resize it would still have the old size.
    glViewport(0, 0, width, height);
    // New renderbuffer storage has undefined contents, so the colour starts as opaque black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void OffscreenView::deleteFramebuffer() {
    GLuint framebuffer = framebuffer_;
    GLuint buffers[2] = {colourBuffer_, depthStencilBuffer_};
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    for (GLuint buffer : buffers) {
        if (buffer) glDeleteRenderbuffers(1, &buffer);
    }
    // Zero stands for no buffer, so deleting again before a rebuild does nothing.
    framebuffer_ = colourBuffer_ = depthStencilBuffer_ = 0;
}

bool OffscreenView::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    if (!context_) return false;
    width = static_cast<int>(std::max(1.0f, getFrameSize().width));
    height = static_cast<int>(std::max(1.0f, getFrameSize().height));
    rgba = readFramebufferPixels(framebuffer_, width, height);
    return true;
}

}  // namespace engine
