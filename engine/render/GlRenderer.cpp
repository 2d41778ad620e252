/*
 * Collects quads, triangles, clips and custom functions as a queue of commands and later plays it
 * back as GL calls. Submitting transforms the vertices on the CPU and merges neighbours of equal
 * material into one Draw; executeQueuedCommands then uploads all geometry at once and runs the
 * commands in order. While they run, targets_ is a stack whose top entry decides frame buffer,
 * viewport, scissor and stencil, and the apply methods copy that entry to GL. Program, blend and
 * texture bindings are cached, so GL calls made elsewhere must be followed by invalidateState.
 */
#include "engine/render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace engine {
namespace {

// Set by the latest constructor. The destructor clears it only if it still points to the dying
// renderer, so a replacement made earlier stays current.
GlRenderer* currentRenderer = nullptr;

// Indices are 16 bits wide and count from the first vertex of their draw.
constexpr std::size_t maxVerticesPerDraw = 65536;
// GL guarantees eight stencil bits at most; one nested stencil clip takes one.
constexpr std::size_t maxStencilLevels = 8;

// While a buffer is bound, GL reads the pointer arguments of attribute and draw calls as byte
// offsets into it.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Rectangles that do not meet give a size of zero, never a negative one: 0 to 10 against 20 to 30
// has left 20 and right 10, and the width is held at 0. As a scissor, that lets nothing through.
Rect intersection(const Rect& a, const Rect& b) {
    float left = std::max(a.minX(), b.minX());
    float bottom = std::max(a.minY(), b.minY());
    float right = std::min(a.maxX(), b.maxX());
    float top = std::min(a.maxY(), b.maxY());
    return Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

// The whole pixels a rectangle covers, its edges rounded to the nearest pixel edge.
void pixelBox(const Rect& r, GLint& x, GLint& y, GLsizei& width, GLsizei& height) {
    // Both edges are rounded, not the width, so neighbouring boxes share an edge without gap or
    // overlap. From 10.4 to 20.6 gives x 10 and width 11, though the width of 10.2 alone would
    // round to 10.
    x = static_cast<GLint>(std::lround(r.minX()));
    y = static_cast<GLint>(std::lround(r.minY()));
    width = static_cast<GLsizei>(std::max(0L, std::lround(r.maxX()) - x));
    height = static_cast<GLsizei>(std::max(0L, std::lround(r.maxY()) - y));
}

View* directorView() {
    Director* director = Director::existingInstance();
    return director ? director->getView() : nullptr;
}

}  // namespace

// The GL context must be current before construction: the initialisers already issue its serial,
// which textures_ is built with, and the body creates buffers.
GlRenderer::GlRenderer() : contextSerial_(GlContext::begin()), textures_(contextSerial_) {
    currentRenderer = this;
    ClippingNode::setPainter(&clipPainter_);
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    GLint framebuffer = 0;
    // The window's frame buffer is not 0 on every platform, so whatever is bound now is taken as
    // the screen. beginFrame asks again.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    screenFramebuffer_ = static_cast<unsigned>(framebuffer);
}

GlRenderer::~GlRenderer() {
    // What the queue holds may own GL objects of this context; they go while it is current.
    commands_.clear();
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    if (currentRenderer == this) currentRenderer = nullptr;
    // A newer renderer may have installed its own painter by now, and that one is left in place.
    if (ClippingNode::getPainter() == &clipPainter_) ClippingNode::setPainter(nullptr);
    // Comes after the queue is cleared, because GL objects delete their names only while their
    // serial is the current one.
    GlContext::end(contextSerial_);
}

GlRenderer* GlRenderer::current() { return currentRenderer; }

// --- Frame -------------------------------------------------------------------------------

void GlRenderer::beginFrame() {
    // The totals are set aside before the reset because the statistics line is itself part of the
    // frame being counted, so it can show only the finished one.
    lastFrameDrawCalls_ = drawCalls_;
    lastFrameTriangles_ = triangles_;
    drawCalls_ = 0;
    materialChanges_ = 0;
    lastDrawTexture_ = nullptr;
    lastDrawState_ = nullptr;
    drewThisFrame_ = false;
    triangles_ = 0;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    screenFramebuffer_ = static_cast<unsigned>(framebuffer);
    // The clear is queued like any draw and takes effect in queue order, so draws meant for this
    // frame must be submitted after beginFrame.
    commands_.emplace_back(render_command::ClearScreen{clearColour_});
}

void GlRenderer::endFrame() {
    Director* director = Director::existingInstance();
    if (director && director->isDisplayStats())
        statistics_.draw(*this, director->getDeltaTime(), lastFrameDrawCalls_, lastFrameTriangles_);
    executeQueuedCommands();
}

void GlRenderer::executeQueuedCommands() {
    // A command that asks for the queue to run while it runs is already being served.
    if (executing_ || commands_.empty()) return;
    executing_ = true;
    std::vector<RenderCommand> commands;
    // Commands may submit more while they run. The swap keeps the vector being looped over from
    // changing; the new commands wait in commands_ for the next call.
    commands.swap(commands_);
    startExecution();
    for (RenderCommand& command : commands) std::visit([this](auto& c) { run(c); }, command);
    finishExecution();
    executing_ = false;
}

// --- Submission --------------------------------------------------------------------------

ProgramState* GlRenderer::resolveState(RefCounted* object) const {
    if (!object) return nullptr;
    // Materials carry the state as a plain RefCounted, so its type is checked here; an object of
    // another type counts as no state.
    auto* state = dynamic_cast<ProgramState*>(object);
    // A program that cannot be built leaves the node to the default program.
    if (!state || !state->getProgram() || !state->getProgram()->prepare()) return nullptr;
    return state;
}

// Returns the Draw to append to: the last command if it matches and has room, otherwise a new one.
// Only the last command is considered, so a clip, group or custom function in between ends the
// merging and the drawing order is kept.
render_command::Draw& GlRenderer::openRun(const Material& material, ProgramState* state, std::size_t vertices) {
    if (!commands_.empty()) {
        auto* last = std::get_if<render_command::Draw>(&commands_.back());
        // The vertex limit keeps indices within 16 bits: 16384 quads fill a run with 65536
        // vertices, the last at index 65535, and the next quad opens a new run.
        if (last && last->texture.get() == material.texture && last->state.get() == state &&
            last->blendSource == material.blendSource && last->blendDestination == material.blendDestination &&
            last->vertexCount + vertices <= maxVerticesPerDraw)
            return *last;
    }
    render_command::Draw run;
    run.texture = material.texture;
    run.state = state;
    run.blendSource = material.blendSource;
    run.blendDestination = material.blendDestination;
    // Taken before the caller appends anything, so both mark where the run begins in the arrays
    // shared by all runs.
    run.firstVertex = vertices_.size();
    run.firstIndex = indices_.size();
    commands_.emplace_back(std::move(run));
    // The reference holds only until the next command is queued, since the vector may then move
    // its elements.
    return std::get<render_command::Draw>(commands_.back());
}

void GlRenderer::appendVertex(const RenderVertex& vertex, const AffineTransform& t) {
    const Point& p = vertex.position;
    // Transforming here lets quads with different transforms share one draw call. With a = 2, c =
    // 0 and tx = 10, x = 3 becomes 16.
    vertices_.push_back({t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty, vertex.u, vertex.v,
                         vertex.colour.r, vertex.colour.g, vertex.colour.b, vertex.colour.a});
}

void GlRenderer::submitQuads(const Material& material, const RenderQuad* quads, std::size_t count,
                             const AffineTransform& transform) {
    if (!quads || count == 0) return;
    ProgramState* state = resolveState(material.programState);
    for (std::size_t i = 0; i < count; ++i) {
        // Asked for again with every quad, so a batch larger than one run can hold is split
        // between quads.
        render_command::Draw& run = openRun(material, state, 4);
        auto base = static_cast<std::uint16_t>(run.vertexCount);
        const RenderQuad& quad = quads[i];
        appendVertex(quad.bottomLeft, transform);
        appendVertex(quad.bottomRight, transform);
        appendVertex(quad.topLeft, transform);
        appendVertex(quad.topRight, transform);
        // Both triangles share the diagonal from bottom right to top left. The second quad of a
        // run has base 4 and gives 4, 5, 6, 5, 7, 6.
        for (std::uint16_t corner : {0, 1, 2, 1, 3, 2}) indices_.push_back(static_cast<std::uint16_t>(base + corner));
        run.vertexCount += 4;
        run.indexCount += 6;
    }
}

void GlRenderer::submitTriangles(const Material& material, const RenderVertex* vertices, std::size_t count,
                                 const AffineTransform& transform) {
    if (!vertices) return;
    ProgramState* state = resolveState(material.programState);
    // Vertices left over at the end are dropped: a count of 7 gives two triangles.
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        render_command::Draw& run = openRun(material, state, 3);
        auto base = static_cast<std::uint16_t>(run.vertexCount);
        for (std::uint16_t corner = 0; corner < 3; ++corner) {
            appendVertex(vertices[i + corner], transform);
            indices_.push_back(static_cast<std::uint16_t>(base + corner));
        }
        run.vertexCount += 3;
        run.indexCount += 3;
    }
}

