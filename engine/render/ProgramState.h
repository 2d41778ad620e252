#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/render/GlProgram.h"
#include "engine/render/UniformValue.h"

namespace engine {

class Texture;

// A node's own use of a GL program: the program (retained) and the values of its uniforms.
//
// The values are recorded here, headless too, and sent to the program before every draw that
// uses the state, so each node keeps its own values even when nodes share a program. Samplers
// set here get texture units 1, 2, ... in the order they were first set; unit 0 holds the drawn
// texture.
class ProgramState : public RefCounted {
public:
    // A new auto-released state of the program; null for a null program.
    static ProgramState* create(GlProgram* program);

    GlProgram* getProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float x);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformInt(const std::string& name, int value);
    void setUniformMat4(const std::string& name, const Matrix4& matrix);
    // A sampler reading `texture` (retained); a null texture removes the sampler.
    void setUniformTexture(const std::string& name, Texture* texture);

    // The recorded value of a uniform; null when none was set.
    const UniformValue* getUniform(const std::string& name) const;
    const std::map<std::string, UniformValue>& getUniforms() const { return uniforms_; }

    // Binds a texture to a texture unit for a sampler; false when it cannot be drawn.
    using TextureBinder = std::function<bool(Texture* texture, int unit)>;
    // Sends every recorded value to the program, which must be in use; GL only.
    void applyUniforms(const TextureBinder& bindTexture);

private:
    explicit ProgramState(GlProgram* program) : program_(program) {}
    void set(const std::string& name, UniformValue value);
    int nextSamplerUnit() const;

    Retained<GlProgram> program_;
    std::map<std::string, UniformValue> uniforms_;
};

}  // namespace engine
