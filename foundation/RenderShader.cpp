/*
 * Draws queued nodes into a texture of its own and paints that texture back over the target
 * through a shader. `push2Draw` fills the queue, and `draw` visits the nodes between two submitted
 * commands, `onBegin` and `onEnd`, then empties the queue. `onBegin` turns the drawing to the
 * frame buffer; `onEnd` turns it back and calls `Render`. Subclasses change the capturing and
 * painting by overriding these steps. GL names are used only while the context that made them is
 * current, which `contextSerial` tells.
 */
#include "foundation/RenderShader.h"

#include <GLES2/gl2.h>

#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace {

// The tinted capture as its luminance in all three channels, its alpha kept.
const char* const greyFragmentShader = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_colour;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 colour = v_colour * texture2D(u_texture, v_texCoord);
    float grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    gl_FragColor = vec4(grey, grey, grey, colour.a);
}
)";

// The size of the director's view in pixels when it draws with GL; zero otherwise.
engine::Size glFrameSize() {
    engine::View* view = engine::Director::getInstance()->getView();
    return view && view->hasGLContext() ? view->getFrameSize() : engine::Size();
}

// Forgets errors left by earlier GL calls, so the next check sees only its own.
void forgetEarlierGlErrors() {
    // The limit ends the loop even when GL goes on reporting errors, as it may without a usable
    // context.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

int boundFrameBuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

}  // namespace

RenderShader* RenderShader::create() {
    auto* node = new RenderShader();
    return engine::autoreleasedIfInitialised(node, node->init());
}

// The frame size is read once, here. Later captures and the pushed target keep it even if the view
// changes size.
RenderShader::RenderShader() : frameSize(glFrameSize()) {}

RenderShader::~RenderShader() {
    // Gives back the references of nodes that were queued but not drawn.
    releaseQueuedNodes();
    program = nullptr;
    // Frame buffer and texture are deleted only in the context that made them; in another one the
    // same numbers could name someone else's objects.
    if (hasFrameBuffer()) {
        GLuint name = frameBuffer;
        glDeleteFramebuffers(1, &name);
    }
    deleteTexture(texture);
    frameBuffer = 0;
}

bool RenderShader::init() {
    if (!Node::init()) return false;
    program = nullptr;
    CreateFrameBuffer();
    return buildProgram(engine::builtin_shaders::positionTextureColourNoMvpVertex, greyFragmentShader);
}

bool RenderShader::LoadByteArray(const char* vertexSource, const char* fragmentSource) {
    program = nullptr;
    CreateFrameBuffer();
    return buildProgram(vertexSource, fragmentSource);
}

bool RenderShader::buildProgram(const char* vertexSource, const char* fragmentSource) {
    // A null source is passed on as an empty one. The result is true whatever came of the build;
    // `Render` paints nothing while `program` is null.
    program =
        engine::GlProgram::createWithSource(vertexSource ? vertexSource : "", fragmentSource ? fragmentSource : "");
    return true;
}

// --- Frame buffer ------------------------------------------------------------------------

bool RenderShader::hasFrameBuffer() const {
    // A serial of 0 stands for no context, so two zeros do not count as a match.
    return frameBuffer != 0 && contextSerial != 0 && contextSerial == engine::GlContext::currentSerial();
}

bool RenderShader::generateFrameBuffer() {
    // Calling this again in the same context keeps the existing frame buffer. In a new context the
    // old names are dropped without being deleted, and a fresh one is made.
    if (hasFrameBuffer()) return true;
    const std::uint64_t serial = engine::GlContext::currentSerial();
    if (serial == 0) return false;
    // Names of another context went with it.
    frameBuffer = texture = 0;
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    if (name == 0) return false;
    frameBuffer = name;
    contextSerial = serial;
    return true;
}