// The function is called when the queue runs, not here, so whatever it refers to must live until
// then.
void GlRenderer::submitCustom(std::function<void()> command) {
    commands_.emplace_back(render_command::Custom{std::move(command)});
}

void GlRenderer::beginGroup() { commands_.emplace_back(render_command::Group{true}); }
void GlRenderer::endGroup() { commands_.emplace_back(render_command::Group{false}); }

void GlRenderer::beginScissorClip(const Rect& area) { commands_.emplace_back(render_command::Scissor{true, area}); }
void GlRenderer::endScissorClip() { commands_.emplace_back(render_command::Scissor{false, Rect()}); }

// A stencil clip takes a fixed order: this call, the mask's draws, useStencilClip, the content's
// draws, endStencilClip. The draws between the calls get their meaning from the step before them.
void GlRenderer::beginStencilClip(float alphaThreshold, bool inverted) {
    commands_.emplace_back(render_command::Stencil{render_command::Stencil::Step::MarkArea, alphaThreshold, inverted});
}

void GlRenderer::useStencilClip() {
    // The last two values are not read in this step; the level keeps those given when it began.
    commands_.emplace_back(render_command::Stencil{render_command::Stencil::Step::ClipContent, 1, false});
}

void GlRenderer::endStencilClip() {
    commands_.emplace_back(render_command::Stencil{render_command::Stencil::Step::End, 1, false});
}

