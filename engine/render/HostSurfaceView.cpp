/*
 * Answers from EGL whether a context is current on the calling thread, and copies out the pixels
 * of the frame buffer bound at that moment.
 */
#include "engine/render/HostSurfaceView.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/render/FramebufferPixels.h"

namespace engine {

bool HostSurfaceView::hasGLContext() const { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

bool HostSurfaceView::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    if (!hasGLContext()) return false;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Fractions are cut off and anything below one pixel becomes 1, so 720.9 gives 720 and 0 gives
    // 1.
    width = static_cast<int>(std::max(1.0f, getFrameSize().width));
    height = static_cast<int>(std::max(1.0f, getFrameSize().height));
    rgba = readFramebufferPixels(static_cast<unsigned>(bound), width, height);
    return true;
}

}  // namespace engine
