#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/gfx/Sprite.h"

namespace engine {
class ProgramState;
class Texture;
}  // namespace engine

// The fragment shaders a `ShaderSprite` can draw with; every one pairs with "shader/common.vsh".
// Any other value keeps the engine's default sprite program.
enum ShaderType {
    // "shader/gray.fsh".
    Shader_Gray = 1,
    // "shader/colorOverlay.fsh": the batter and cake tint, the only type the game uses.
    Shader_ColorOverlay = 2,
    // "shader/clothes_normal.fsh".
    Shader_ClothesNormal = 3,
    // "shader/clothes_runse2.fsh".
    Shader_ClothesRunse2 = 4,
    // "shader/textureOverlay.fsh".
    Shader_TextureOverlay = 5,
};

// One texture slot of a multi-texture shader, passed by value.
struct blendTexInfo {
    // Not owned and not retained: whoever adds the record keeps the texture alive.
    engine::Texture* texture = nullptr;
    engine::Colour4F alphaColor;
    engine::Colour4F blendColor;
};

// A sprite drawn with one of the game's own fragment shaders.
//
// Each sprite builds its own GL program and keeps its own program state, so two tinted sprites
// draw with their own tints side by side. Headless, the program state still records every
// uniform; a program that cannot be read or built leaves the default program in place and the
// sprite draws untinted. The sprite also parks a resting position (`setOriginPos`) for callers
// that shake it and put it back.
class ShaderSprite : public engine::Sprite {
public:
    // A sprite of the "#frame" or picture file, drawn with the type's shader; auto-released.
    // Null for a name of fewer than 2 characters or a picture that cannot be loaded.
    static ShaderSprite* create(const std::string& name, const ShaderType& type);

    ~ShaderSprite() override;

    using engine::Sprite::init;
    // Stores the type and installs its program; always true.
    virtual bool init(ShaderType type);

    // Sends the tint (c.rgb × c.alpha) to the uniform "b_color" and its strength c.alpha to
    // "b_alpha", and stores c.
    virtual void setBlendColor4F(const engine::Colour4F& colour);
    // The resting position a caller parked here; the sprite never uses it itself.
    virtual engine::Point getOriginPos() const;
    virtual void setOriginPos(engine::Point position);
    // The colour stored by the last `setBlendColor4F` or `setBlendC4f`.
    virtual engine::Colour4F getBlendC4f() const;
    // Stores a colour without sending it: the drawn tint stays until the next `setBlendColor4F`.
    virtual void setBlendC4f(engine::Colour4F colour);

    // The node's opacity setter, unchanged.
    void setOpacity(std::uint8_t opacity) override;

    // Sets the tint, the uniform "alpha_color" and, when a texture is given, "runse_texture".
    void setAttributeUniform(const engine::Colour4F& blend, engine::Colour4F alpha, engine::Texture* texture);
    // Sets the sampler "overlay_texture"; a null texture changes nothing.
    void setTextureOverlay(engine::Texture* texture);
    // Appends a copy of the record to the list `commitTexturesInfo` sends.
    void addTextureFormat(blendTexInfo info);
    // Sends "texNum" and four texture slots, repeating the last record in the slots past it.
    void commitTexturesInfo();

    // The type given to `init`.
    ShaderType getShaderType() const { return shaderType; }
    // The sprite's own program state; null while the default program draws it.
    engine::ProgramState* getOwnProgramState() const;

    std::string typeName() const override { return "ShaderSprite"; }

protected:
    ShaderSprite() = default;

    // Installs the program of `shaderType` and resets the resting position and stored colour.
    void initData();

private:
    // Loads the picture or "#frame" into the sprite; false when it cannot be found.
    bool initPicture(const std::string& name);
    // Builds the type's program and makes a program state of it the sprite's own; no change
    // for a type without a shader or a program that cannot be read.
    void installProgram();
    // Sets one texture slot of `commitTexturesInfo` from a record.
    void commitTextureSlot(int slot, const blendTexInfo& info);

    ShaderType shaderType = static_cast<ShaderType>(0);
    std::vector<blendTexInfo> blendTexInfoList;
    engine::Point originPos;
    engine::Colour4F blendC4f{0, 0, 0, 0};
};