// --- Execution ---------------------------------------------------------------------------

GlRenderer::Target GlRenderer::screenTarget() const {
    Target screen;
    screen.framebuffer = screenFramebuffer_;
    if (View* view = directorView()) {
        screen.viewport = view->getViewport();
        screen.pixelsPerPointX = view->getScaleX();
        screen.pixelsPerPointY = view->getScaleY();
    }
    return screen;
}

void GlRenderer::startExecution() {
    // The stack must hold the screen before anything else here runs, since target() and the apply
    // methods read its top entry.
    targets_.assign(1, screenTarget());
    groups_.clear();
    // Vertices are in design units, so the projection spans the design size while the viewport
    // does the scaling to pixels. Without a view, one unit is one pixel of the viewport.
    Size design = directorView() ? directorView()->getDesignResolutionSize() : target().viewport.size;
    projection_.reset();
    // An orthographic matrix divides by width and height, so an empty size keeps the reset matrix.
    if (design.width > 0 && design.height > 0)
        projection_.load(Matrix4::orthographic(0, design.width, 0, design.height));
    modelView_.reset();
    uploadGeometry();
    invalidateState();
    applyTarget();
}

void GlRenderer::finishExecution() {
    while (targets_.size() > 1) {
        log("GlRenderer: a render target was begun and not ended in this frame");
        popTarget();
    }
    // Clips still open at the end are dropped, so GL is left with scissor and stencil tests off
    // and colour writes on.
    target().scissors.clear();
    target().stencils.clear();
    applyTarget();
}

void GlRenderer::uploadGeometry() {
    // glBufferData fills whichever buffers are bound, so they are bound first.
    bindGeometry();
    if (!vertices_.empty())
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
    if (!indices_.empty())
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
                     indices_.data(), GL_STREAM_DRAW);
    // The GPU has them now; what is submitted while the commands run starts a new array.
    vertices_.clear();
    indices_.clear();
}

