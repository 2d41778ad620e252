/*
 * Keeps a ring of captures of the queued nodes and paints them as a fading trail. `draw` decides
 * whether a frame captures, only paints or clears, and submits the work as render commands.
 * `onBegin` then points the drawing at the next slot of the ring on a capture frame, and `Render`,
 * called from the base class's `onEnd`, paints the ring over the target. `frameCounter` carries
 * the decision from `draw` to `onBegin`, and `nextSlot` links capturing with painting.
 */
#include "foundation/RemindShader.h"

#include <GLES2/gl2.h>

#include "engine/action/MakeAutoreleased.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Renderer.h"

namespace {

// The capture faded by the uniform "u_alpha" (premultiplied, so every channel fades).
const char* const trailFragmentShader = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_colour;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_alpha;
}
)";

constexpr float oldestAlpha = 0.3f;
constexpr float firstAlphaStep = 0.05f;
constexpr float alphaStepGrowth = 0.025f;

}  // namespace

RemindShader* RemindShader::create() {
    auto* node = new RemindShader();
    return engine::autoreleasedIfInitialised(node, node->init());
}

// Runs before the base destructor, while the context serial that `deleteTexture` compares is still
// there.
RemindShader::~RemindShader() { deleteTextures(); }

bool RemindShader::init() {
    if (!Node::init()) return false;
    program = nullptr;
    CreateFrameBuffer();
    // The base class's `init` is passed by, since it would build the grey program. As
    // `CreateFrameBuffer` is overridden too, the base's single `texture` stays 0 here.
    return buildProgram(engine::builtin_shaders::positionTextureColourNoMvpVertex, trailFragmentShader);
}

std::array<float, RemindShader::slotCount> RemindShader::trailAlphas() {
    std::array<float, slotCount> alphas{};
    float alpha = oldestAlpha, step = firstAlphaStep;
    // Gives 0.3, 0.35, 0.425, 0.525 and 0.65: the step grows by 0.025 each time, so the newest
    // captures stand out more.
    for (float& slot : alphas) {
        slot = alpha;
        alpha += step;
        step += alphaStepGrowth;
    }
    return alphas;
}

// --- Frame buffer ------------------------------------------------------------------------

void RemindShader::deleteTextures() {
    for (unsigned& name : textures) deleteTexture(name);
}

void RemindShader::CreateFrameBuffer() {
    GLint previous = 0;
    if (!generateFrameBuffer()) return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    oldFrameBuffer = previous;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    // The captures are made all together or not at all, so testing the first one is enough here
    // and in `clearTrail` and `Render`.
    if (textures[0] == 0) {
        for (unsigned& name : textures) {
            name = makeCaptureTexture();
            // A trail missing a capture would paint the missing one as black: it paints none.
            if (name == 0) {
                deleteTextures();
                break;
            }
            // New texture storage has undefined contents, so each capture is cleared before
            // `Render` can paint it.
            attachToFrameBuffer(name);
            clearToTransparent();
        }
    }
    attachToFrameBuffer(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFrameBuffer));
}

void RemindShader::clearTrail() {
    if (!hasFrameBuffer() || textures[0] == 0) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    for (unsigned name : textures) {
        attachToFrameBuffer(name);
        clearToTransparent();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// --- Drawing -----------------------------------------------------------------------------

void RemindShader::draw(engine::Renderer* renderer, const engine::AffineTransform& transform) {
    if (!hasQueuedNodes()) {
        if (renderer) {
            // The command holds a reference, so the node lives until the command has run.
            engine::Retained<RemindShader> self(this);
            renderer->submitCustom([self]() { self->clearTrail(); });
        }
        // The next frame with nodes captures at once.
        frameCounter = captureInterval - 1;
        return;
    }
    begin(renderer);
    // `onBegin` relies on its command running after this update, when 0 marks a capture frame.
    // After a frame without nodes the counter stands at 2, becomes 3 here and so captures at once.
    if (++frameCounter >= captureInterval) {
        visitQueuedNodes(renderer, transform);
        frameCounter = 0;
    }
    releaseQueuedNodes();
    end(renderer);
}

void RemindShader::onBegin() {
    if (!hasFrameBuffer()) return;
    engine::GlRenderer* gl = engine::GlRenderer::current();
    if (!gl) return;
    // Recorded on frames without a capture too, because `Render` binds this target on every frame
    // it paints.
    oldFrameBuffer = static_cast<int>(gl->getTargetFramebuffer());
    // Only a capture frame draws into the frame buffer; the others just paint the trail.
    if (frameCounter != 0 || textures[nextSlot] == 0) return;
    pushCaptureTarget();
    slotOffsets[nextSlot] = currentOffset;
    attachToFrameBuffer(textures[nextSlot]);
    // Moving on after the choice leaves `nextSlot` at the oldest capture, which is where `Render`
    // starts and which the next capture replaces.
    nextSlot = (nextSlot + 1) % slotCount;
    clearToTransparent();
}

void RemindShader::Render() {
    engine::GlRenderer* gl = engine::GlRenderer::current();
    if (!gl || !program || textures[0] == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFrameBuffer));
    if (!gl->useProgram(program.get())) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const int alphaLocation = program->getUniformLocation("u_alpha");
    const std::array<float, slotCount> alphas = trailAlphas();
    // From the oldest capture, in the next slot, round to the newest.
    for (int i = 0; i < slotCount; ++i) {
        // With `nextSlot` at 2 the order is 2, 3, 4, 0, 1, painted with the alphas from 0.3 up to
        // 0.65.
        const int slot = (nextSlot + i) % slotCount;
        program->setUniform(alphaLocation, engine::UniformValue::ofFloat(alphas[i]));
        paintCapture(textures[slot], -(slotOffsets[slot] - currentOffset));
    }
}
