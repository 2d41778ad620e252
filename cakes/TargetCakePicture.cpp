/*
 * Makes the single sprites an order's picture is put together from and hangs them under a parent.
 * The new sprite is returned so that the caller can go on to name it or read its colour.
 */
#include "cakes/TargetCakePicture.h"

#include <cstdio>

#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Sprite.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"

std::string TargetCakePicture::numbered(const char* format, int number) {
    // Holds 127 characters and the terminator; `snprintf` cuts off the rest.
    char name[128];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

engine::Sprite* TargetCakePicture::add(engine::Node* parent, const std::string& name, const engine::Point& position,
                                       int z) {
    engine::Sprite* picture = createSp(name);
    picture->setPosition(position);
    parent->addChild(picture, z);
    return picture;
}

ShaderSprite* TargetCakePicture::addTinted(engine::Node* parent, const std::string& name, const engine::Point& position,
                                           int z, const engine::Colour4F& colour, bool nonPremultiplied) {
    ShaderSprite* picture = ShaderSprite::create(name, Shader_ColorOverlay);
    // Callers must expect null: `addOrderPicture` then falls back to the ordered colour for the
    // upper layer.
    if (!picture) return nullptr;
    picture->setBlendColor4F(colour);
    if (nonPremultiplied) picture->setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    picture->setPosition(position);
    parent->addChild(picture, z);
    return picture;
}