void GlRenderer::bindGeometry() {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(GlProgram::positionLocation);
    glEnableVertexAttribArray(GlProgram::colourLocation);
    glEnableVertexAttribArray(GlProgram::texCoordLocation);
}

void GlRenderer::invalidateState() {
    // No linked program is named 0 and no blend factor is -1, so the next draw is sure to set both
    // again.
    currentProgram_ = 0;
    blendSource_ = blendDestination_ = -1;
    textures_.forgetBindings();
    bindGeometry();
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    applyScissor();
    applyStencil();
}

GlProgram* GlRenderer::programFor(const render_command::Draw& command, bool& alphaTest) const {
    const std::vector<StencilLevel>& levels = targets_.back().stencils;
    bool marking = !levels.empty() && levels.back().markingArea;
    // The alpha test is needed only for textured masks with a threshold below 1. It takes
    // precedence over the node's own program, whose uniforms are then not applied either; other
    // masks mark every fragment they cover.
    alphaTest = marking && command.texture && levels.back().alphaThreshold < 1;
    if (alphaTest) return GlProgram::getBuiltin(GlProgram::Builtin::PositionTextureColourAlphaTest);
    if (command.state) return command.state->getProgram();
    return GlProgram::getBuiltin(command.texture ? GlProgram::Builtin::PositionTextureColourNoMvp
                                                 : GlProgram::Builtin::PositionColour);
}

void GlRenderer::run(render_command::Draw& command) {
    if (command.indexCount == 0) return;
    // A texture whose GL memory was released draws nothing.
    if (command.texture && !bindTexture(command.texture.get(), 0)) return;
    bool alphaTest = false;
    GlProgram* program = programFor(command, alphaTest);
    // Must come before any uniform is set, because uniforms go to the program in use.
    if (!useProgram(program)) return;
    if (alphaTest) {
        float threshold = targets_.back().stencils.back().alphaThreshold;
        program->setUniform(program->getUniformLocation("u_alphaThreshold"), UniformValue::ofFloat(threshold));
    } else if (command.state) {
        command.state->applyUniforms([this](Texture* texture, int unit) { return bindTexture(texture, unit); });
    }
    applyBlend(command.blendSource, command.blendDestination);
    // Each run's indices count from 0 and the ES 2 draw call takes no base vertex, so the
    // attribute pointers are moved to the run's first vertex.
    pointAttributesAt(command.firstVertex);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_SHORT,
                   byteOffset(command.firstIndex * sizeof(std::uint16_t)));
    ++drawCalls_;
    // Counts draws whose texture or state differs from the draw before. Clips and custom functions
    // reset drewThisFrame_, so the first draw after them counts even with an unchanged material.
    if (!drewThisFrame_ || command.texture.get() != lastDrawTexture_ || command.state.get() != lastDrawState_)
        ++materialChanges_;
    drewThisFrame_ = true;
    lastDrawTexture_ = command.texture.get();
    lastDrawState_ = command.state.get();
    triangles_ += command.indexCount / 3;
}

void GlRenderer::run(render_command::Custom& command) {
    if (!command.function) return;
    // What the command drew stands between the draws before and after it.
    drewThisFrame_ = false;
    command.function();
    // The function may have changed any GL state, so the caches are emptied and the engine's own
    // state is set again.
    invalidateState();
}

void GlRenderer::run(const render_command::ClearScreen& command) {
    // Clears the screen at the bottom of the stack, whichever target is on top; applyTarget then
    // returns to that one.
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.front().framebuffer);
    // The scissor test and the write masks limit glClear as well, so they are opened first.
    // applyTarget restores the clips.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glDepthMask(GL_TRUE);
    glClearColor(command.colour.r, command.colour.g, command.colour.b, command.colour.a);
    // Only the colour: nothing draws with the depth test, and each stencil clip clears its own
    // bit before it marks its area.
    glClear(GL_COLOR_BUFFER_BIT);
    applyTarget();
}

