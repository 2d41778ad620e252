/*
 * Draws sprites through a GL program picked by type and feeds that program its uniforms. `create`
 * loads the picture, then `init` installs a program state of the sprite's own. The uniform setters
 * fetch that state through `getOwnProgramState` and send nothing when it is null. Texture records
 * only gather in a list until `commitTexturesInfo` sends them, so they have to be added before
 * that call.
 */
#include "foundation/ShaderSprite.h"

#include <algorithm>

#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"

namespace {

const char* const vertexShaderFile = "shader/common.vsh";

// The fragment file of a type; null for a value without a shader.
const char* fragmentShaderFile(ShaderType type) {
    // There is no default case: a value outside the list drops out of the switch to the null
    // below, which `installProgram` takes as "leave the program alone".
    switch (type) {
        case Shader_Gray:
            return "shader/gray.fsh";
        case Shader_ColorOverlay:
            return "shader/colorOverlay.fsh";
        case Shader_ClothesNormal:
            return "shader/clothes_normal.fsh";
        case Shader_ClothesRunse2:
            return "shader/clothes_runse2.fsh";
        case Shader_TextureOverlay:
            return "shader/textureOverlay.fsh";
    }
    return nullptr;
}

constexpr int textureSlotCount = 4;
const engine::Colour4F restingColour{0.5f, 0.5f, 0.5f, 0.0f};

// Slot 2 with "_texture" gives "txtInfo2_texture"; the names must match the uniforms the shader
// declares.
std::string slotUniform(int slot, const char* what) { return "txtInfo" + std::to_string(slot) + what; }

}  // namespace

ShaderSprite* ShaderSprite::create(const std::string& name, const ShaderType& type) {
    // Two characters are the least that leave a frame name after '#', and they let `initPicture`
    // read the first character without a check.
    if (name.size() < 2) return nullptr;
    auto* sprite = new ShaderSprite();
    if (!sprite->initPicture(name)) {
        // The sprite is not auto-released yet on this path, so its reference has to be given up
        // here.
        sprite->release();
        return nullptr;
    }
    sprite->init(type);
    sprite->autorelease();
    return sprite;
}

ShaderSprite::~ShaderSprite() = default;

bool ShaderSprite::initPicture(const std::string& name) {
    // The '#' is only a marker: "#cake.png" looks up the frame "cake.png".
    if (name[0] == '#') return initWithSpriteFrameName(name.substr(1));
    return initWithFile(name);
}

bool ShaderSprite::init(ShaderType type) {
    shaderType = type;
    initData();
    return true;
}

void ShaderSprite::initData() {
    // Only the program, position and stored colour are set here; texture records already added
    // stay in the list when `init` runs again.
    installProgram();
    originPos = engine::Point();
    // Only stored: "b_color" keeps its initial value until the first `setBlendColor4F`.
    blendC4f = restingColour;
}

void ShaderSprite::installProgram() {
    const char* fragmentFile = fragmentShaderFile(shaderType);
    if (!fragmentFile) return;
    // No cache on purpose: each sprite compiles and links its own program, and only a handful
    // of them exist per screen.
    engine::GlProgram* program = engine::GlProgram::createWithFiles(vertexShaderFile, fragmentFile);
    if (!program) return;
    setProgramState(engine::ProgramState::create(program));
}

engine::ProgramState* ShaderSprite::getOwnProgramState() const {
    // Gives null both for no state and for a state of another type, so callers need just one test.
    return dynamic_cast<engine::ProgramState*>(getProgramState());
}

void ShaderSprite::setBlendColor4F(const engine::Colour4F& colour) {
    if (engine::ProgramState* state = getOwnProgramState()) {
        // For example (1, 0, 0) at alpha 0.5 and (0.5, 0, 0) at alpha 1 both send (0.5, 0, 0).
        state->setUniformVec3("b_color", colour.r * colour.a, colour.g * colour.a, colour.b * colour.a);
        // The overlay cannot tell a faint light colour from a strong dark one by "b_color"
        // alone, so the strength travels beside it.
        state->setUniformFloat("b_alpha", colour.a);
    }
    // Stored even without a program state, so `getBlendC4f` answers the same for an untinted
    // sprite.
    blendC4f = colour;
}

engine::Point ShaderSprite::getOriginPos() const { return originPos; }

void ShaderSprite::setOriginPos(engine::Point position) { originPos = position; }

engine::Colour4F ShaderSprite::getBlendC4f() const { return blendC4f; }

void ShaderSprite::setBlendC4f(engine::Colour4F colour) { blendC4f = colour; }

void ShaderSprite::setOpacity(std::uint8_t opacity) { engine::Sprite::setOpacity(opacity); }

void ShaderSprite::setAttributeUniform(const engine::Colour4F& blend, engine::Colour4F alpha,
                                       engine::Texture* texture) {
    // Comes before the state test, so the colour is stored even when the rest is skipped.
    setBlendColor4F(blend);
    engine::ProgramState* state = getOwnProgramState();
    if (!state) return;
    state->setUniformVec4("alpha_color", alpha.r, alpha.g, alpha.b, alpha.a);
    if (texture) state->setUniformTexture("runse_texture", texture);
}

void ShaderSprite::setTextureOverlay(engine::Texture* texture) {
    engine::ProgramState* state = getOwnProgramState();
    if (state && texture) state->setUniformTexture("overlay_texture", texture);
}

// A commit does not empty the list, so the next one sends the earlier records again along with the
// new.
void ShaderSprite::addTextureFormat(blendTexInfo info) { blendTexInfoList.push_back(info); }

void ShaderSprite::commitTexturesInfo() {
    engine::ProgramState* state = getOwnProgramState();
    if (!state) return;
    const int count = static_cast<int>(blendTexInfoList.size());
    state->setUniformInt("texNum", count);
    // Without records there is no last one to repeat: `count - 1` would be -1 and index outside
    // the list.
    if (count == 0) return;
    // With two records A and B the slots 0 to 3 receive A, B, B, B.
    for (int slot = 0; slot < textureSlotCount; ++slot)
        commitTextureSlot(slot, blendTexInfoList[static_cast<std::size_t>(std::min(slot, count - 1))]);
}

void ShaderSprite::commitTextureSlot(int slot, const blendTexInfo& info) {
    // Not tested for null here, because `commitTexturesInfo` has already returned in that case.
    engine::ProgramState* state = getOwnProgramState();
    // The clothes shader samples its base picture through slot 0 itself.
    const bool ownsFirstSampler = shaderType == Shader_ClothesNormal && slot == 0;
    if (!ownsFirstSampler) state->setUniformTexture(slotUniform(slot, "_texture"), info.texture);
    const engine::Colour4F& alpha = info.alphaColor;
    const engine::Colour4F& blend = info.blendColor;
    state->setUniformVec4(slotUniform(slot, "_alpha_color"), alpha.r, alpha.g, alpha.b, alpha.a);
    state->setUniformVec4(slotUniform(slot, "_blend_color"), blend.r, blend.g, blend.b, blend.a);
}
