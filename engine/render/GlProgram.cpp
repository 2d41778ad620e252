/*
 * Builds GL programs from source text and keeps them usable as contexts come and go. Every path to
 * GL goes through prepare(), which compares the stored serial with the current one and calls
 * build() when the program has no name in this context. build() compiles both shaders, fixes the
 * attribute locations, links, and looks up the built-in uniforms that use() later fills. A compile
 * or link error goes through fail(), after which prepare() keeps answering false and callers have
 * to draw with something else.
 */
#include "engine/render/GlProgram.h"

#include <GLES2/gl2.h>

#include <array>
#include <vector>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlContext.h"

namespace engine {
namespace {

// GL's reported length counts the terminating zero. At least one zeroed byte is kept, so a shader
// without a log yields an empty string rather than a read past the buffer.
std::string shaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string programInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// The result is auto-released, so getBuiltin has to retain it to keep it.
GlProgram* makeBuiltin(GlProgram::Builtin which) {
    using namespace builtin_shaders;
    switch (which) {
        case GlProgram::Builtin::PositionTextureColour:
            return GlProgram::createWithSource(positionTextureColourVertex, positionTextureColourFragment);
        case GlProgram::Builtin::PositionTextureColourNoMvp:
            return GlProgram::createWithSource(positionTextureColourNoMvpVertex, positionTextureColourFragment);
        case GlProgram::Builtin::PositionColour:
            return GlProgram::createWithSource(positionColourVertex, positionColourFragment);
        // Shares the vertex shader of the default sprite program, so masks are placed by the
        // projection alone, just as sprites are.
        case GlProgram::Builtin::PositionTextureColourAlphaTest:
            return GlProgram::createWithSource(positionTextureColourNoMvpVertex, alphaTestFragment);
    }
    return nullptr;
}

}  // namespace

// Shader sources must spell these names exactly. GL reports no error for a name it does not find:
// the attribute or uniform simply gets no data from here.
const char* const GlProgram::positionAttribute = "a_position";
const char* const GlProgram::colourAttribute = "a_colour";
const char* const GlProgram::texCoordAttribute = "a_texCoord";
const char* const GlProgram::projectionUniform = "u_projection";
const char* const GlProgram::modelViewUniform = "u_modelView";
const char* const GlProgram::mvpUniform = "u_mvpMatrix";
const char* const GlProgram::textureUniform = "u_texture";

GlProgram::GlProgram(std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

// The caller must retain the program to keep it beyond the auto-release. A failed build still
// returns an object, so success is told by prepare() or hasFailed(), not by a null check.
GlProgram* GlProgram::createWithSource(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GlProgram(vertexSource, fragmentSource);
    program->autorelease();
    // Made in a context, the program is built at once, so a failure shows where it was made.
    if (GlContext::currentSerial() != 0) program->prepare();
    return program;
}

GlProgram* GlProgram::createWithFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtility* files = FileUtility::getInstance();
    std::string vertex = files->getStringFromFile(vertexFile);
    std::string fragment = files->getStringFromFile(fragmentFile);
    // An empty file counts as unreadable too, since there would be nothing to compile.
    if (vertex.empty() || fragment.empty()) {
        log("GlProgram: cannot read the shaders %s and %s", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    return createWithSource(vertex, fragment);
}

GlProgram* GlProgram::getBuiltin(Builtin which) {
    // The enum value is the index, so the array size must grow with Builtin. A slot is filled once
    // and kept even if its program fails; a later context rebuilds the same object through
    // prepare().
    static std::array<Retained<GlProgram>, 4> programs;
    Retained<GlProgram>& slot = programs[static_cast<std::size_t>(which)];
    if (!slot) slot = makeBuiltin(which);
    return slot.get();
}

GlProgram::~GlProgram() {
    // In another context the same number may name a different program, so the name is then dropped
    // without a GL call.
    if (name_ != 0 && contextSerial_ == GlContext::currentSerial()) glDeleteProgram(name_);
}

unsigned GlProgram::getGLName() const {
    return contextSerial_ == GlContext::currentSerial() && contextSerial_ != 0 ? name_ : 0;
}

// Cheap enough to call before each draw: once the program is built, it only compares serials. The
// failure check comes first, so broken sources are not compiled again every frame.
bool GlProgram::prepare() {
    if (failed_) return false;
    std::uint64_t serial = GlContext::currentSerial();
    if (serial == 0) return false;
    if (contextSerial_ == serial && name_ != 0) return true;
    // A name of an earlier context went with it; this context needs a program of its own.
    forgetGLObjects();
    // Stored before build(), so that the name and the locations found there belong to this serial.
    contextSerial_ = serial;
    return build();
}

// Only forgets and deletes nothing, because the names belonged to a context that is no longer
// current. The cached locations go too, since a new link may number the uniforms differently.
void GlProgram::forgetGLObjects() {
    name_ = 0;
    locations_.clear();
    projectionLocation_ = modelViewLocation_ = mvpLocation_ = textureLocation_ = -1;
}

bool GlProgram::build() {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_);
    // The fragment shader is skipped when the vertex shader fails, so only the first error is
    // logged.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource_) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect at the next link, so these calls must stay ahead of
    // glLinkProgram.
    glBindAttribLocation(program, positionLocation, positionAttribute);
    glBindAttribLocation(program, colourLocation, colourAttribute);
    glBindAttribLocation(program, texCoordLocation, texCoordAttribute);
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go once it is linked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        fail("link", programInfoLog(program));
        glDeleteProgram(program);
        return false;
    }
    name_ = program;
    // A uniform that the shaders do not declare, or declare and never use, gives -1 here, and
    // use() then skips it.
    projectionLocation_ = glGetUniformLocation(program, projectionUniform);
    modelViewLocation_ = glGetUniformLocation(program, modelViewUniform);
    mvpLocation_ = glGetUniformLocation(program, mvpUniform);
    textureLocation_ = glGetUniformLocation(program, textureUniform);
    return true;
}

unsigned GlProgram::compile(unsigned type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        fail(type == GL_VERTEX_SHADER ? "compile the vertex shader" : "compile the fragment shader",
             shaderInfoLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Sets failed_ for good: nothing resets it, not even a new context.
void GlProgram::fail(const std::string& what, const std::string& log) {
    failed_ = true;
    infoLog_ = log;
    // The parameter hides the logging function of the same name, hence the qualified call.
    engine::log("GlProgram: cannot %s; the default program draws instead: %s", what.c_str(), log.c_str());
}

int GlProgram::getUniformLocation(const std::string& name) {
    if (!prepare()) return -1;
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int location = glGetUniformLocation(name_, name.c_str());
    // A missing name is cached as -1 as well, so asking for it every frame costs one GL query per
    // context.
    locations_.emplace(name, location);
    return location;
}

bool GlProgram::use(const Matrix4& projection, const Matrix4& modelView) {
    if (!prepare()) return false;
    // glUniform calls write to the program in use, so this has to come before them.
    glUseProgram(name_);
    if (projectionLocation_ >= 0) glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection.data());
    if (modelViewLocation_ >= 0) glUniformMatrix4fv(modelViewLocation_, 1, GL_FALSE, modelView.data());
    // The model-view is applied to a vertex first and the projection second, which puts the
    // projection on the left.
    if (mvpLocation_ >= 0) glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, (projection * modelView).data());
    if (textureLocation_ >= 0) glUniform1i(textureLocation_, 0);
    return true;
}

// The program must already be in use. A negative location is ignored, so the result of
// getUniformLocation can be passed on unchecked.
void GlProgram::setUniform(int location, const UniformValue& value) {
    if (location < 0) return;
    const float* f = value.floats.data();
    switch (value.type) {
        case UniformValue::Type::Float:
            glUniform1f(location, f[0]);
            break;
        case UniformValue::Type::Vec2:
            glUniform2f(location, f[0], f[1]);
            break;
        case UniformValue::Type::Vec3:
            glUniform3f(location, f[0], f[1], f[2]);
            break;
        case UniformValue::Type::Vec4:
            glUniform4f(location, f[0], f[1], f[2], f[3]);
            break;
        case UniformValue::Type::Int:
        case UniformValue::Type::Sampler:
            // For a sampler the integer is the texture unit; binding a texture to that unit is up
            // to the caller.
            glUniform1i(location, value.integer);
            break;
        case UniformValue::Type::Mat4:
            glUniformMatrix4fv(location, 1, GL_FALSE, f);
            break;
    }
}

}  // namespace engine
