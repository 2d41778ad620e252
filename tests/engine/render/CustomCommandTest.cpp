/*
 * Mixes custom commands, which are callbacks holding raw GL or matrix calls, with the renderer's
 * own quads. Submitting only queues a command; the callbacks run when the queue is executed, in
 * the order of submission. The tests rely on that order to read pixels between draws, to redirect
 * drawing into another frame buffer and to change matrices for one group. Locals captured by
 * reference must therefore live until endFrame() or executeQueuedCommands() has returned.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/GlProgram.h"
#include "engine/scene/RenderQuad.h"

namespace render_test {
namespace {

using engine::AffineTransform;
using engine::Colour4;
using engine::Rect;

const Colour4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};

class CustomCommandTest : public RenderFixture {
protected:
    void fill(const Rect& area, Colour4 colour) {
        renderer().submitSolidQuad(engine::makeRectQuad(area, colour), 1, 0x0303, AffineTransform::identity());
    }
    // The pixel of the bound frame buffer at (x, y) from the bottom, read while commands run.
    static Colour4 boundPixel(int x, int y) {
        // Starts as transparent black, which matches none of the opaque colours compared here, so
        // a failed read cannot pass for a drawn one.
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
};

TEST_F(CustomCommandTest, RunsInQueueOrderBetweenTheDraws) {
    std::vector<Colour4> seen;
    renderer().beginFrame();
    fill(Rect(0, 0, 64, 64), red);
    // Sees red only if the fill queued before it has already reached GL and the green one after it
    // has not.
    renderer().submitCustom([&seen] { seen.push_back(boundPixel(32, 32)); });
    fill(Rect(0, 0, 64, 64), green);
    renderer().submitCustom([&seen] { seen.push_back(boundPixel(32, 32)); });
    renderer().endFrame();
    // Stops the test here if a command did not run, since the next lines index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], red);
    EXPECT_EQ(seen[1], green);
    EXPECT_EQ(renderer().getQueuedCommandCount(), 0u);
}

TEST_F(CustomCommandTest, AGroupUndoesTheMatrixChangesMadeInside) {
    renderer().beginFrame();
    renderer().beginGroup();
    renderer().submitCustom([this] {
        // Everything in the group is drawn at half its size.
        renderer().getProjectionStack().push();
        renderer().getProjectionStack().multiply(engine::Matrix4::fromAffine(AffineTransform::scaling(0.5f, 0.5f)));
    });
    fill(Rect(0, 0, 64, 64), red);
    renderer().endGroup();
    fill(Rect(48, 48, 16, 16), green);
    renderer().endFrame();
    EXPECT_EQ(pixel(20, 20), red);
    EXPECT_EQ(pixel(40, 40), black);
    EXPECT_EQ(pixel(56, 56), green);
}

TEST_F(CustomCommandTest, DrawingIntoAFrameBufferOfItsOwnBetweenTwoCustomCommands) {
    // The way an effect node captures nodes: bind its own frame buffer, let the nodes draw, go back.
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    GLint screen = 0;
    // The fixture's screen may itself be a frame buffer object, so the binding is asked for and
    // put back instead of assuming 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));

    // No frame buffer binding is -1, so the later comparison also fails if the first command never
    // ran.
    GLint before = -1;
    renderer().beginFrame();
    renderer().beginGroup();
    renderer().submitCustom([&] {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    fill(Rect(0, 0, 32, 32), green);
    // The capture is by reference on purpose. When this is submitted, before is still -1; the
    // first command fills it in by the time this one runs.
    renderer().submitCustom([&] { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before)); });
    renderer().endGroup();
    renderer().endFrame();

    EXPECT_EQ(before, screen);
    // The index is (row * 64 + column) * 4 + channel. Row 48, column 8, channel 1 is the green of
    // the square; row 8, column 48, channel 3 is the alpha of an area that was only cleared.
    std::vector<unsigned char> captured = engine::readFramebufferPixels(framebuffer, 64, 64);
    // Rows from the top: the green square is in the lower-left quarter.
    EXPECT_EQ(captured[(48 * 64 + 8) * 4 + 1], 255);
    EXPECT_EQ(captured[(8 * 64 + 48) * 4 + 3], 0);
    // The square went into the other frame buffer, so the same spot on the screen is untouched.
    EXPECT_EQ(pixel(8, 8), black);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

TEST_F(CustomCommandTest, ACustomCommandMayDrawWithAProgramAndTheMatricesInForce) {
    renderer().beginFrame();
    renderer().submitCustom([this] {
        engine::GlProgram* program = engine::GlProgram::getBuiltin(engine::GlProgram::Builtin::PositionColour);
        // Inside a lambda a failed ASSERT leaves only the lambda; the rest of the test still runs.
        ASSERT_TRUE(renderer().useProgram(program));
        // A strip over the right half, in design points, through u_mvpMatrix.
        const GLfloat positions[] = {32, 0, 64, 0, 32, 64, 64, 64};
        const GLubyte colours[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        // With no buffer bound, GL takes the pointers below as client memory. With one bound it
        // would read them as offsets into that buffer. The arrays need to live only until
        // glDrawArrays() returns.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(engine::GlProgram::positionLocation, 2, GL_FLOAT, GL_FALSE, 0, positions);
        // GL_TRUE scales the bytes to the range 0 to 1, so 255 arrives in the shader as 1.0.
        glVertexAttribPointer(engine::GlProgram::colourLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    });
    // The renderer's own drawing goes on unharmed after it.
    fill(Rect(0, 0, 16, 16), red);
    renderer().endFrame();
    EXPECT_EQ(pixel(48, 32), green);
    EXPECT_EQ(pixel(20, 32), black);
    EXPECT_EQ(pixel(8, 8), red);
}

TEST_F(CustomCommandTest, ExecutingFromInsideACommandWaitsForTheRunningOne) {
    int runs = 0;
    renderer().submitCustom([&] {
        ++runs;
        // The nested call must return without starting this command again; otherwise runs would
        // pass 1 and the recursion would have no end.
        renderer().executeQueuedCommands();
    });
    renderer().executeQueuedCommands();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace render_test