void GlRenderer::run(const render_command::Group& command) {
    if (command.begin) {
        // Records the depth of each stack, so that the end of the group can undo whatever was
        // begun inside and left open.
        groups_.push_back({targets_.size(), projection_.depth(), modelView_.depth(), target().scissors.size(),
                           target().stencils.size()});
        return;
    }
    // An end without a begin is ignored.
    if (groups_.empty()) return;
    GroupMark mark = groups_.back();
    groups_.pop_back();
    endGroupAt(mark);
}

// Targets go first: popTarget also pops both matrix stacks, and the clip counts in the mark belong
// to the target that was on top when the group began.
void GlRenderer::endGroupAt(const GroupMark& mark) {
    while (targets_.size() > mark.targets && targets_.size() > 1) popTarget();
    projection_.popTo(mark.projection);
    modelView_.popTo(mark.modelView);
    if (target().scissors.size() > mark.scissors) target().scissors.resize(mark.scissors);
    if (target().stencils.size() > mark.stencils) target().stencils.resize(mark.stencils);
    applyTarget();
}

void GlRenderer::run(const render_command::Scissor& command) {
    // The draws on either side of a clip edge cannot share a call.
    drewThisFrame_ = false;
    Target& t = target();
    if (!command.begin) {
        if (!t.scissors.empty()) t.scissors.pop_back();
        applyScissor();
        return;
    }
    // Clip areas arrive in points and GL wants pixels of the target. With the viewport at x 100
    // and 2 pixels per point, an area at x 10 and 50 wide becomes x 120 and 100 wide.
    Rect pixels(t.viewport.minX() + command.area.minX() * t.pixelsPerPointX,
                t.viewport.minY() + command.area.minY() * t.pixelsPerPointY,
                command.area.size.width * t.pixelsPerPointX, command.area.size.height * t.pixelsPerPointY);
    // The stack holds areas already cut to their parents, so the top entry alone is the full clip
    // and popping it brings back the parent's.
    t.scissors.push_back(t.scissors.empty() ? pixels : intersection(t.scissors.back(), pixels));
    applyScissor();
}

void GlRenderer::run(const render_command::Stencil& command) {
    drewThisFrame_ = false;
    std::vector<StencilLevel>& levels = target().stencils;
    using Step = render_command::Stencil::Step;
    switch (command.step) {
        case Step::MarkArea: {
            StencilLevel level;
            level.inverted = command.inverted;
            level.alphaThreshold = command.alphaThreshold;
            if (levels.size() < maxStencilLevels) {
                // Each depth owns one bit: the first level takes 1, the second 2, the third 4.
                level.bit = 1u << levels.size();
            } else {
                log("GlRenderer: more than %zu nested stencil clips; the innermost ones do not clip", maxStencilLevels);
            }
            levels.push_back(level);
            // The level's own bit starts empty; the area is marked into it next.
            glEnable(GL_STENCIL_TEST);
            // The mask limits the clear to this level's bit, so the areas of the enclosing clips
            // survive.
            glStencilMask(level.bit);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            break;
        }
        case Step::ClipContent:
            // From here the draws are content; applyStencil below turns colour writes back on and
            // starts testing.
            if (!levels.empty()) levels.back().markingArea = false;
            break;
        case Step::End:
            if (!levels.empty()) levels.pop_back();
            break;
    }
    applyStencil();
}

bool GlRenderer::bindTexture(Texture* texture, int unit) { return textures_.bind(texture, unit); }

void GlRenderer::applyBlend(int source, int destination) {
    // This cache goes stale if blending is changed elsewhere, which is why invalidateState resets
    // it.
    if (source == blendSource_ && destination == blendDestination_) return;
    // Straight alpha blends its colour by the source alpha, but the alpha itself must add up as
    // premultiplied alpha does, or a render texture would keep too little of it.
    GLenum alphaSource = source == GL_SRC_ALPHA ? GL_ONE : static_cast<GLenum>(source);
    glBlendFuncSeparate(static_cast<GLenum>(source), static_cast<GLenum>(destination), alphaSource,
                        static_cast<GLenum>(destination));
    blendSource_ = source;
    blendDestination_ = destination;
}

