/*
 * Records uniform values by name and replays them into the program when a draw needs them. The
 * setters funnel into one map, so a later value replaces an earlier one of the same name, even of
 * another type. Texture uniforms also carry a unit number, which the binder receives before the
 * sampler is sent.
 */
#include "engine/render/ProgramState.h"

#include <algorithm>

namespace engine {

ProgramState* ProgramState::create(GlProgram* program) {
    if (!program) return nullptr;
    auto* state = new ProgramState(program);
    // The caller gets no reference of its own and must retain the state to keep it.
    state->autorelease();
    return state;
}

void ProgramState::set(const std::string& name, UniformValue value) { uniforms_[name] = std::move(value); }

void ProgramState::setUniformFloat(const std::string& name, float x) { set(name, UniformValue::ofFloat(x)); }

void ProgramState::setUniformVec2(const std::string& name, float x, float y) { set(name, UniformValue::ofVec2(x, y)); }

void ProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
    set(name, UniformValue::ofVec3(x, y, z));
}

void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    set(name, UniformValue::ofVec4(x, y, z, w));
}

void ProgramState::setUniformInt(const std::string& name, int value) { set(name, UniformValue::ofInt(value)); }

void ProgramState::setUniformMat4(const std::string& name, const Matrix4& matrix) {
    set(name, UniformValue::ofMat4(matrix));
}

void ProgramState::setUniformTexture(const std::string& name, Texture* texture) {
    if (!texture) {
        uniforms_.erase(name);
        return;
    }
    auto it = uniforms_.find(name);
    // A sampler keeps its unit when its texture changes, so the program's binding stays valid.
    int unit = it != uniforms_.end() && it->second.type == UniformValue::Type::Sampler ? it->second.integer
                                                                                       : nextSamplerUnit();
    set(name, UniformValue::ofSampler(texture, unit));
}

// One above the highest unit in use, starting at 1: samplers on units 1 and 3 give 4, leaving the
// gap at 2 unfilled. Removing the highest sampler frees its number for the next new one.
int ProgramState::nextSamplerUnit() const {
    int unit = 1;
    for (const auto& entry : uniforms_) {
        if (entry.second.type == UniformValue::Type::Sampler) unit = std::max(unit, entry.second.integer + 1);
    }
    return unit;
}

const UniformValue* ProgramState::getUniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

void ProgramState::applyUniforms(const TextureBinder& bindTexture) {
    for (const auto& [name, value] : uniforms_) {
        int location = program_->getUniformLocation(name);
        // GL reports -1 for a name that is not an active uniform, so a value the program does not
        // use is passed over.
        if (location < 0) continue;
        // When the texture cannot be bound, only this sampler is skipped and the remaining values
        // are still sent.
        if (value.type == UniformValue::Type::Sampler && !bindTexture(value.texture.get(), value.integer)) continue;
        program_->setUniform(location, value);
    }
}

}  // namespace engine