unsigned RenderShader::makeCaptureTexture() const {
    GLint activeUnit = 0, boundTexture = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    // Unit 0 is selected before its binding is read, because the query answers for the active
    // unit. The restoring below goes the other way round: first the binding of unit 0, then the
    // active unit.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    forgetEarlierGlErrors();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // OpenGL ES 2.0 samples a texture whose sides are not powers of two only with clamped edges
    // and a filter without mipmaps, and a frame can have any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // the capture is cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(frameSize.width),
                 static_cast<GLsizei>(frameSize.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const bool allocated = glGetError() == GL_NO_ERROR;
    // The renderer keeps track of what it bound, so the binding goes back as it was.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glActiveTexture(static_cast<GLenum>(activeUnit));
    if (allocated) return name;
    engine::log("RenderShader: cannot make a capture of %g x %g pixels", frameSize.width, frameSize.height);
    glDeleteTextures(1, &name);
    return 0;
}

void RenderShader::attachToFrameBuffer(unsigned colourTexture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
}

void RenderShader::clearToTransparent() {
    // A clip or a stencil mask of the target must not keep parts of the capture from clearing.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderShader::deleteTexture(unsigned& name) const {
    // A name from another context is only forgotten. Either way it ends as 0, so a second call
    // does nothing.
    if (name != 0 && contextSerial != 0 && contextSerial == engine::GlContext::currentSerial()) {
        GLuint doomed = name;
        glDeleteTextures(1, &doomed);
    }
    name = 0;
}

void RenderShader::CreateFrameBuffer() {
    if (engine::GlContext::currentSerial() == 0) return;
    // The binding is remembered first and put back at the end, so making the buffer does not
    // redirect the drawing of others.
    oldFrameBuffer = boundFrameBuffer();
    if (!generateFrameBuffer()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    if (texture == 0) texture = makeCaptureTexture();
    if (texture != 0) {
        attachToFrameBuffer(texture);
        // A texture of zero width or height is made without a GL error, yet it leaves the frame
        // buffer incomplete, so a successful allocation is not proof enough.
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            engine::log("RenderShader: the capture frame buffer is incomplete (0x%x); it paints nothing", status);
            attachToFrameBuffer(0);
            deleteTexture(texture);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFrameBuffer));
}

// --- Queue -------------------------------------------------------------------------------

void RenderShader::push2Draw(engine::Node* node) {
    // A node pushed twice in a frame is retained once, which matches the single release in
    // `releaseQueuedNodes`.
    if (!node || !drawNodes.insert(node).second) return;
    node->retain();
}

void RenderShader::visitQueuedNodes(engine::Renderer* renderer, const engine::AffineTransform& transform) {
    // The set is ordered by pointer, so the nodes are visited in the order of their addresses and
    // not in the order they were pushed. Overlapping nodes cannot count on push order to decide
    // which lies on top.
    for (engine::Node* node : drawNodes) node->visit(renderer, transform);
}

void RenderShader::releaseQueuedNodes() {
    // The set is emptied first, so that a node released here cannot find itself queued.
    std::set<engine::Node*> drawn;
    drawn.swap(drawNodes);
    for (engine::Node* node : drawn) node->release();
}

// --- Drawing -----------------------------------------------------------------------------

void RenderShader::begin(engine::Renderer* renderer) {
    if (!renderer) return;
    renderer->beginGroup();
    // The command keeps a reference to this node until it has run, and calls `onBegin` virtually,
    // so a subclass's version is used.
    engine::Retained<RenderShader> self(this);
    renderer->submitCustom([self]() { self->onBegin(); });
}

void RenderShader::end(engine::Renderer* renderer) {
    if (!renderer) return;
    engine::Retained<RenderShader> self(this);
    // Submitted before the group closes, so the painting belongs to the same group as the
    // `onBegin` command and the nodes' own drawing.
    renderer->submitCustom([self]() { self->onEnd(); });
    renderer->endGroup();
}

void RenderShader::draw(engine::Renderer* renderer, const engine::AffineTransform& transform) {
    begin(renderer);
    visitQueuedNodes(renderer, transform);
    // Comes after the visit, because the queue's reference may be the last one that keeps a node
    // alive.
    releaseQueuedNodes();
    end(renderer);
}

void RenderShader::pushCaptureTarget() {
    engine::GlRenderer* gl = engine::GlRenderer::current();
    if (!gl) return;
    oldFrameBuffer = static_cast<int>(gl->getTargetFramebuffer());
    // The capture is drawn as the target before would have been, so it lies on it pixel for pixel.
    const engine::Matrix4 projection = gl->getProjectionStack().top();
    const engine::Matrix4 modelView = gl->getModelViewStack().top();
    gl->pushTarget(frameBuffer, static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    gl->getProjectionStack().load(projection);
    gl->getModelViewStack().load(modelView);
    // Tells `onEnd` that there is a target to pop. An `onBegin` that returns early leaves it
    // false, which keeps pushes and pops in pairs.
    targetPushed = true;
}

void RenderShader::onBegin() {
    // Without a frame buffer the target is left as it is, so the nodes are drawn straight to it,
    // and `onEnd` returns early in the same way.
    if (!hasFrameBuffer()) return;
    pushCaptureTarget();
    clearToTransparent();
}

void RenderShader::onEnd() {
    if (!hasFrameBuffer()) return;
    engine::GlRenderer* gl = engine::GlRenderer::current();
    if (!gl) return;
    // The pop must come before `Render`; otherwise the capture would be painted while it is still
    // the renderer's target.
    if (targetPushed) gl->popTarget();
    targetPushed = false;
    gl->resetViewport();
    Render();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFrameBuffer));
}

void RenderShader::Render() {
    engine::GlRenderer* gl = engine::GlRenderer::current();
    if (!gl || !program || texture == 0) return;
    // `oldFrameBuffer` is the target recorded at the beginning of the capture, so the picture
    // lands where the nodes would have been drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFrameBuffer));
    if (!gl->useProgram(program.get())) return;
    // The capture holds premultiplied colour, as the renderer blends.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    paintCapture(texture, engine::Point());
}

void RenderShader::paintCapture(unsigned captureTexture, const engine::Point& shift) const {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float left = shift.x, right = shift.x + visible.width;
    const float bottom = shift.y, top = shift.y + visible.height;
    // The corners run top left, top right, bottom left, bottom right, which a triangle strip joins
    // into two triangles. Texture row 1 goes with the top edge, because a frame buffer's rows
    // count from the bottom; swapping them would turn the capture upside down. With a visible size
    // of 960 × 640 and a shift of (10, 0) the quad spans x from 10 to 970 and y from 0 to 640.
    const GLfloat positions[] = {left, top, right, top, left, bottom, right, bottom};
    const GLfloat texCoords[] = {0, 1, 1, 1, 0, 0, 1, 0};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, captureTexture);
    // With no buffer bound, the attribute pointers below are read as addresses in memory; with one
    // bound they would be taken as offsets into it. The local arrays live long enough, as
    // `glDrawArrays` reads them before it returns.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(engine::GlProgram::positionLocation);
    glEnableVertexAttribArray(engine::GlProgram::texCoordLocation);
    glVertexAttribPointer(engine::GlProgram::positionLocation, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(engine::GlProgram::texCoordLocation, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    // The vertices carry no colour of their own: every one is opaque white, so the capture keeps
    // its colour instead of being multiplied by the attribute's default of black.
    glDisableVertexAttribArray(engine::GlProgram::colourLocation);
    glVertexAttrib4f(engine::GlProgram::colourLocation, 1, 1, 1, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