void GlRenderer::pointAttributesAt(std::size_t firstVertex) {
    std::size_t base = firstVertex * sizeof(Vertex);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(GlProgram::positionLocation, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(base));
    glVertexAttribPointer(GlProgram::texCoordLocation, 2, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(Vertex, u)));
    // Colours are bytes, which GL scales to the range 0 to 1 (255 becomes 1) because normalising
    // is on.
    glVertexAttribPointer(GlProgram::colourLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byteOffset(base + offsetof(Vertex, r)));
}

bool GlRenderer::useProgram(GlProgram* program) {
    if (!program || !program->prepare()) return false;
    const Matrix4& projection = projection_.top();
    const Matrix4& modelView = modelView_.top();
    // Matrices are stored as uniforms of the program, so a call can be skipped only if program and
    // both matrices are unchanged. A different program always gets them set.
    if (program->getGLName() == currentProgram_ && projection == programProjection_ && modelView == programModelView_)
        return true;
    if (!program->use(projection, modelView)) return false;
    currentProgram_ = program->getGLName();
    programProjection_ = projection;
    programModelView_ = modelView;
    return true;
}

// --- Targets and clips -------------------------------------------------------------------

void GlRenderer::pushTarget(unsigned framebuffer, int width, int height) {
    // The new target starts without clips: those of the target below stay in its own entry and
    // return with popTarget.
    Target t;
    t.framebuffer = framebuffer;
    t.viewport = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    targets_.push_back(t);
    projection_.push();
    // Spans the target's own size, so one unit is one pixel there, whatever the design resolution.
    projection_.load(Matrix4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height)));
    modelView_.push();
    modelView_.loadIdentity();
    applyTarget();
}

// Used where drawing has to go on without leaving a trace: the frame buffer stays the same, and an
// empty scissor box stops all draws and clears. It is ended with popTarget like other targets.
void GlRenderer::pushDiscardingTarget(int width, int height) {
    unsigned framebuffer = target().framebuffer;
    pushTarget(framebuffer, width, height);
    target().discards = true;
    // pushTarget applied the scissor before the flag was set, so it is applied once more.
    applyScissor();
}

void GlRenderer::popTarget() {
    // The bottom entry is the screen and stays, so an unmatched pop changes nothing.
    if (targets_.size() <= 1) return;
    targets_.pop_back();
    projection_.pop();
    modelView_.pop();
    applyTarget();
}

unsigned GlRenderer::getTargetFramebuffer() const {
    // The stack is empty until the queue has first run; until then the screen's frame buffer is
    // the answer.
    return targets_.empty() ? screenFramebuffer_ : targets_.back().framebuffer;
}

void GlRenderer::resetViewport() {
    if (targets_.empty()) return;
    GLint x, y;
    GLsizei width, height;
    pixelBox(target().viewport, x, y, width, height);
    glViewport(x, y, width, height);
}

void GlRenderer::applyTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, target().framebuffer);
    resetViewport();
    applyScissor();
    applyStencil();
}

void GlRenderer::applyScissor() {
    // Checked before the clips, so a scissor clip begun inside a discarding target cannot open the
    // box again.
    if (!targets_.empty() && target().discards) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        return;
    }
    if (targets_.empty() || target().scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    GLint x, y;
    GLsizei width, height;
    pixelBox(target().scissors.back(), x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

void GlRenderer::applyStencil() {
    if (targets_.empty() || target().stencils.empty()) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    const std::vector<StencilLevel>& levels = target().stencils;
    glEnable(GL_STENCIL_TEST);
    const StencilLevel& top = levels.back();
    if (top.markingArea) {
        // Every fragment of the mask sets the level's bit; nothing reaches the colours.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Only this level's bit is written, so marking leaves the enclosing areas intact. Marking
        // is not limited by those areas either; the content test below combines the levels.
        glStencilMask(top.bit);
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(top.bit), top.bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    // Content shows where every level agrees: inside the plain ones, outside the inverted ones.
    unsigned reference = 0, mask = 0;
    // A plain level with bit 1 around an inverted one with bit 2 gives mask 3 and reference 1:
    // content shows where the first bit is set and the second is not.
    for (const StencilLevel& level : levels) {
        mask |= level.bit;
        if (!level.inverted) reference |= level.bit;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Content tests the stencil but must not change it, or later draws in the same clip would be
    // cut wrongly.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(reference), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace engine
