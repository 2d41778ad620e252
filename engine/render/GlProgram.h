#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/RefCounted.h"
#include "engine/render/Matrix4.h"
#include "engine/render/UniformValue.h"

namespace engine {

// A GL program: a vertex and a fragment shader linked together.
//
// Attributes: the renderer feeds every program the same three, bound to fixed locations before
// linking: `a_position` (location 0, a vec4 of which x and y are given), `a_colour` (1, a vec4
// from 0 to 1, premultiplied when the texture is) and `a_texCoord` (2, a vec2; t runs down from
// the picture's top). Built-in uniforms, set before each draw when the program declares them:
// `u_projection` (mat4, the projection in force), `u_modelView` (mat4), `u_mvpMatrix` (mat4,
// projection × model-view) and `u_texture` (the sampler of the drawn texture, unit 0). Sprite
// vertices reach the program already in the target's space with the model-view at identity, so
// either matrix places them.
//
// A program is compiled and linked in the GL context that is current when it is made, or on its
// first use when it is made headless; it is made anew in every later context. A shader that
// fails to compile or a program that fails to link logs its info log once and marks the program
// failed: nodes that use it draw with the default program instead.
class GlProgram : public RefCounted {
public:
    // The fixed attribute locations.
    enum Attribute : unsigned { positionLocation = 0, colourLocation = 1, texCoordLocation = 2 };
    // The engine's own programs.
    enum class Builtin {
        // Position, texture and colour through the model-view-projection matrix.
        PositionTextureColour,
        // Position, texture and colour through the projection alone: the default sprite program.
        PositionTextureColourNoMvp,
        // Position and colour: plain-colour quads.
        PositionColour,
        // Position, texture and colour with an alpha test (stencil masks).
        PositionTextureColourAlphaTest,
    };

    static const char* const positionAttribute;
    static const char* const colourAttribute;
    static const char* const texCoordAttribute;
    static const char* const projectionUniform;
    static const char* const modelViewUniform;
    static const char* const mvpUniform;
    static const char* const textureUniform;

    // A new auto-released program of two source texts.
    static GlProgram* createWithSource(const std::string& vertexSource, const std::string& fragmentSource);
    // A new auto-released program of two shader files found through the file utility; null (with
    // a log line) when either file cannot be read.
    static GlProgram* createWithFiles(const std::string& vertexFile, const std::string& fragmentFile);
    // The shared program of a built-in kind (not auto-released; it lives for the process).
    static GlProgram* getBuiltin(Builtin which);

    ~GlProgram() override;

    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

    // Compiles and links in the current GL context unless done; true when the program can draw
    // there. False headless and once the program failed.
    bool prepare();
    // True once compiling or linking failed (in any context: the sources do not change).
    bool hasFailed() const { return failed_; }
    // The compiler's and linker's messages of the failure; empty otherwise.
    const std::string& getInfoLog() const { return infoLog_; }
    // The GL name in the current context; 0 when not linked there.
    unsigned getGLName() const;

    // The location of a uniform in the current context; -1 when the program has none of that name.
    int getUniformLocation(const std::string& name);
    // Makes the program current and sets the built-in uniforms it declares. False when it cannot draw.
    bool use(const Matrix4& projection, const Matrix4& modelView);
    // Sets one uniform of the program in use; samplers set their unit only.
    void setUniform(int location, const UniformValue& value);

private:
    GlProgram(std::string vertexSource, std::string fragmentSource);
    bool build();
    unsigned compile(unsigned type, const std::string& source);
    void fail(const std::string& what, const std::string& log);
    void forgetGLObjects();

    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned name_ = 0;
    std::uint64_t contextSerial_ = 0;
    bool failed_ = false;
    std::string infoLog_;
    std::unordered_map<std::string, int> locations_;
    int projectionLocation_ = -1;
    int modelViewLocation_ = -1;
    int mvpLocation_ = -1;
    int textureLocation_ = -1;
};

}  // namespace engine
